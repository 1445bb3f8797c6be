// Base64 and hex: decoding any text fails cleanly or gives bytes that encode back to
// text of the same form, and any bytes encode to text that decodes to them.
#include "engine/crypto/Base64.h"
#include "engine/crypto/Hex.h"
#include "engine/text/Invariant.h"
#include "tests/fuzz/FuzzSupport.h"

using engine::Base64;
using engine::Hex;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text = fuzzing::Text(data, size);
    const engine::Bytes bytes(data, data + size);

    FUZZ_CHECK(Base64::Decode(Base64::Encode(bytes)) == bytes);
    FUZZ_CHECK(Hex::Decode(Hex::Encode(bytes)) == bytes);

    std::string error;
    if (auto decoded = Base64::Decode(text, &error)) {
        FUZZ_CHECK(Base64::Encode(*decoded).size() == text.size());  // nothing skipped or added
    } else {
        FUZZ_CHECK(!error.empty());
    }
    if (auto decoded = Hex::Decode(text, &error)) {
        FUZZ_CHECK(Hex::Encode(*decoded) == engine::text::ToLowerInvariant(text));
    } else {
        FUZZ_CHECK(!error.empty());
    }
    return 0;
}
