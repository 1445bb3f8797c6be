#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <atomic>
#include <random>
#include <system_error>
#include <unistd.h>

namespace testing_support {

namespace {

// The running test's name, so a folder left behind names the test that made it.
std::string TestName() {
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    if (test == nullptr) return "outside-a-test";
    std::string name = std::string(test->test_suite_name()) + "." + test->name();
    for (char& c : name) {
        if (c == '/' || c == '\\') c = '_';
    }
    // A file name has room for 255 bytes.
    return name.substr(0, 120);
}

}  // namespace

TempFolder::TempFolder() {
    static std::atomic<int> counter{0};
    std::random_device rd;
    const auto base = std::filesystem::temp_directory_path();
    const std::string prefix = "bibbles-test-" + TestName() + "-" + std::to_string(::getpid()) + "-";
    for (;;) {
        auto candidate = base / (prefix + std::to_string(counter++) + "-" + std::to_string(rd() % 100000));
        std::error_code ec;
        if (std::filesystem::create_directory(candidate, ec)) {
            path_ = candidate;
            return;
        }
    }
}

TempFolder::~TempFolder() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

}  // namespace testing_support
