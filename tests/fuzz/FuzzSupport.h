// Helpers shared by the fuzz targets in targets/.
//
//   extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
//       static const bool ready = fuzzing::QuietSetUp();
//       const std::string_view text = fuzzing::Text(data, size);
//       FUZZ_CHECK(Decode(Encode(text)) == text);
//       return 0;
//   }
//
// A failed FUZZ_CHECK aborts, which the fuzzer and the replay both report as a crash.
#pragma once

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/app/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/io/Files.h"
#include "engine/io/Preferences.h"
#include "sdk/core/SavedData.h"

#define FUZZ_CHECK(condition)                                                                      \
    do {                                                                                           \
        if (!(condition)) {                                                                        \
            std::fprintf(stderr, "fuzz check failed at %s:%d: %s\n", __FILE__, __LINE__, #condition); \
            std::abort();                                                                          \
        }                                                                                          \
    } while (false)

namespace fuzzing {

inline std::string_view Text(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

// The input cut at its first occurrences of `separator`, at most `parts` pieces (the
// last takes the rest).
inline std::vector<std::string_view> Split(std::string_view text, char separator, std::size_t parts) {
    std::vector<std::string_view> pieces;
    while (pieces.size() + 1 < parts) {
        const auto cut = text.find(separator);
        if (cut == std::string_view::npos) break;
        pieces.push_back(text.substr(0, cut));
        text.remove_prefix(cut + 1);
    }
    pieces.push_back(text);
    return pieces;
}

// The folder of this process's own that targets write into: made empty when first asked
// for, and removed with all it holds when the program ends, by the object that made it.
// Nothing runs at exit but this object's own destructor, which reads only its own
// members (an exit handler registered while a static is still being built outlives that
// static and would read freed memory), and it deletes nothing outside its base.
class ScratchFolder {
public:
    ScratchFolder() {
        // Memory-backed where there is such a folder: targets write a file per input.
        std::error_code ec;
        const std::filesystem::path shm = "/dev/shm";
        base_ = std::filesystem::is_directory(shm, ec) && ::access(shm.c_str(), W_OK) == 0
                    ? shm
                    : std::filesystem::temp_directory_path();
        path_ = base_ / ("bibbles-fuzz-" + std::to_string(::getpid()));
        RemoveOwn();
        std::filesystem::create_directories(path_);
    }
    ~ScratchFolder() { RemoveOwn(); }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::filesystem::path& Path() const { return path_; }

private:
    void RemoveOwn() const { engine::Files::DeleteFolder(path_, base_); }

    std::filesystem::path base_;
    std::filesystem::path path_;
};

inline const std::filesystem::path& Scratch() {
    static const ScratchFolder folder;
    return folder.Path();
}

// Log lines stay off stderr (millions of inputs each log their error), and a headless
// engine with a fixed frame time is ready.
inline bool QuietSetUp() {
    engine::Log::SetStderrEnabled(false);
    engine::EngineConfig config;
    config.fixedFrameTime = 1.0 / 60.0;
    engine::Engine::Instance().Initialize(config);
    return true;
}

// QuietSetUp, then the saved-data store of a first run in the scratch folder, loaded
// and with its first save written.
inline bool SavedDataSetUp() {
    QuietSetUp();
    engine::Application::SetDataPath(Scratch());
    engine::Preferences::Open(Scratch() / "preferences.json");
    Wrenfield::SavedData::Init();
    Wrenfield::SavedData::WaitForPendingSaves();
    return true;
}

}  // namespace fuzzing
