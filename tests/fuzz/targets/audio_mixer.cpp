// The audio mixer file (content): any text loads as a mixer or is refused, logged.
#include <fstream>

#include "engine/audio/AudioMixer.h"
#include "engine/resources/Resources.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool ready = [] {
        fuzzing::QuietSetUp();
        std::filesystem::create_directories(fuzzing::Scratch() / "assets");
        engine::Resources::SetRoot(fuzzing::Scratch() / "assets");
        return true;
    }();
    (void)ready;
    // The temporary stream truncates the old file and closes at the end of this statement, so the
    // input is written out before Load reads it.
    std::ofstream(fuzzing::Scratch() / "assets" / "mixer.json", std::ios::binary)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    // The name is the same for every input, so a mixer kept from an earlier one must not answer
    // this load.
    engine::Resources::Release("mixer");
    if (auto mixer = engine::AudioMixer::Load("mixer")) {
        float db = 0.0f;
        (void)mixer->GetFloat("MasterVolume", db);
        (void)mixer->FindMatchingGroups("");
    }
    return 0;
}
