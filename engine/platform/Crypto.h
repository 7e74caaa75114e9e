// Cipher primitives over OpenSSL's EVP interfaces. Every call reports failure through its
// result (and the log) instead of throwing.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine::crypto {

using Bytes = std::vector<uint8_t>;

inline Bytes ToBytes(std::string_view text) { return Bytes(text.begin(), text.end()); }
inline std::string ToString(const Bytes& bytes) { return std::string(bytes.begin(), bytes.end()); }

// PBKDF2 with HMAC-SHA1. Any salt length and iteration count above zero are accepted, as
// stored keys were derived with whatever the build chose.
std::optional<Bytes> Pbkdf2HmacSha1(std::string_view password, std::string_view salt,
                                    int iterations, size_t keyLength);

// AES in CBC mode with no padding: the input must be a whole number of 16-byte blocks. The
// key is 16, 24 or 32 bytes (AES-128/192/256), the IV 16 bytes.
std::optional<Bytes> AesCbcEncrypt(const Bytes& key, const Bytes& iv, const Bytes& plain);
std::optional<Bytes> AesCbcDecrypt(const Bytes& key, const Bytes& iv, const Bytes& cipher);

// Standard Base64 (A-Z a-z 0-9 + /, '=' filling, no line breaks).
std::string Base64Encode(const Bytes& data);
// The exact decoded bytes; nullopt for text that is not canonical Base64.
std::optional<Bytes> Base64Decode(std::string_view text);

}  // namespace engine::crypto
