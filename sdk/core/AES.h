// AES: the cipher behind the values that WrenTools keeps in the native tools library's
// storage. Texts become the Base64 text of their AES-256-CBC encryption (PKCS#7), with a
// key derived by PBKDF2-HMAC-SHA1 (1000 iterations) from the build's password and salt.
//
//   Cryptography::AES aes;
//   std::string sealed = aes.Encrypt("player_name");   // same text in, same Base64 out
//   std::string plain = aes.Decrypt(sealed);
//
// The password, salt and initialisation vector are build settings ("aes_password",
// "aes_salt", "aes_init_vector") that stay out of the repository; every build that reads
// values another build stored needs the same three. They are read when an instance is
// made. Failures (missing settings, text that is not Base64, wrong padding) throw
// AESError; callers turn them into their defaults. Nothing here is ever logged.
#pragma once
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/crypto/ByteView.h"

namespace Wrenfield::Cryptography {

class AESError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class AES {
public:
    static constexpr const char* PASSWORD_SETTING = "aes_password";
    static constexpr const char* SALT_SETTING = "aes_salt";
    static constexpr const char* INIT_VECTOR_SETTING = "aes_init_vector";
    static constexpr int ITERATIONS = 1000;

    AES();

    // Any thread; one operation at a time per instance.
    std::string Encrypt(std::string_view plainText);
    std::string Decrypt(std::string_view base64Text);

    const engine::Bytes& SaltBytes() const { return saltBytes_; }
    const engine::Bytes& InitVectorBytes() const { return initVectorBytes_; }

    // Byte-level forms: an empty password, salt or vector stands for the built-in one.
    engine::Bytes EncryptToBytes(std::string_view plainText, std::string_view password = {},
                                 std::string_view salt = {}, std::string_view initVector = {}) const;
    engine::Bytes EncryptToBytes(const engine::Bytes& plainBytes, std::string_view password = {},
                                 std::string_view salt = {}, std::string_view initVector = {}) const;
    std::string Decrypt(engine::ByteView cipherBytes, std::string_view password, std::string_view salt,
                        std::string_view initVector) const;

private:
    struct Parameters {
        engine::Bytes key;
        engine::Bytes iv;
    };
    Parameters Choose(std::string_view password, std::string_view salt, std::string_view initVector) const;
    static engine::Bytes DeriveKey(std::string_view password, const engine::Bytes& salt);

    std::mutex lock_;
    std::string password_;
    engine::Bytes saltBytes_;
    engine::Bytes initVectorBytes_;
    std::optional<engine::Bytes> builtInKey_;  // from the built-in password and salt
};

}  // namespace Wrenfield::Cryptography
