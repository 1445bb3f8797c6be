/*
 * Checks the AES class by round trips through its Base64 and byte forms. The fixture puts test
 * settings into the global build settings before each test and removes them afterwards. The tests
 * rely on encryption being repeatable, since the same text and settings must give the same cipher
 * text.
 */
#include <gtest/gtest.h>

#include "engine/crypto/Base64.h"
#include "sdk/core/AES.h"
#include "tests/sdk/core_tools/ToolsFixture.h"

namespace tools_test {
namespace {

using Wrenfield::Cryptography::AES;
using Wrenfield::Cryptography::AESError;

class AESTest : public ::testing::Test {
protected:
    void SetUp() override { UseTestCipherSettings(); }
    void TearDown() override { ForgetCipherSettings(); }
};

TEST_F(AESTest, RoundTripsAndIsDeterministic) {
    AES aes;
    // Covers an empty text, a short one, characters of several UTF-8 bytes and one that spans many
    // blocks.
    for (const std::string& plain : std::vector<std::string>{"", "player_name", "Grüße, 小鸟 🐣", std::string(1000, 'x')}) {
        const std::string sealed = aes.Encrypt(plain);
        EXPECT_EQ(aes.Decrypt(sealed), plain);
        EXPECT_EQ(aes.Encrypt(plain), sealed) << "the same text always gives the same Base64";
    }
    EXPECT_NE(aes.Encrypt("a"), aes.Encrypt("b"));
}

TEST_F(AESTest, SixteenByteTextGetsAFullPaddingBlock) {
    AES aes;
    const std::string sealed = aes.Encrypt("0123456789abcdef");
    // The 16 bytes of text fill one block and padding adds a whole second one, giving 32 bytes;
    // Base64 writes them as 11 groups of 4 characters, so 44.
    EXPECT_EQ(sealed.size(), 44u);
    EXPECT_EQ(engine::Base64::Decode(sealed)->size(), 32u);
    EXPECT_EQ(engine::Base64::Decode(aes.Encrypt(""))->size(), 16u);
}

TEST_F(AESTest, SpacesStandForPlusSigns) {
    AES aes;
    // Look for a text whose cipher holds a '+', as query strings would mangle it.
    for (int i = 0; i < 200; ++i) {
        const std::string plain = "value " + std::to_string(i);
        std::string sealed = aes.Encrypt(plain);
        if (sealed.find('+') == std::string::npos) continue;
        // Decrypt has to turn the spaces back into plus signs before decoding.
        std::replace(sealed.begin(), sealed.end(), '+', ' ');
        EXPECT_EQ(aes.Decrypt(sealed), plain);
        return;
    }
    FAIL() << "no cipher text with a '+' found";
}

TEST_F(AESTest, BadInputAndOtherKeysFail) {
    AES aes;
    EXPECT_THROW(aes.Decrypt("abc"), AESError);
    EXPECT_THROW(aes.Decrypt("QUJD"), AESError) << "3 bytes are not a whole block";
    const std::string sealed = aes.Encrypt("secret value");
    const auto bytes = *engine::Base64::Decode(sealed);
    EXPECT_THROW(aes.Decrypt(bytes, "another password entirely", {}, {}), AESError);
    // Parameters given as {} fall back on the build settings, so the same bytes open again.
    EXPECT_EQ(aes.Decrypt(bytes, {}, {}, {}), "secret value");
}

TEST_F(AESTest, WithoutSettingsEveryOperationFails) {
    // Must come before the AES object is made, so that it never sees the settings.
    ForgetCipherSettings();
    AES aes;
    EXPECT_THROW(aes.Encrypt("x"), AESError);
}

TEST_F(AESTest, ByteFormsTakeTheirOwnParameters) {
    AES aes;
    // The vector has 16 characters, the size of one AES block.
    const auto own = aes.EncryptToBytes("text", "other password", "other salt", "OtherVector16byt");
    EXPECT_NE(own, aes.EncryptToBytes("text"));
    EXPECT_EQ(aes.Decrypt(own, "other password", "other salt", "OtherVector16byt"), "text");
}

}  // namespace
}  // namespace tools_test
