#pragma once
// The server's TLS certificate and key: the files given, or a self-signed pair made once in the
// data folder (for a classroom: players name its certificate as their CA file).

#include <boost/asio/ssl/context.hpp>
#include <filesystem>
#include <string>
#include <vector>

namespace server {

// Writes a new self-signed certificate (PEM) for the names (DNS names or IP addresses) and its
// private key (mode 0600). Throws std::runtime_error when it cannot.
void MakeSelfSignedCertificate(const std::filesystem::path& certFile, const std::filesystem::path& keyFile,
                               const std::vector<std::string>& names);

// A server context for TLS 1.2 and later with the certificate chain and key. Throws
// std::runtime_error when they cannot be loaded.
boost::asio::ssl::context ServerTlsContext(const std::filesystem::path& certFile, const std::filesystem::path& keyFile);

}  // namespace server
