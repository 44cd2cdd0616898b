#pragma once
// Self-signed certificates made with the openssl tool when a test first asks, in a folder of
// the test process: "localhost" (valid for localhost and 127.0.0.1), "stranger" (the same names,
// another key: an authority the client does not know) and "elsewhere" (only other.example).

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>

#include "tests/services/support/TempDataDir.h"

namespace testing_support {

struct CertificateFiles {
  std::filesystem::path cert, key;
};

class TestCertificates {
 public:
  static const TestCertificates& Get() {
    static const TestCertificates made;
    return made;
  }
  CertificateFiles Localhost() const { return Named("localhost"); }
  CertificateFiles Stranger() const { return Named("stranger"); }
  CertificateFiles Elsewhere() const { return Named("elsewhere"); }

 private:
  TestCertificates() {
    Make("localhost", "DNS:localhost,IP:127.0.0.1");
    Make("stranger", "DNS:localhost,IP:127.0.0.1");
    Make("elsewhere", "DNS:other.example");
  }
  CertificateFiles Named(const std::string& name) const {
    return {dir_.Path() / (name + ".crt"), dir_.Path() / (name + ".key")};
  }
  void Make(const std::string& name, const std::string& altNames) const {
    const CertificateFiles f = Named(name);
    const std::string command = "openssl req -x509 -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes -days 2 -subj /CN=" +
                                name + " -addext subjectAltName=" + altNames + " -keyout " + f.key.string() + " -out " +
                                f.cert.string() + " >/dev/null 2>&1";
    if (std::system(command.c_str()) != 0) throw std::runtime_error("openssl could not make a test certificate");
  }

  TempDataDir dir_;
};

}  // namespace testing_support
