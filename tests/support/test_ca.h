// A certificate authority made at test time with the openssl command: its own
// certificate, and server certificates (P-256 keys) signed by it for a host, expired,
// or self-signed, in a fresh temporary folder removed at the end. Names are the
// subjectAltName entries ("IP:127.0.0.1", "DNS:localhost").
#pragma once

#include <stdlib.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <string>

namespace testsupport {

class TestCa {
 public:
  struct Issued {
    std::string certificate;
    std::string key;
  };

  TestCa() {
    char pattern[] = "/tmp/kiv-test-ca-XXXXXX";
    if (mkdtemp(pattern)) dir_ = pattern;
    ok_ = !dir_.empty() && run("openssl req -x509 -newkey ec -pkeyopt ec_paramgen_curve:P-256 -nodes -keyout " +
                                   path("ca.key") + " -out " + path("ca.pem") + " -subj /CN=kivmj-test-ca -days 2");
  }
  ~TestCa() {
    if (!dir_.empty()) run("rm -rf '" + dir_ + "'");
  }
  TestCa(const TestCa&) = delete;
  TestCa& operator=(const TestCa&) = delete;

  bool ok() const { return ok_; }
  std::string caFile() const { return path("ca.pem"); }

  // Signed by this authority for the names, valid from now for `days` (negative: it
  // expired that many days ago). Empty files on failure.
  Issued issue(const std::string& name, const std::string& altNames, int days = 2) const {
    Issued out{path(name + ".pem"), path(name + ".key")};
    const std::string csr = path(name + ".csr"), ext = path(name + ".ext");
    bool done = run("openssl req -newkey ec -pkeyopt ec_paramgen_curve:P-256 -nodes -keyout " + out.key + " -out " +
                    csr + " -subj /CN=" + name) &&
                write(ext, "subjectAltName=" + altNames + "\n") &&
                run("openssl x509 -req -in " + csr + " -CA " + caFile() + " -CAkey " + path("ca.key") +
                    " -CAcreateserial -out " + out.certificate + " -days " + std::to_string(days) + " -extfile " + ext);
    return done ? out : Issued{};
  }
  // Signed by its own key, not by this authority.
  Issued selfSigned(const std::string& name, const std::string& altNames) const {
    Issued out{path(name + ".pem"), path(name + ".key")};
    bool done = run("openssl req -x509 -newkey ec -pkeyopt ec_paramgen_curve:P-256 -nodes -keyout " + out.key +
                    " -out " + out.certificate + " -subj /CN=" + name + " -days 2 -addext subjectAltName=" + altNames);
    return done ? out : Issued{};
  }

 private:
  std::string path(const std::string& file) const { return dir_ + "/" + file; }
  static bool write(const std::string& file, const std::string& text) {
    std::ofstream out(file);
    out << text;
    return bool(out.flush());
  }
  static bool run(const std::string& command) { return std::system((command + " >/dev/null 2>&1").c_str()) == 0; }

  std::string dir_;
  bool ok_ = false;
};

}  // namespace testsupport
