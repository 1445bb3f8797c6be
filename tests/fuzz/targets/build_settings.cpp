// The build settings file and the command line that names it: any text loads as
// settings or is refused, and loaded settings can be read.
#include "engine/app/BuildSettings.h"
#include "tests/fuzz/FuzzSupport.h"

using engine::BuildSettings;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool ready = fuzzing::QuietSetUp();
    (void)ready;
    const std::string_view text = fuzzing::Text(data, size);
    if (BuildSettings::LoadText(text)) {
        for (const auto& [key, value] : BuildSettings::All()) FUZZ_CHECK(BuildSettings::Get(key) == value);
    }

    // The same bytes as a command line: words split at NUL.
    std::vector<std::string> words{"bibbles"};
    for (std::string_view word : fuzzing::Split(text, '\0', 64)) words.emplace_back(word);
    std::vector<const char*> argv;
    for (const auto& word : words) argv.push_back(word.c_str());
    (void)BuildSettings::LoadFromCommandLine(static_cast<int>(argv.size()), argv.data());
    BuildSettings::Clear();
    return 0;
}
