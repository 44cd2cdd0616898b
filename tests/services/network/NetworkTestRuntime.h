#pragma once
// Services settings that point a runtime at a test server, with short timeouts.

#include <chrono>
#include <filesystem>
#include <string>

#include "tests/services/network/TestCertificates.h"
#include "tests/services/support/ServicesTestRuntime.h"

namespace testing_support {

inline services::ServicesSettings ServerSettings(const std::filesystem::path& dataDir, std::string url,
                                                 std::filesystem::path caFile = TestCertificates::Get().Localhost().cert) {
  services::ServicesSettings s = TestSettings(dataDir);
  s.backendUrl = std::move(url);
  s.backendCaFile = std::move(caFile);
  s.backendConnectTimeout = std::chrono::milliseconds(1000);
  s.backendRequestTimeout = std::chrono::milliseconds(2000);
  return s;
}

}  // namespace testing_support
