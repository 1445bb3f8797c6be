/*
 * Encrypts and decrypts whole buffers with AES-256-CBC through OpenSSL's EVP interface. Both
 * directions share one routine that checks the sizes, sets up a cipher context, feeds it the input
 * and then finishes the last block. No state outlives a call. A failure returns std::nullopt, with
 * a message if the caller passed an error string.
 */
#include "engine/crypto/Aes.h"

#include <climits>
#include <memory>

#include <openssl/evp.h>

#include "engine/crypto/OpenSslError.h"

namespace engine {

namespace {

using crypto_detail::SetError;
using crypto_detail::TakeOpenSslError;

// Lets a unique_ptr own the context, so that every early return in RunCbc frees it.
struct CipherContextDeleter {
    void operator()(EVP_CIPHER_CTX* context) const { EVP_CIPHER_CTX_free(context); }
};

std::optional<Bytes> RunCbc(bool encrypt, ByteView input, ByteView key, ByteView iv,
                            AesPadding padding, std::string* error) {
    const char* action = encrypt ? "AES encryption" : "AES decryption";
    // OpenSSL gets the key and IV as bare pointers without lengths, so a short buffer would be
    // read past its end.
    if (key.Size() != Aes::KEY_SIZE) {
        SetError(error, std::string(action) + " needs a 32-byte key, got " + std::to_string(key.Size()));
        return std::nullopt;
    }
    if (iv.Size() != Aes::IV_SIZE) {
        SetError(error, std::string(action) + " needs a 16-byte IV, got " + std::to_string(iv.Size()));
        return std::nullopt;
    }
    // Only padded encryption takes any length; ciphertext is whole blocks in either padding mode.
    const bool wholeBlocksNeeded = !encrypt || padding == AesPadding::None;
    if (wholeBlocksNeeded && input.Size() % Aes::BLOCK_SIZE != 0) {
        SetError(error, std::string(action) + " input of " + std::to_string(input.Size()) +
                            " bytes is not a whole number of 16-byte blocks");
        return std::nullopt;
    }
    // Lengths are int in OpenSSL. The spare block keeps written + finalWritten, at most input +
    // 16, within int as well.
    if (input.Size() > static_cast<std::size_t>(INT_MAX) - Aes::BLOCK_SIZE) {
        SetError(error, std::string(action) + " input is too large");
        return std::nullopt;
    }

    std::unique_ptr<EVP_CIPHER_CTX, CipherContextDeleter> context(EVP_CIPHER_CTX_new());
    if (!context ||
        EVP_CipherInit_ex(context.get(), EVP_aes_256_cbc(), nullptr, key.Data(), iv.Data(), encrypt ? 1 : 0) != 1 ||
        EVP_CIPHER_CTX_set_padding(context.get(), padding == AesPadding::Pkcs7 ? 1 : 0) != 1) {
        SetError(error, TakeOpenSslError(std::string(action) + " could not start"));
        return std::nullopt;
    }

    // Room for a full block of padding: 20 bytes get a 36-byte buffer, Update writes 16, Final
    // writes 16, and the result is cut to 32.
    Bytes output(input.Size() + Aes::BLOCK_SIZE);
    int written = 0;
    if (EVP_CipherUpdate(context.get(), output.data(), &written, input.Data(), static_cast<int>(input.Size())) != 1) {
        SetError(error, TakeOpenSslError(std::string(action) + " failed"));
        return std::nullopt;
    }
    int finalWritten = 0;
    if (EVP_CipherFinal_ex(context.get(), output.data() + written, &finalWritten) != 1) {
        // For decryption this is the padding check, the only sign of a wrong key or damaged data.
        SetError(error, encrypt ? TakeOpenSslError("AES encryption failed")
                                : TakeOpenSslError("AES decryption failed: bad padding (wrong key or damaged data)"));
        return std::nullopt;
    }
    output.resize(static_cast<std::size_t>(written + finalWritten));
    return output;
}

}  // namespace

// The IV is not part of the result; the caller must keep it for decryption.
std::optional<Bytes> Aes::EncryptCbc(ByteView plaintext, ByteView key, ByteView iv, std::string* error,
                                     AesPadding padding) {
    return RunCbc(true, plaintext, key, iv, padding, error);
}

std::optional<Bytes> Aes::DecryptCbc(ByteView ciphertext, ByteView key, ByteView iv, std::string* error,
                                     AesPadding padding) {
    return RunCbc(false, ciphertext, key, iv, padding, error);
}

}  // namespace engine
