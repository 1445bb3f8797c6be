/*
 * Turns texts into the Base64 form of their encrypted bytes and back, with key material from the
 * build settings or from the caller. Both directions go through Choose, which settles the key and
 * vector, and then hand the whole buffer to the engine's CBC routines. The engine reports a
 * failure as an empty result with an error text, which leaves here as an AESError.
 */
#include "sdk/core/AES.h"

#include <algorithm>

#include "engine/app/BuildSettings.h"
#include "engine/crypto/Aes.h"
#include "engine/crypto/Base64.h"
#include "engine/crypto/Pbkdf2.h"

namespace Wrenfield::Cryptography {
namespace {

engine::Bytes BytesOf(std::string_view text) { return engine::Bytes(text.begin(), text.end()); }

}  // namespace

// Missing settings do not throw here: builtInKey_ stays empty, and Choose throws on the first call
// that has to fall back on them.
AES::AES()
    : password_(engine::BuildSettings::Get(PASSWORD_SETTING)),
      saltBytes_(BytesOf(engine::BuildSettings::Get(SALT_SETTING))),
      initVectorBytes_(BytesOf(engine::BuildSettings::Get(INIT_VECTOR_SETTING))) {
    // The built-in key serves every call without parameters of its own: derive it once.
    if (!password_.empty() && !saltBytes_.empty()) builtInKey_ = DeriveKey(password_, saltBytes_);
}

engine::Bytes AES::DeriveKey(std::string_view password, const engine::Bytes& salt) {
    std::string error;
    auto key = engine::Pbkdf2::HmacSha1(password, salt, ITERATIONS, engine::Aes::KEY_SIZE, &error);
    if (!key) throw AESError("key derivation failed: " + error);
    return std::move(*key);
}

// Each empty argument falls back on its own, so a caller can replace the vector alone and keep the
// built-in password and salt.
AES::Parameters AES::Choose(std::string_view password, std::string_view salt, std::string_view initVector) const {
    Parameters chosen;
    chosen.iv = initVector.empty() ? initVectorBytes_ : BytesOf(initVector);
    const engine::Bytes saltUsed = salt.empty() ? saltBytes_ : BytesOf(salt);
    const std::string_view passwordUsed = password.empty() ? std::string_view(password_) : password;
    if (passwordUsed.empty() || saltUsed.empty() || chosen.iv.empty()) {
        throw AESError("the AES password, salt and initialisation vector are not set in the build settings");
    }
    // The key derived in the constructor fits only when neither password nor salt was given;
    // replacing either one costs a new derivation of ITERATIONS rounds on every call.
    chosen.key = password.empty() && salt.empty() && builtInKey_ ? *builtInKey_ : DeriveKey(passwordUsed, saltUsed);
    return chosen;
}

engine::Bytes AES::EncryptToBytes(std::string_view plainText, std::string_view password, std::string_view salt,
                                  std::string_view initVector) const {
    return EncryptToBytes(BytesOf(plainText), password, salt, initVector);
}

engine::Bytes AES::EncryptToBytes(const engine::Bytes& plainBytes, std::string_view password, std::string_view salt,
                                  std::string_view initVector) const {
    const Parameters chosen = Choose(password, salt, initVector);
    std::string error;
    auto sealed = engine::Aes::EncryptCbc(plainBytes, chosen.key, chosen.iv, &error);
    if (!sealed) throw AESError("encryption failed: " + error);
    return std::move(*sealed);
}

std::string AES::Decrypt(engine::ByteView cipherBytes, std::string_view password, std::string_view salt,
                         std::string_view initVector) const {
    const Parameters chosen = Choose(password, salt, initVector);
    std::string error;
    auto opened = engine::Aes::DecryptCbc(cipherBytes, chosen.key, chosen.iv, &error);
    if (!opened) throw AESError("decryption failed: " + error);
    return std::string(opened->begin(), opened->end());
}

std::string AES::Encrypt(std::string_view plainText) {
    // lock_ is not recursive: whatever runs under it must not take it again, and the byte-level
    // forms do not.
    std::lock_guard guard(lock_);
    return engine::Base64::Encode(EncryptToBytes(plainText));
}

std::string AES::Decrypt(std::string_view base64Text) {
    std::lock_guard guard(lock_);
    // Query strings turn "+" into spaces on the way; put them back.
    std::string repaired(base64Text);
    // A blank is not a Base64 character, so "aB c" becomes "aB+c" and text without blanks is
    // unchanged.
    std::replace(repaired.begin(), repaired.end(), ' ', '+');
    std::string error;
    auto cipher = engine::Base64::Decode(repaired, &error);
    if (!cipher) throw AESError("not a Base64 text: " + error);
    std::string plain = Decrypt(*cipher, {}, {}, {});
    while (!plain.empty() && plain.back() == '\0') plain.pop_back();
    return plain;
}

}  // namespace Wrenfield::Cryptography
