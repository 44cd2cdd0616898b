/*
 * Supplies the signing key and the claims for the computer's own user. The key comes from a file
 * in the data folder, the claims from the system's user id, user database and host name.
 */
#include "services/embedded/DeviceTokens.h"

#include <pwd.h>
#include <unistd.h>

#include <vector>

#include "services/embedded/PrivateFile.h"

namespace services::embedded {

DeviceTokens DeviceTokens::ForDataDir(const std::filesystem::path& dataDir, bool* replaced) {
  return DeviceTokens(ReadOrCreateSecret(dataDir / kKeyFileName, kKeyBytes, replaced));
}

DeviceClaims CurrentDeviceUser(int64_t expiresAt) {
  uid_t uid = getuid();
  std::string name = "user" + std::to_string(uid);
  std::vector<char> buffer(16384);
  passwd entry{};
  passwd* found = nullptr;
  // The entry's strings live in the buffer, so the name is copied out. Without an entry, user id
  // 1000 stays "user1000".
  if (getpwuid_r(uid, &entry, buffer.data(), buffer.size(), &found) == 0 && found && found->pw_name)
    name = found->pw_name;
  char host[256] = {};
  // The last byte is left out of the size and stays zero, so even a truncated host name is
  // terminated.
  if (gethostname(host, sizeof host - 1) != 0) host[0] = '\0';
  return DeviceClaims{"local:" + std::to_string(uid) + "@" + host, name, expiresAt};
}

}  // namespace services::embedded
