#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/ScenarioVerbs.h"

// How a script writes an object's name: slashes make a path from a root, "\/" is a slash
// inside a name (the console's "Button-A/B") and "\\" a backslash.
TEST(ObjectNameTest, SlashesSplitAPathUnlessEscaped) {
    using Parts = std::vector<std::string>;
    struct Case {
        const char* written;
        Parts parts;
    };
    const Case cases[] = {
        {"PlayButton", {"PlayButton"}},
        {"Play Button", {"Play Button"}},
        {"RoomItems/Timer", {"RoomItems", "Timer"}},
        {R"(Button-A\/B)", {"Button-A/B"}},
        {R"(Console/Button-A\/B)", {"Console", "Button-A/B"}},
        {R"(Back\\slash)", {R"(Back\slash)"}},
        {R"(Back\\/Timer)", {R"(Back\)", "Timer"}},
        {R"(Plain\n)", {R"(Plain\n)"}},
        {"", {}},
        {"A//B", {}},
        {"/A", {}},
        {"A/", {}},
    };
    for (const Case& c : cases) EXPECT_EQ(app::ScenarioVerbs::NameParts(c.written), c.parts) << c.written;
}
