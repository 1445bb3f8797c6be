// The --script file: any text loads or is refused naming its line, and the commands of
// the first frames run through the input verbs (taps, drags, holds, keys, text).
#include "engine/core/ScriptPlayer.h"
#include "engine/input/InputScript.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool ready = [] {
        fuzzing::QuietSetUp();
        engine::InputScript::RegisterVerbs();
        return true;
    }();
    (void)ready;
    engine::ScriptPlayer& player = engine::ScriptPlayer::Instance();
    std::string error;
    if (!player.LoadText(fuzzing::Text(data, size), &error)) {
        FUZZ_CHECK(!error.empty());
        return 0;
    }
    engine::Engine::Instance().RunFrames(30);
    engine::InputScript::Clear();
    player.LoadText("");
    return 0;
}
