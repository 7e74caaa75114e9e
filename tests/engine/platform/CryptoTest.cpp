/*
 * Checks key derivation, AES-CBC and Base64 against known answers from published standards, and
 * refusals against input that cannot be valid. Expected bytes are mostly held as hex text, so
 * FromHex builds the inputs and Hex turns results back for comparison. Where an openssl command is
 * present, the cipher is also compared with it in both directions, using a key that comes from the
 * key derivation under test.
 */
#include "engine/platform/Crypto.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <random>

#include "tests/engine/platform/TempFolder.h"

namespace engine::crypto {
namespace {

// Writes the high half of each byte first and keeps leading zeros, so 0x0c becomes "0c". The
// digits are lowercase because the results are compared as text with lowercase constants.
std::string Hex(const Bytes& b) {
  static const char* digits = "0123456789abcdef";
  std::string s;
  for (uint8_t v : b) {
    s += digits[v >> 4];
    s += digits[v & 15];
  }
  return s;
}

Bytes FromHex(std::string_view hex) {
  Bytes out;
  // Testing i + 1 keeps the unsigned arithmetic from wrapping on empty text and means only whole
  // pairs are read: "abc" yields the single byte 0xab.
  for (size_t i = 0; i + 1 < hex.size(); i += 2) {
    out.push_back(static_cast<uint8_t>(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16)));
  }
  return out;
}

struct Pbkdf2Case {
  // These are std::string so that zero bytes inside them count. The row that has them passes
  // explicit lengths, 9 and 5; built from a bare literal, the password would end after "pass".
  std::string password, salt;
  int iterations;
  size_t length;
  const char* expected;
};

// RFC 6070 (the 16777216-iteration case is left out for time).
TEST(CryptoTest, Pbkdf2HmacSha1MatchesRfc6070) {
  const Pbkdf2Case cases[] = {
      {"password", "salt", 1, 20, "0c0420aeb2698345cf5eac70bf2d83c965ad8ee6"},
      {"password", "salt", 2, 20, "ea600e44311f192490414fa62d3027f05da0c066"},
      {"password", "salt", 4096, 20, "4b26e5f19ecd8cad1b1bff6b7839d8b12183b633"},
      {"passwordPASSWORDpassword", "saltSALTsaltSALTsaltSALTsaltSALTsalt", 4096, 25,
       "3d2eec4fe41c849b80c8d83662c0e44a8b291a964cf2f07038"},
      {std::string("pass\0word", 9), std::string("sa\0lt", 5), 4096, 16, "56fa6aa75548099dcc37d7f03425e0c3"},
  };
  // SHA-1 yields 20 bytes per block, so the 25-byte case needs a second block and uses 5 bytes of
  // it, while the 16-byte case cuts the first one short.
  for (const auto& c : cases) {
    auto key = Pbkdf2HmacSha1(c.password, c.salt, c.iterations, c.length);
    ASSERT_TRUE(key) << c.password;
    EXPECT_EQ(Hex(*key), c.expected) << c.password << " / " << c.iterations;
  }
}

TEST(CryptoTest, Pbkdf2RefusesNonsense) {
  EXPECT_FALSE(Pbkdf2HmacSha1("p", "s", 0, 32));
  EXPECT_FALSE(Pbkdf2HmacSha1("p", "s", 1, 0));
}

// NIST SP 800-38A, F.2.1 and F.2.5.
TEST(CryptoTest, AesCbcMatchesNistVectors) {
  Bytes iv = FromHex("000102030405060708090a0b0c0d0e0f");
  Bytes plain = FromHex(
      "6bc1bee22e409f96e93d7e117393172aae2d8a571e03ac9c9eb76fac45af8e51"
      "30c81c46a35ce411e5fbc1191a0a52eff69f2445df4f9b17ad2b417be66c3710");
  struct {
    const char* key;
    const char* cipher;
  } cases[] = {
      {"2b7e151628aed2a6abf7158809cf4f3c",
       "7649abac8119b246cee98e9b12e9197d5086cb9b507219ee95db113a917678b2"
       "73bed6b8e3c1743b7116e69e222295163ff1caa1681fac09120eca307586e1a7"},
      {"603deb1015ca71be2b73aef0857d77811f352c073b6108d72d9810a30914dff4",
       "f58c4c04d6e5f1ba779eabfb5f7bfbd69cfc4e967edb808d679f777bc6702c7d"
       "39f23369a9d9bacfa530e26304231461b2eb05e2c39be9fcda6c19078c6a9d1b"},
  };
  for (const auto& c : cases) {
    // The key's length alone selects the variant: 32 hex digits make a 16-byte key for AES-128, 64
    // make 32 bytes for AES-256. The plaintext is four blocks, so chaining between blocks is
    // covered too.
    auto enc = AesCbcEncrypt(FromHex(c.key), iv, plain);
    ASSERT_TRUE(enc);
    EXPECT_EQ(Hex(*enc), c.cipher);
    auto dec = AesCbcDecrypt(FromHex(c.key), iv, *enc);
    ASSERT_TRUE(dec);
    EXPECT_EQ(*dec, plain);
  }
}

TEST(CryptoTest, AesCbcRefusesPartialBlocksAndBadSizes) {
  // Both sizes are valid here, so each refusal below comes from the one argument that is changed.
  Bytes key(32, 1), iv(16, 2);
  EXPECT_FALSE(AesCbcEncrypt(key, iv, Bytes(15, 0)));
  EXPECT_FALSE(AesCbcDecrypt(key, iv, Bytes(33, 0)));
  EXPECT_FALSE(AesCbcEncrypt(Bytes(31, 1), iv, Bytes(16, 0)));
  EXPECT_FALSE(AesCbcEncrypt(key, Bytes(8, 2), Bytes(16, 0)));
  // Empty input is zero whole blocks, so it succeeds with empty output; a padding scheme would
  // have added a block.
  auto empty = AesCbcEncrypt(key, iv, Bytes{});
  ASSERT_TRUE(empty);
  EXPECT_TRUE(empty->empty());
}

// The same key and IV through `openssl enc` must give the same bytes, both ways.
TEST(CryptoTest, AesCbcAgreesWithOpensslCommandLine) {
  if (std::system("openssl version > /dev/null 2>&1") != 0) GTEST_SKIP() << "no openssl command";
  enginetest::TempFolder dir;
  // A fixed seed makes mt19937 repeat the same sequence, so a failing run can be reproduced.
  std::mt19937 rng(7);
  auto randomBytes = [&](size_t n) {
    Bytes b(n);
    for (auto& v : b) v = static_cast<uint8_t>(rng());
    return b;
  };
  // The game's own key material is hexadecimal text used as bytes.
  Bytes key = *Pbkdf2HmacSha1("5f2b9c1e7a3d4086b1c9e2f3a4d5b6c7", "9e2d4a505a6bd53b5b5a5bf30b5ce31347d176c7", 1000, 32);
  // The sixteen characters themselves are the sixteen IV bytes. Decoding them as hex would leave
  // eight, a size the cipher refuses.
  Bytes iv = ToBytes("3a7bd3e2360a3d29");
  // Each length is a multiple of 16, which -nopad requires of openssl.
  for (size_t length : {16u, 32u, 48u, 160u, 4096u}) {
    Bytes plain = randomBytes(length);
    std::string in = dir.File("plain"), out = dir.File("cipher");
    enginetest::WriteFile(in, ToString(plain));
    std::string cmd = "openssl enc -aes-256-cbc -nopad -K " + Hex(key) + " -iv " + Hex(iv) + " -in " + in +
                      " -out " + out;
    ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
    Bytes expected = ToBytes(enginetest::ReadFile(out));
    auto ours = AesCbcEncrypt(key, iv, plain);
    ASSERT_TRUE(ours);
    EXPECT_EQ(*ours, expected) << length << " bytes";

    std::string back = dir.File("back");
    cmd = "openssl enc -d -aes-256-cbc -nopad -K " + Hex(key) + " -iv " + Hex(iv) + " -in " + out + " -out " + back;
    ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
    EXPECT_EQ(*AesCbcDecrypt(key, iv, expected), ToBytes(enginetest::ReadFile(back)));
  }
}

// RFC 4648 section 10, both ways, with the exact decoded length.
TEST(CryptoTest, Base64MatchesRfc4648) {
  const std::pair<const char*, const char*> cases[] = {
      {"", ""}, {"f", "Zg=="}, {"fo", "Zm8="}, {"foo", "Zm9v"}, {"foob", "Zm9vYg=="}, {"fooba", "Zm9vYmE="},
      {"foobar", "Zm9vYmFy"},
  };
  for (auto [plain, text] : cases) {
    EXPECT_EQ(Base64Encode(ToBytes(plain)), text);
    auto decoded = Base64Decode(text);
    ASSERT_TRUE(decoded) << text;
    EXPECT_EQ(ToString(*decoded), plain);
  }
  Bytes zeros(5, 0);
  EXPECT_EQ(*Base64Decode(Base64Encode(zeros)), zeros);  // trailing zero bytes are data, not filling
  Bytes all(256);
  // The counter is an int because a uint8_t would wrap from 255 to 0 and never end the loop.
  for (int i = 0; i < 256; ++i) all[i] = static_cast<uint8_t>(i);
  EXPECT_EQ(*Base64Decode(Base64Encode(all)), all);
}

// Covers wrong length, misplaced padding, foreign characters and whitespace. "Zh==" is subtler:
// one byte needs only the top two bits of the second digit, and h (33, binary 100001) leaves a
// stray low bit, where "Zg==" (32) leaves none.
TEST(CryptoTest, Base64RefusesMalformedText) {
  for (const char* bad : {"Zg=", "Z===", "Zm9v!A==", "Zm 9v", "Zm9v\n", "=Zm9", "Zh==", "Zm9=v"}) {
    EXPECT_FALSE(Base64Decode(bad)) << '"' << bad << '"';
  }
}

}  // namespace
}  // namespace engine::crypto
