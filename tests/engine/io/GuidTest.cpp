/*
 * Guid values are generated, printed and parsed here, and the three are tied together by round
 * trips through the text form. Parse accepts several spellings but ToString prints just one, lower
 * case with hyphens, so the tests compare printed text to show that different inputs gave the same
 * value.
 */
#include <gtest/gtest.h>

#include <unordered_set>

#include "engine/io/Guid.h"

using engine::Guid;

TEST(Guid, NewGuidIsVersion4AndUnique) {
    std::unordered_set<Guid> seen;
    for (int i = 0; i < 1000; ++i) {
        const Guid guid = Guid::NewGuid();
        const std::string text = guid.ToString();
        ASSERT_EQ(text.size(), 36u);
        // Index 14 opens the third group and holds the version digit. Index 19 opens the fourth,
        // where the top two bits are fixed to 10, leaving 8, 9, a or b.
        EXPECT_EQ(text[14], '4') << text;
        EXPECT_NE(std::string("89ab").find(text[19]), std::string::npos) << text;
        EXPECT_EQ(text.find_first_not_of("0123456789abcdef-"), std::string::npos) << text;
        EXPECT_FALSE(guid.IsEmpty());
        EXPECT_TRUE(seen.insert(guid).second) << text;
    }
}

TEST(Guid, ParseAcceptsCommonFormsAndRoundTrips) {
    const std::string canonical = "3f2b8c1e-9d4a-4c6b-8e21-0a7f5d9c3b14";
    for (const char* text : {"3f2b8c1e-9d4a-4c6b-8e21-0a7f5d9c3b14", "3F2B8C1E-9D4A-4C6B-8E21-0A7F5D9C3B14",
                             "{3f2b8c1e-9d4a-4c6b-8e21-0a7f5d9c3b14}", "3f2b8c1e9d4a4c6b8e210a7f5d9c3b14"}) {
        auto guid = Guid::Parse(text);
        ASSERT_TRUE(guid) << text;
        EXPECT_EQ(guid->ToString(), canonical) << text;
    }
    // Bytes follow the order of the printed text, so the leading "3f" is byte 0.
    EXPECT_EQ(Guid::Parse(canonical)->Bytes()[0], 0x3f);

    const Guid fresh = Guid::NewGuid();
    EXPECT_EQ(Guid::Parse(fresh.ToString()), fresh);
    EXPECT_EQ(Guid::Empty().ToString(), "00000000-0000-0000-0000-000000000000");
    EXPECT_TRUE(Guid::Parse("00000000-0000-0000-0000-000000000000")->IsEmpty());
    EXPECT_EQ(Guid(), Guid::Empty());
}

TEST(Guid, ParseRejectsMalformedText) {
    // In order: empty, a digit short, a digit long, a hyphen one place late, a non-hex letter, an
    // unclosed brace, and a plus in place of a hyphen.
    for (const char* bad : {"", "3f2b8c1e-9d4a-4c6b-8e21-0a7f5d9c3b1", "3f2b8c1e-9d4a-4c6b-8e21-0a7f5d9c3b145",
                            "3f2b8c1e9-d4a-4c6b-8e21-0a7f5d9c3b14", "3f2b8c1e-9d4a-4c6b-8e21-0a7f5d9c3b1g",
                            "{3f2b8c1e-9d4a-4c6b-8e21-0a7f5d9c3b14", "3f2b8c1e-9d4a-4c6b-8e21+0a7f5d9c3b14"}) {
        std::string error;
        EXPECT_FALSE(Guid::Parse(bad, &error)) << bad;
        EXPECT_FALSE(error.empty()) << bad;
    }
}
