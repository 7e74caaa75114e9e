/*
 * Turns text into Base64 of AES-CBC blocks and back, both directions deriving the same key and
 * taking the same IV from the build settings. Changing a setting or the iteration count therefore
 * makes earlier output undecryptable.
 */
#include "game/core/Crypt.h"

#include "GameSettings.h"
#include "engine/platform/Crypto.h"

namespace game {

namespace {
constexpr int kIterations = 1000;
constexpr size_t kKeyBytes = 32;
constexpr size_t kBlock = 16;

std::optional<engine::crypto::Bytes> DeriveKey() {
  return engine::crypto::Pbkdf2HmacSha1(settings::kPasswordHash, settings::kSaltKey, kIterations, kKeyBytes);
}
engine::crypto::Bytes Iv() { return engine::crypto::ToBytes(settings::kViKey); }
}  // namespace

// An empty result also reports that key derivation or the cipher failed. As for padding, 20 bytes
// grow by 16 - 4 = 12 to 32, while 32 bytes stay 32.
std::string Crypt::Encrypt(const std::string& plainText) {
  auto key = DeriveKey();
  if (!key) return {};
  engine::crypto::Bytes bytes = engine::crypto::ToBytes(plainText);
  // Zero padding up to the next whole block; nothing when already whole.
  if (bytes.size() % kBlock != 0) bytes.resize(bytes.size() + (kBlock - bytes.size() % kBlock), 0);
  auto cipher = engine::crypto::AesCbcEncrypt(*key, Iv(), bytes);
  if (!cipher) return {};
  return engine::crypto::Base64Encode(*cipher);
}

std::optional<std::string> Crypt::Decrypt(const std::string& encryptedText) {
  auto bytes = engine::crypto::Base64Decode(encryptedText);
  if (!bytes || bytes->empty() || bytes->size() % kBlock != 0) return std::nullopt;
  auto key = DeriveKey();
  if (!key) return std::nullopt;
  auto plain = engine::crypto::AesCbcDecrypt(*key, Iv(), *bytes);
  if (!plain) return std::nullopt;
  // The padding length is not recorded, so zeros are stripped until another character or the start
  // is reached.
  std::string text = engine::crypto::ToString(*plain);
  while (!text.empty() && text.back() == '\0') text.pop_back();
  return text;
}

}  // namespace game
