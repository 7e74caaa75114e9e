/*
 * Derives keys, runs AES-CBC and converts Base64 through OpenSSL. Both AES entry points share one
 * helper that checks sizes before it touches the library, and the fetched OpenSSL objects sit in
 * smart pointers, so an early return frees them. Key derivation and AES log a failure and return
 * an empty optional, while Base64 decoding refuses bad text without logging. Nothing is kept
 * between calls except OpenSSL's own error queue, which is emptied after a reported library
 * failure.
 */
#include "engine/platform/Crypto.h"

#include <openssl/core_names.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/kdf.h>
#include <openssl/params.h>

#include <memory>

#include "engine/core/Log.h"

namespace engine::crypto {
namespace {

// Takes the oldest queued OpenSSL error for the message and drops the rest, so that a later
// failure does not report one left over from this call. With an empty queue, only the given text
// is logged.
void Fail(const std::string& what) {
  unsigned long code = ERR_get_error();
  std::string detail;
  if (code != 0) {
    char buf[256];
    ERR_error_string_n(code, buf, sizeof buf);
    detail = std::string(": ") + buf;
  }
  ERR_clear_error();
  Log::Write(LogLevel::Error, what + detail);
}

// Overload resolution picks the matching free function for each handle type. unique_ptr does not
// call its deleter on null, so a failed fetch needs no special case.
struct KdfDeleter {
  void operator()(EVP_KDF* k) const { EVP_KDF_free(k); }
  void operator()(EVP_KDF_CTX* c) const { EVP_KDF_CTX_free(c); }
  void operator()(EVP_CIPHER* c) const { EVP_CIPHER_free(c); }
  void operator()(EVP_CIPHER_CTX* c) const { EVP_CIPHER_CTX_free(c); }
};
template <class T>
using Owned = std::unique_ptr<T, KdfDeleter>;

const char* AesName(size_t keyLength) {
  switch (keyLength) {
    case 16: return "AES-128-CBC";
    case 24: return "AES-192-CBC";
    case 32: return "AES-256-CBC";
    default: return nullptr;
  }
}

std::optional<Bytes> AesCbc(const Bytes& key, const Bytes& iv, const Bytes& in, bool encrypt) {
  const char* name = AesName(key.size());
  if (!name) {
    Log::Write(LogLevel::Error, "AES key must be 16, 24 or 32 bytes, not " + std::to_string(key.size()));
    return std::nullopt;
  }
  if (iv.size() != 16) {
    Log::Write(LogLevel::Error, "AES-CBC needs a 16-byte IV, not " + std::to_string(iv.size()));
    return std::nullopt;
  }
  if (in.size() % 16 != 0) {
    Log::Write(LogLevel::Error, "AES-CBC without padding needs whole 16-byte blocks, got " +
                                    std::to_string(in.size()) + " bytes");
    return std::nullopt;
  }
  Owned<EVP_CIPHER> cipher(EVP_CIPHER_fetch(nullptr, name, nullptr));
  Owned<EVP_CIPHER_CTX> ctx(EVP_CIPHER_CTX_new());
  if (!cipher || !ctx) {
    Fail(std::string("Cannot set up ") + name);
    return std::nullopt;
  }
  // OpenSSL pads by default: encryption would add a block, and decryption would check and strip
  // the last one. Padding is therefore switched off before any data goes through.
  if (EVP_CipherInit_ex2(ctx.get(), cipher.get(), key.data(), iv.data(), encrypt ? 1 : 0, nullptr) != 1 ||
      EVP_CIPHER_CTX_set_padding(ctx.get(), 0) != 1) {
    Fail(std::string("Cannot start ") + name);
    return std::nullopt;
  }
  // The spare 16 bytes leave room for one more block than the input. Without padding, 32 bytes in
  // give written = 32 and tail = 0, and the resize below trims the buffer from 48 to 32.
  Bytes out(in.size() + 16);
  int written = 0, tail = 0;
  // Empty input skips the update, since data() of an empty vector may be null. The result is then
  // an empty Bytes, not a failure.
  if (!in.empty() &&
      EVP_CipherUpdate(ctx.get(), out.data(), &written, in.data(), static_cast<int>(in.size())) != 1) {
    Fail(std::string(name) + " failed");
    return std::nullopt;
  }
  if (EVP_CipherFinal_ex(ctx.get(), out.data() + written, &tail) != 1) {
    Fail(std::string(name) + " failed to finish");
    return std::nullopt;
  }
  out.resize(static_cast<size_t>(written + tail));
  return out;
}

// Returns -1 for '=' as well, which is how Base64Decode catches filling in the wrong place.
int Base64Value(char c) {
  if (c >= 'A' && c <= 'Z') return c - 'A';
  if (c >= 'a' && c <= 'z') return c - 'a' + 26;
  if (c >= '0' && c <= '9') return c - '0' + 52;
  if (c == '+') return 62;
  if (c == '/') return 63;
  return -1;
}

}  // namespace

std::optional<Bytes> Pbkdf2HmacSha1(std::string_view password, std::string_view salt,
                                    int iterations, size_t keyLength) {
  if (iterations <= 0 || keyLength == 0) {
    Log::Write(LogLevel::Error, "PBKDF2 needs a positive iteration count and key length");
    return std::nullopt;
  }
  Owned<EVP_KDF> kdf(EVP_KDF_fetch(nullptr, "PBKDF2", nullptr));
  Owned<EVP_KDF_CTX> ctx(kdf ? EVP_KDF_CTX_new(kdf.get()) : nullptr);
  // A failed fetch also leaves ctx null, so this one check covers both steps.
  if (!ctx) {
    Fail("Cannot set up PBKDF2");
    return std::nullopt;
  }
  char digest[] = "SHA1";
  uint64_t iter = static_cast<uint64_t>(iterations);
  // The provider's lower bounds (salt length, iterations) follow SP 800-132; our stored
  // keys predate them, so use plain PKCS#5 behaviour.
  int pkcs5 = 1;
  // The array stores pointers, not copies: digest, iter, pkcs5 and both views must stay alive
  // until EVP_KDF_derive returns.
  OSSL_PARAM params[] = {
      OSSL_PARAM_construct_octet_string(OSSL_KDF_PARAM_PASSWORD, const_cast<char*>(password.data()),
                                        password.size()),
      OSSL_PARAM_construct_octet_string(OSSL_KDF_PARAM_SALT, const_cast<char*>(salt.data()), salt.size()),
      OSSL_PARAM_construct_uint64(OSSL_KDF_PARAM_ITER, &iter),
      OSSL_PARAM_construct_utf8_string(OSSL_KDF_PARAM_DIGEST, digest, 0),
      OSSL_PARAM_construct_int(OSSL_KDF_PARAM_PKCS5, &pkcs5),
      OSSL_PARAM_construct_end(),
  };
  Bytes key(keyLength);
  if (EVP_KDF_derive(ctx.get(), key.data(), key.size(), params) != 1) {
    Fail("PBKDF2 derivation failed");
    return std::nullopt;
  }
  return key;
}

std::optional<Bytes> AesCbcEncrypt(const Bytes& key, const Bytes& iv, const Bytes& plain) {
  return AesCbc(key, iv, plain, true);
}

std::optional<Bytes> AesCbcDecrypt(const Bytes& key, const Bytes& iv, const Bytes& cipher) {
  return AesCbc(key, iv, cipher, false);
}

std::string Base64Encode(const Bytes& data) {
  // Four characters for each started group of three bytes: 1 to 3 bytes give 4, 4 bytes give 8.
  // EVP_EncodeBlock also writes a closing zero, which lands on the string's own terminator.
  std::string out(4 * ((data.size() + 2) / 3), '\0');
  if (data.empty()) return out;
  int n = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()), data.data(),
                          static_cast<int>(data.size()));
  out.resize(n < 0 ? 0 : static_cast<size_t>(n));
  return out;
}

