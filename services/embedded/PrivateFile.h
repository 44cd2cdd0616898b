#pragma once
// Small files that only the user may read (mode 0600): the session token and the device
// secret. Writes are atomic (a private temporary file renamed over the old one); reading one
// takes away looser modes it was given.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace services::embedded {

// Throws std::runtime_error when the file cannot be written.
void WritePrivateFile(const std::filesystem::path& file, std::string_view content);
// The content, or nothing when the file is absent or unreadable (the errno in *error).
std::optional<std::string> ReadPrivateFile(const std::filesystem::path& file, int* error = nullptr);
// The file's content; when absent, `size` random bytes are written first. Two processes that
// race both end up with the one secret that was written first. A file of another size is
// damaged and replaced by a new secret (*replaced says so); one that cannot be read throws
// std::runtime_error, as does a failure to write.
std::string ReadOrCreateSecret(const std::filesystem::path& file, size_t size, bool* replaced = nullptr);
// Removes the file only while it holds exactly `content` (another process may have replaced it).
void RemovePrivateFileHolding(const std::filesystem::path& file, std::string_view content);

}  // namespace services::embedded
