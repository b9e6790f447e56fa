// Password hashes of the accounts. New hashes are PBKDF2-HMAC-SHA256 (libcrypto),
// stored as one text that names the algorithm and its parameters:
//   "pbkdf2-sha256$<iterations>$<salt hex>$<derived key hex>"
// Hashes of the older form (a 64-digit hex digest, its salt in a column of its own,
// 256 rounds of SHA-256 over salt ":" password) still verify; a check says when a
// stored hash should be replaced by a fresh one (older form, or fewer iterations than
// asked now). Pure functions, safe to call from any thread.
#pragma once

#include <string>

namespace server {

constexpr int kDefaultPasswordIterations = 100000;

struct PasswordCheck {
  bool ok = false;            // the password matches the stored hash
  bool needsUpgrade = false;  // ok, and the stored hash is weaker than a new one would be
};

// An account's stored password hash and the salt column (used by the older form).
struct StoredPassword {
  std::string hash;
  std::string legacySalt;
};

// A new stored hash with a fresh random salt.
std::string makePasswordHash(const std::string& password, int iterations = kDefaultPasswordIterations);
// Checks a password against a stored hash; legacySalt is used by the older form only.
PasswordCheck verifyPassword(const std::string& stored, const std::string& legacySalt, const std::string& password,
                             int iterations = kDefaultPasswordIterations);
// The salt of a stored hash of the new form (empty for any other text).
std::string passwordHashSalt(const std::string& stored);

// The older form, kept to verify hashes stored before.
std::string legacyPasswordHash(const std::string& salt, const std::string& password);

}  // namespace server