std::optional<Bytes> Base64Decode(std::string_view text) {
  // EVP_DecodeBlock tolerates surrounding blanks and counts '=' filling as zero bytes, so
  // the text is checked here and the filling taken off the length.
  if (text.size() % 4 != 0) return std::nullopt;
  // Only the last two places may hold '='. In "AB=C" filling becomes 1, so the loop still reaches
  // the '=' and refuses the text.
  size_t filling = 0;
  if (!text.empty() && text.back() == '=') ++filling;
  if (text.size() >= 2 && text[text.size() - 2] == '=') ++filling;
  for (size_t i = 0; i < text.size() - filling; ++i) {
    if (Base64Value(text[i]) < 0) return std::nullopt;
  }
  if (text.empty()) return Bytes{};
  Bytes out(text.size() / 4 * 3);
  int n = EVP_DecodeBlock(out.data(), reinterpret_cast<const unsigned char*>(text.data()),
                          static_cast<int>(text.size()));
  if (n < 0 || static_cast<size_t>(n) < filling) return std::nullopt;
  // The decoder reports three bytes for every four characters: "QQ==" gives n = 3, and taking off
  // 2 leaves the single byte 0x41.
  out.resize(static_cast<size_t>(n) - filling);
  // Canonical text leaves the unused bits of the last character zero.
  if (filling > 0) {
    // Two filling characters leave 4 unused bits, one leaves 2. 'Q' is 16, whose low four bits are
    // zero, so "QQ==" passes; 'R' is 17, so "QR==" is refused although it would decode to the same
    // byte.
    int last = Base64Value(text[text.size() - filling - 1]);
    int unusedMask = filling == 2 ? 0x0f : 0x03;
    if (last & unusedMask) return std::nullopt;
  }
  return out;
}

}  // namespace engine::crypto
