#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSettings.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/sdl/SdlAudioBackend.h"
#include "engine/core/GameObject.h"
#include "tests/support/EngineFixture.h"

using namespace engine;

namespace {

class SdlAudioBackendTest : public testing_support::EngineTest {
protected:
    void TearDown() override {
        AudioSystem::SetBackend(nullptr);
        EngineTest::TearDown();
    }
};

// SDL's dummy driver takes samples on its own thread like a device, and sounds nothing.
TEST_F(SdlAudioBackendTest, DeviceBackEndSwapsInAndOutUnderPlayingSources) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    auto backend = CreateSdlAudioBackend();
    ASSERT_NE(backend, nullptr);
    const int rate = backend->SampleRate();
    AudioSystem::SetBackend(std::move(backend));
    EXPECT_STREQ(AudioSystem::Backend().Name(), "sdl");
    EXPECT_EQ(AudioSettings::OutputSampleRate(), rate);

    auto* source = GameObject::Create("Speaker")->AddComponent<AudioSource>();
    source->SetClip(AudioClip::Create("Long", 60.0f));
    source->Play();
    EXPECT_TRUE(source->IsPlaying());
    Frames(3);
    EXPECT_TRUE(source->IsPlaying());

    // Voices of one renderer mean nothing to the next: the source is stopped, not broken.
    AudioSystem::SetBackend(nullptr);
    EXPECT_STREQ(AudioSystem::Backend().Name(), "null");
    EXPECT_FALSE(source->IsPlaying());
    source->Play();
    EXPECT_TRUE(source->IsPlaying());
    unsetenv("SDL_AUDIODRIVER");
}

}  // namespace
