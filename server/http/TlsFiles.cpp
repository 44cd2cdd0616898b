/*
 * Makes a self-signed certificate with OpenSSL and loads a certificate and key into the TLS
 * context that the server's connections use. MakeSelfSignedCertificate builds the certificate in
 * memory, signs it, and passes the key and then the certificate to WritePem. ServerTlsContext
 * reads such files back, whether made here or supplied by the operator. Failures come out as
 * std::runtime_error, through Require for the steps it checks.
 */
#include "server/http/TlsFiles.h"

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509v3.h>
#include <sys/stat.h>

#include <boost/asio/ip/address.hpp>
#include <cstdio>
#include <ctime>
#include <functional>
#include <memory>
#include <stdexcept>

namespace server {
namespace {

// Frees an OpenSSL object with its own function when the scope ends, so a throw from Require
// midway leaks nothing.
template <class T, void (*Free)(T*)>
using Owned = std::unique_ptr<T, decltype([](T* p) { Free(p); })>;

void Require(bool ok, const char* what) {
  if (!ok) throw std::runtime_error(std::string("the self-signed certificate could not be made: ") + what);
}

// The mode is set while the file is still empty, before `write` puts the content in.
void WritePem(const std::filesystem::path& file, mode_t mode, const std::function<int(FILE*)>& write) {
  FILE* out = std::fopen(file.c_str(), "w");
  Require(out != nullptr, "a file cannot be written");
  chmod(file.c_str(), mode);
  bool ok = write(out) == 1;
  // Buffered text may reach the disk only at fclose, so its result counts too. It stands first in
  // the condition so that the file is closed even when the write failed.
  ok = std::fclose(out) == 0 && ok;
  Require(ok, "a file cannot be written");
}

}  // namespace

void MakeSelfSignedCertificate(const std::filesystem::path& certFile, const std::filesystem::path& keyFile,
                               const std::vector<std::string>& names) {
  Owned<EVP_PKEY, EVP_PKEY_free> key(EVP_EC_gen("P-256"));
  Require(key != nullptr, "no key");
  Owned<X509, X509_free> cert(X509_new());
  // The field counts from zero: 2 means X.509 version 3, the version that allows the extensions
  // added below.
  X509_set_version(cert.get(), 2);
  ASN1_INTEGER_set(X509_get_serialNumber(cert.get()), static_cast<long>(std::time(nullptr)));
  // Valid from an hour ago, so a client whose clock runs a little behind still accepts it.
  X509_gmtime_adj(X509_getm_notBefore(cert.get()), -3600);
  X509_gmtime_adj(X509_getm_notAfter(cert.get()), 825L * 24 * 3600);
  X509_set_pubkey(cert.get(), key.get());
  X509_NAME* subject = X509_get_subject_name(cert.get());
  std::string commonName = names.empty() ? "localhost" : names.front();
  X509_NAME_add_entry_by_txt(subject, "CN", MBSTRING_UTF8, reinterpret_cast<const unsigned char*>(commonName.c_str()), -1, -1, 0);
  X509_set_issuer_name(cert.get(), subject);
  std::string alt;
  for (const auto& name : names) {
    boost::system::error_code ec;
    boost::asio::ip::make_address(name, ec);
    alt += (alt.empty() ? "" : ",") + std::string(ec ? "DNS:" : "IP:") + name;
  }
  X509V3_CTX ctx;
  X509V3_set_ctx_nodb(&ctx);
  X509V3_set_ctx(&ctx, cert.get(), cert.get(), nullptr, nullptr, 0);
  // CA:TRUE lets clients name this certificate as their CA file.
  for (auto [nid, value] : {std::pair{NID_subject_alt_name, alt}, std::pair{NID_basic_constraints, std::string("critical,CA:TRUE")}}) {
    Owned<X509_EXTENSION, X509_EXTENSION_free> ext(X509V3_EXT_conf_nid(nullptr, &ctx, nid, value.c_str()));
    Require(ext && X509_add_ext(cert.get(), ext.get(), -1) == 1, "an extension");
  }
  // Signed last, because the signature covers every field and extension set above.
  Require(X509_sign(cert.get(), key.get(), EVP_sha256()) > 0, "no signature");
  WritePem(keyFile, 0600, [&](FILE* out) { return PEM_write_PrivateKey(out, key.get(), nullptr, nullptr, 0, nullptr, nullptr); });
  WritePem(certFile, 0644, [&](FILE* out) { return PEM_write_X509(out, cert.get()); });
}

boost::asio::ssl::context ServerTlsContext(const std::filesystem::path& certFile, const std::filesystem::path& keyFile) {
  boost::asio::ssl::context tls(boost::asio::ssl::context::tls_server);
  tls.set_options(boost::asio::ssl::context::default_workarounds | boost::asio::ssl::context::no_sslv2 |
                  boost::asio::ssl::context::no_sslv3 | boost::asio::ssl::context::no_tlsv1 |
                  boost::asio::ssl::context::no_tlsv1_1 | boost::asio::ssl::context::single_dh_use);
  // The error_code overloads are used so that the exception can name the file that failed.
  boost::system::error_code ec;
  tls.use_certificate_chain_file(certFile.string(), ec);
  if (ec) throw std::runtime_error("the TLS certificate " + certFile.string() + " cannot be loaded: " + ec.message());
  tls.use_private_key_file(keyFile.string(), boost::asio::ssl::context::pem, ec);
  if (ec) throw std::runtime_error("the TLS key " + keyFile.string() + " cannot be loaded: " + ec.message());
  return tls;
}

}  // namespace server
