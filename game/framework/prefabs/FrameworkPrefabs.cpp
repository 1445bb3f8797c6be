/*
 * Registers the framework's prefabs by calling each mechanism's own registration.
 */
#include "game/framework/prefabs/FrameworkPrefabs.h"

void RegisterFrameworkPrefabs() {
    RegisterAudioPrefabs();
    RegisterPopupPrefabs();
    RegisterButtonPrefabs();
    RegisterCoinPrefabs();
    RegisterHintPrefabs();
}
