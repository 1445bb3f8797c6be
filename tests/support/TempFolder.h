// A fresh folder under the system temporary folder, removed with the object (unless kept).
//
//   TempFolder dir;
//   auto file = dir.Path() / "saved_data.json";
#pragma once

#include <filesystem>
#include <string>

namespace testing_support {

class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& Path() const { return path_; }
    std::string operator/(const std::string& name) const { return (path_ / name).string(); }
    // Leaves the folder in place when the object goes, for a look after a failure.
    void Keep() { kept_ = true; }

private:
    std::filesystem::path base_;
    std::filesystem::path path_;
    bool kept_ = false;
};

}  // namespace testing_support
