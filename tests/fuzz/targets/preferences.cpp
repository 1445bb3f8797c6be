// The preferences file: any content loads as a store or is set aside, and what loads
// saves and loads again to the same values.
#include <fstream>

#include "engine/io/Files.h"
#include "engine/io/Preferences.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool ready = fuzzing::QuietSetUp();
    (void)ready;
    const auto folder = fuzzing::Scratch() / "prefs";
    engine::Files::DeleteFolder(folder, fuzzing::Scratch());
    std::filesystem::create_directories(folder);
    const auto file = folder / "preferences.json";
    std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));

    engine::PreferenceStore store(file);
    if (!store.SetAsidePath().empty()) FUZZ_CHECK(store.Count() == 0);
    if (store.Count() == 0) return 0;
    store.SetString("fuzz.extra", "1");
    FUZZ_CHECK(store.Save());
    engine::PreferenceStore again(file);
    FUZZ_CHECK(again.Count() == store.Count() && again.SetAsidePath().empty());
    (void)again.GetInt("fuzz.extra");
    (void)again.GetFloat("fuzz.extra");
    return 0;
}
