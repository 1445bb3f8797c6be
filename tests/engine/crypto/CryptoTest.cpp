/*
 * Checks the crypto helpers against published test vectors, by round trips, and with input they
 * have to refuse. Hex turns the binary results into text that can be compared with the expected
 * strings, so a fault in Hex would show up in the key derivation and AES tests as well. Functions
 * that can fail return an optional and describe the cause in an error string, which the tests
 * search for a telling word.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/crypto/Aes.h"
#include "engine/crypto/Base64.h"
#include "engine/crypto/Hash.h"
#include "engine/crypto/Hex.h"
#include "engine/crypto/Pbkdf2.h"
#include "engine/crypto/SecureRandom.h"

using namespace engine;

namespace {

Bytes FromHex(std::string_view hex) {
    auto bytes = Hex::Decode(hex);
    // EXPECT is needed here because the ASSERT macros return without a value and so work only in
    // void functions. Bad hex is reported and the test goes on with empty bytes.
    EXPECT_TRUE(bytes.has_value()) << hex;
    return bytes.value_or(Bytes{});
}

}  // namespace

TEST(Pbkdf2, MatchesRfc6070HmacSha1Vectors) {
    struct Case {
        std::string password;
        std::string salt;
        int iterations;
        std::size_t length;
        const char* expected;
    };
    // The lengths go past the 20-byte SHA-1 digest as well as below it: 25 bytes need a second
    // derived block cut to 5 bytes, and 16 bytes cut the first one. The last case passes explicit
    // sizes of 9 and 5, since a string built from the bare literal would end at the embedded zero
    // byte.
    const Case cases[] = {
        {"password", "salt", 1, 20, "0c0420aeb2698345cf5eac70bf2d83c965ad8ee6"},
        {"password", "salt", 2, 20, "ea600e44311f192490414fa62d3027f05da0c066"},
        {"password", "salt", 4096, 20, "4b26e5f19ecd8cad1b1bff6b7839d8b12183b633"},
        {"passwordPASSWORDpassword", "saltSALTsaltSALTsaltSALTsaltSALTsalt", 4096, 25,
         "3d2eec4fe41c849b80c8d83662c0e44a8b291a964cf2f07038"},
        {std::string("pass\0word", 9), std::string("sa\0lt", 5), 4096, 16, "56fa6aa75548099dcc37d7f03425e0c3"},
    };
    for (const Case& c : cases) {
        auto key = Pbkdf2::HmacSha1(c.password, c.salt, c.iterations, c.length);
        // Stops before the dereference below if no key was derived.
        ASSERT_TRUE(key) << c.password << " x" << c.iterations;
        EXPECT_EQ(Hex::Encode(*key), c.expected) << c.password << " x" << c.iterations;
    }
}

TEST(Pbkdf2, HmacSha256KnownVectorsAndBadParameters) {
    EXPECT_EQ(Hex::Encode(*Pbkdf2::HmacSha256("password", "salt", 1, 32)),
              "120fb6cffcf8b32c43e7225256c4f837a86548c92ccc35480805987cb70be17b");
    EXPECT_EQ(Hex::Encode(*Pbkdf2::HmacSha256("password", "salt", 4096, 32)),
              "c5e478d59288c841aa530db6845c4c8d962893a001ce4e11a4963873aa98134a");
    // An empty password and salt are legal inputs, not a crash.
    EXPECT_EQ(Pbkdf2::HmacSha256("", "", 1, 16)->size(), 16u);

    std::string error;
    EXPECT_FALSE(Pbkdf2::HmacSha1("p", "s", 0, 20, &error));
    EXPECT_NE(error.find("iteration"), std::string::npos) << error;
    // The same error string is used again, so finding "length" also shows that the message about
    // the iteration count was replaced.
    EXPECT_FALSE(Pbkdf2::HmacSha1("p", "s", 1, 0, &error));
    EXPECT_NE(error.find("length"), std::string::npos) << error;
}

TEST(Hash, KnownDigests) {
    EXPECT_EQ(Hash::Sha512Hex("abc"),
              "ddaf35a193617abacc417349ae20413112e6fa4e89a97ea20a9eeee64b55d39a"
              "2192992a274fc1a836ba3c23a3feebbd454d4423643ce80e2a9ac94fa54ca49f");
    EXPECT_EQ(Hash::Sha256Hex("abc"), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    EXPECT_EQ(Hash::Sha256Hex(""), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
    EXPECT_EQ(Hash::Md5Hex("abc"), "900150983cd24fb0d6963f7d28e17f72");
    // Bytes and text of the same content hash alike.
    EXPECT_EQ(Hash::Md5(Bytes{'a', 'b', 'c'}), Hash::Md5("abc"));
    // The digest size does not depend on the input, so even no bytes give 64.
    EXPECT_EQ(Hash::Sha512(Bytes{}).size(), 64u);
}

// The key has 32 bytes, as AES-256 needs, and the IV has 16, the size of one block.
class AesTest : public ::testing::Test {
protected:
    const Bytes key = FromHex("603deb1015ca71be2b73aef0857d77811f352c073b6108d72d9810a30914dff4");
    const Bytes iv = FromHex("000102030405060708090a0b0c0d0e0f");
};

TEST_F(AesTest, MatchesNistSp800_38aCbcVector) {
    // 64 bytes, exactly four blocks, as needed to encrypt without padding.
    const Bytes plain = FromHex(
        "6bc1bee22e409f96e93d7e117393172aae2d8a571e03ac9c9eb76fac45af8e51"
        "30c81c46a35ce411e5fbc1191a0a52eff69f2445df4f9b17ad2b417be66c3710");
    const std::string cipher =
        "f58c4c04d6e5f1ba779eabfb5f7bfbd69cfc4e967edb808d679f777bc6702c7d"
        "39f23369a9d9bacfa530e26304231461b2eb05e2c39be9fcda6c19078c6a9d1b";

    auto raw = Aes::EncryptCbc(plain, key, iv, nullptr, AesPadding::None);
    ASSERT_TRUE(raw);
    EXPECT_EQ(Hex::Encode(*raw), cipher);
    // Compares an optional with a plain value, so a failed decryption counts as unequal and needs
    // no separate check.
    EXPECT_EQ(Aes::DecryptCbc(*raw, key, iv, nullptr, AesPadding::None), plain);

    // With PKCS#7 the same blocks come first, then one whole block of padding.
    auto padded = Aes::EncryptCbc(plain, key, iv);
    ASSERT_TRUE(padded);
    ASSERT_EQ(padded->size(), plain.size() + Aes::BLOCK_SIZE);
    // In CBC a block depends on itself and the blocks before it, so padding added at the end
    // leaves the first 64 bytes unchanged.
    EXPECT_EQ(Hex::Encode(Bytes(padded->begin(), padded->begin() + 64)), cipher);
}

TEST_F(AesTest, RoundTripsAtBlockEdges) {
    for (std::size_t length : {0u, 1u, 15u, 16u, 17u, 31u, 32u, 1000u}) {
        Bytes plain(length);
        // The cast wraps modulo 256: index 36 gives 255 and index 37 gives 262, stored as 6.
        for (std::size_t i = 0; i < length; ++i) plain[i] = static_cast<std::uint8_t>(i * 7 + 3);
        auto cipher = Aes::EncryptCbc(plain, key, iv);
        ASSERT_TRUE(cipher) << length;
        // PKCS#7 adds between 1 and 16 bytes, never none. 15 bytes become 16, 16 become 32, and an
        // empty input still fills one block.
        EXPECT_EQ(cipher->size(), (length / 16 + 1) * 16) << length;
        auto back = Aes::DecryptCbc(*cipher, key, iv);
        ASSERT_TRUE(back) << length;
        EXPECT_EQ(*back, plain) << length;
    }
}

TEST_F(AesTest, WrongKeyOrDamagedDataFailsClearly) {
    // The 25 bytes of text are padded to two blocks. Text, key and IV are fixed, so the failures
    // below come out the same on each run.
    auto cipher = *Aes::EncryptCbc("a secret note for the pet", key, iv);
    std::string error;

    Bytes wrongKey = key;
    wrongKey[0] ^= 0x01;
    // One wrong key in ~256 passes the padding check by chance; this one is known not to.
    EXPECT_FALSE(Aes::DecryptCbc(cipher, wrongKey, iv, &error));
    EXPECT_NE(error.find("padding"), std::string::npos) << error;

    Bytes damaged = cipher;
    // A change in the last cipher block scrambles the whole block it decrypts to, including the
    // padding at its end.
    damaged.back() ^= 0x5a;
    EXPECT_FALSE(Aes::DecryptCbc(damaged, key, iv, &error));

    // 31 bytes are not a whole number of blocks, so the error speaks of blocks and not of padding.
    Bytes truncated(cipher.begin(), cipher.end() - 1);
    EXPECT_FALSE(Aes::DecryptCbc(truncated, key, iv, &error));
    EXPECT_NE(error.find("block"), std::string::npos) << error;

    // Padded encryption yields at least one block, so empty data cannot be a valid ciphertext.
    EXPECT_FALSE(Aes::DecryptCbc(Bytes{}, key, iv, &error));
    // 16 bytes would be a legal AES-128 key, but this interface takes 32-byte keys and refuses it
    // instead of switching to the shorter kind.
    EXPECT_FALSE(Aes::EncryptCbc("x", Bytes(16), iv, &error));
    EXPECT_NE(error.find("32-byte key"), std::string::npos) << error;
    EXPECT_FALSE(Aes::EncryptCbc("x", key, Bytes(8), &error));
    EXPECT_NE(error.find("16-byte IV"), std::string::npos) << error;
    // Without padding, 15 bytes cannot fill a block, so the call fails rather than adding bytes
    // unasked.
    EXPECT_FALSE(Aes::EncryptCbc(Bytes(15), key, iv, &error, AesPadding::None));
}

TEST(Base64, Rfc4648VectorsRoundTrip) {
    // Lengths 0 to 6 cover each remainder of a division by three twice or more. One leftover byte
    // gives two symbols and "==", two give three symbols and "=".
    const std::pair<const char*, const char*> cases[] = {
        {"", ""},         {"f", "Zg=="},         {"fo", "Zm8="},       {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="}, {"fooba", "Zm9vYmE="}, {"foobar", "Zm9vYmFy"},
    };
    for (auto [plain, encoded] : cases) {
        EXPECT_EQ(Base64::Encode(plain), encoded);
        auto decoded = Base64::Decode(encoded);
        ASSERT_TRUE(decoded) << encoded;
        EXPECT_EQ(std::string(decoded->begin(), decoded->end()), plain);
    }
    // Contains each byte value once, including zero and those above 127. Its 256 bytes leave a
    // remainder of one, so the encoding also ends in padding.
    const Bytes all = [] {
        Bytes b(256);
        for (int i = 0; i < 256; ++i) b[i] = static_cast<std::uint8_t>(i);
        return b;
    }();
    EXPECT_EQ(Base64::Decode(Base64::Encode(all)), all);
}

TEST(Base64, RejectsInvalidText) {
    // Covers missing or excess padding, padding before the end, whitespace, and the "-" and "_" of
    // the URL-safe alphabet. The byte 0x80 is negative where char is signed, so a decoder has to
    // convert it to unsigned before using it as a table index.
    for (const char* bad : {"Zg=", "Zg", "Z===", "====", "Zm9v\n", " Zm9v", "Zm-_", "Zg==Zg==", "Zm=v", "Zm9\x80"}) {
        std::string error;
        EXPECT_FALSE(Base64::Decode(bad, &error)) << bad;
        EXPECT_FALSE(error.empty()) << bad;
    }
}

TEST(Hex, RoundTripAndRejection) {
    EXPECT_EQ(Hex::Encode(Bytes{0x00, 0xff, 0x1a}), "00ff1a");
    // Decoding takes digits of either case, while encoding writes lower case. Text that mixes them
    // therefore does not come back letter for letter.
    EXPECT_EQ(Hex::Decode("00FF1a"), (Bytes{0x00, 0xff, 0x1a}));
    EXPECT_EQ(Hex::Decode(""), Bytes{});
    std::string error;
    // Three digits leave half a byte over, so an odd length is refused.
    EXPECT_FALSE(Hex::Decode("abc", &error));
    EXPECT_FALSE(Hex::Decode("zz", &error));
    EXPECT_FALSE(error.empty());
}

TEST(SecureRandom, FillsRequestedCount) {
    auto a = SecureRandom::GetBytes(32);
    auto b = SecureRandom::GetBytes(32);
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->size(), 32u);
    EXPECT_NE(*a, *b);  // equal only with probability 2^-256
    // Asking for zero bytes succeeds with an empty buffer; it is not reported as a failure.
    EXPECT_EQ(SecureRandom::GetBytes(0)->size(), 0u);
}
