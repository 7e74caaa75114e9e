// The saved record's cipher: AES-256-CBC with zero padding, the key derived by
// PBKDF2-HMAC-SHA1 (1000 iterations) from the build's pass phrase and salt, Base64 text out.
#pragma once

#include <optional>
#include <string>

namespace game {

class Crypt {
 public:
  static std::string Encrypt(const std::string& plainText);
  // The plain text with trailing NULs removed; nullopt when the text is not a ciphertext of
  // ours (not Base64, or not a whole number of blocks).
  static std::optional<std::string> Decrypt(const std::string& encryptedText);
};

}  // namespace game
