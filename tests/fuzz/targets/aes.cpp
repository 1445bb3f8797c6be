// The AES helper: decrypting any text gives plain text or its own error, never a crash,
// and what it encrypts decrypts to the same text.
#include "engine/app/BuildSettings.h"
#include "sdk/core/AES.h"
#include "tests/fuzz/FuzzSupport.h"

using Wrenfield::Cryptography::AES;
using Wrenfield::Cryptography::AESError;

namespace {

AES& Helper() {
    static AES* aes = [] {
        engine::BuildSettings::Set(AES::PASSWORD_SETTING, "fuzz password");
        engine::BuildSettings::Set(AES::SALT_SETTING, "fuzz salt 16 byte");
        engine::BuildSettings::Set(AES::INIT_VECTOR_SETTING, "0123456789abcdef");
        return new AES();
    }();
    return *aes;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    AES& aes = Helper();
    const std::string_view text = fuzzing::Text(data, size);
    try {
        (void)aes.Decrypt(text);
    } catch (const AESError&) {
    }
    std::string plain(text);
    while (!plain.empty() && plain.back() == '\0') plain.pop_back();  // the decrypt drops trailing NULs
    FUZZ_CHECK(aes.Decrypt(aes.Encrypt(plain)) == plain);
    return 0;
}
