// The JSON escaping of the saved-data text, checked against nlohmann's own escaping for
// every length around the sixteen-byte blocks and every position of a special byte, and
// at the very end of readable memory.
#include <gtest/gtest.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstring>
#include <nlohmann/json.hpp>
#include <string>

#include "sdk/core/Utf8Text.h"

namespace {

using Wrenfield::utf8::AppendJsonEscaped;

// If the call replaced the text instead of appending to it, substr(1) would cut the first real
// character, or throw std::out_of_range when nothing was left.
std::string Escaped(std::string_view text) {
    std::string out = "[";  // something before: appending must keep it
    AppendJsonEscaped(out, text);
    return out.substr(1);
}

// dump() puts the text in quotes, so the escaped part starts at 1 and is two shorter. It throws on
// invalid UTF-8, which is why broken bytes are compared with hand-written results instead.
std::string Reference(const std::string& text) {
    const std::string quoted = nlohmann::json(text).dump();
    return quoted.substr(1, quoted.size() - 2);
}

TEST(JsonEscape, MatchesTheJsonLibraryAtEveryLengthAndPosition) {
    const std::string specials[] = {"\"", "\\", "\n", "\t", "\x01", "\x1f", "\x7f", "\xC3\xA9", "\xF0\x9F\x90\xA3"};
    for (std::size_t length = 0; length <= 40; ++length) {
        const std::string plain(length, 'x');
        ASSERT_EQ(Escaped(plain), plain);
        for (const std::string& special : specials) {
            for (std::size_t at = 0; at <= length; ++at) {
                // With at = 15 the two bytes of the accented letter fall on either side of the
                // first sixteen-byte boundary.
                const std::string text = plain.substr(0, at) + special + plain.substr(at);
                ASSERT_EQ(Escaped(text), Reference(text)) << "length " << length << ", at " << at;
            }
        }
    }
}

TEST(JsonEscape, BrokenBytesBecomeReplacementCharacters) {
    // The literals are split because a hex escape takes in every hex digit after it, and 'b' is
    // one.
    EXPECT_EQ(Escaped("a\xFF" "b\xC3"), "a\xEF\xBF\xBD" "b\xEF\xBF\xBD");
    EXPECT_EQ(Escaped(std::string(20, 'y') + "\x80"), std::string(20, 'y') + "\xEF\xBF\xBD");
}

TEST(JsonEscape, TextEndingAtTheLastReadableByteIsNotReadPast) {
    const auto page = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
    void* memory = ::mmap(nullptr, 2 * page, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    ASSERT_NE(memory, MAP_FAILED);
    // The second page loses its access rights, so reading even one byte from here on ends the
    // process.
    char* const guard = static_cast<char*>(memory) + page;
    ASSERT_EQ(::mprotect(guard, page, PROT_NONE), 0);
    for (std::size_t length = 1; length <= 33; ++length) {
        char* text = guard - length;
        std::memset(text, 'z', length);
        // Length 33 puts the quote at index 16, just past the first block.
        text[length / 2] = '"';
        const std::string copy(text, length);
        EXPECT_EQ(Escaped(std::string_view(text, length)), Reference(copy)) << "length " << length;
    }
    ::munmap(memory, 2 * page);
}

}  // namespace
