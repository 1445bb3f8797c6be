// AudioListener: the ears of the scene (usually on the main camera), with the global
// listener volume and pause.
//
//   camera->AddComponent<AudioListener>();
//   AudioListener::SetVolume(0.0f);      // mutes everything (but sources that ignore it)
//   AudioListener::SetPause(true);       // pauses every source that does not ignore it
//
// 3D sources are attenuated by their distance from the listener enabled last (the world
// origin when there is none). Volume and pause go back to 1 and false at every
// Engine::Initialize.
#pragma once

#include "engine/core/Component.h"
#include "engine/math/Vector3.h"

namespace engine {

class AudioListener : public Behaviour {
public:
    ~AudioListener() override;

    static float Volume();
    static void SetVolume(float volume);  // 0..1
    static bool Pause();
    static void SetPause(bool paused);
    // The listener in use; nullptr when none is enabled.
    static AudioListener* Current();
    // Its position, or the origin.
    static Vector3 Position();

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class AudioSystem;
    static void ResetGlobals();
};

}  // namespace engine
