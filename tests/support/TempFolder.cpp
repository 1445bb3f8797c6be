#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/io/Files.h"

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

TempFolder::TempFolder() : base_(std::filesystem::temp_directory_path()) {
    std::string error;
    const auto made = engine::Files::CreateUniqueFolder(base_, "bibbles-test-" + TestName() + "-", &error);
    if (!made) throw std::runtime_error(error);
    path_ = *made;
}

TempFolder::~TempFolder() {
    if (!kept_) engine::Files::DeleteFolder(path_, base_);
}

}  // namespace testing_support
