// The main of every test program. Before any test runs the program gives itself a home of
// its own (HOME and the XDG folders in a fresh folder under the temporary folder), whoever
// starts it and however: no test reads or overwrites the saved game, settings or logs of
// the person running it, nor the folders of another test program running at the same time.
// The folder goes when every test passed; after a failure it stays for a look (its place
// is printed).
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/io/Files.h"

namespace {

namespace fs = std::filesystem;

std::string ProgramName(const char* argv0) {
    std::string name = argv0 ? fs::path(argv0).filename().string() : std::string();
    return name.empty() ? std::string("test") : name.substr(0, 80);
}

}  // namespace

int main(int argc, char** argv) {
    const fs::path base = fs::temp_directory_path();
    std::string error;
    const auto home = engine::Files::CreateUniqueFolder(
        base, "bibbles-test-home-" + ProgramName(argc > 0 ? argv[0] : nullptr) + "-" + std::to_string(::getpid()) + "-",
        &error);
    if (!home) {
        std::fprintf(stderr, "the test program cannot make a home of its own: %s\n", error.c_str());
        return 1;
    }
    const std::string text = home->string();
    ::setenv("HOME", text.c_str(), 1);
    ::setenv("XDG_DATA_HOME", (text + "/.local/share").c_str(), 1);
    ::setenv("XDG_CONFIG_HOME", (text + "/.config").c_str(), 1);
    ::setenv("XDG_CACHE_HOME", (text + "/.cache").c_str(), 1);
    ::setenv("XDG_STATE_HOME", (text + "/.local/state").c_str(), 1);
    ::setenv("BIBBLES_TEST_HOME", text.c_str(), 1);

    ::testing::InitGoogleTest(&argc, argv);
    const int code = RUN_ALL_TESTS();
    if (code == 0) {
        engine::Files::DeleteFolder(*home, base);
    } else {
        std::fprintf(stderr, "the test program's home is kept in %s\n", text.c_str());
    }
    return code;
}
