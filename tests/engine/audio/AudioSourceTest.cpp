/*
 * Plays sources through whole engine frames on a silent back end and compares what a game sees,
 * such as playing, scheduled and position, with the audio clock. A frame moves game time and that
 * clock together by 0.1 s, or 4800 samples, except the first frame, which takes no time; many
 * tests therefore run one frame before they play. Where the state of a source says too little,
 * tests look into the shared renderer for gain, pan and voice count, or move it by hand. Listener
 * volume, listener pause and the clock are global and go back to their defaults with an engine
 * reset.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSettings.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "tests/support/EngineFixture.h"

using namespace engine;

namespace {

// Headless: the null back end, 0.1 s frames, the audio clock at 48 kHz following game time.
class AudioSourceTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Null selects the silent null back end. It comes after the base set-up, so that the
        // engine is there to receive it.
        AudioSystem::SetBackend(nullptr);
    }

    AudioSource* MakeSource(const char* name = "Speaker") {
        auto* source = GameObject::Create(name)->AddComponent<AudioSource>();
        // Off, so that a source starts when the test says so and not when its object becomes
        // active.
        source->SetPlayOnAwake(false);
        return source;
    }

    // Game time of the current frame, rounded to the frame.
    static double Now() { return std::round(Time::TimeSinceStart() * 10.0) / 10.0; }
};

TEST_F(AudioSourceTest, DelayedClipPlaysFromItsDelayToItsEndInGameTime) {
    AudioSource* source = MakeSource();
    source->SetClip(AudioClip::Create("Two seconds", 2.0f));
    Frame();  // t = 0
    source->PlayDelayed(0.5f);

    std::vector<double> playing;
    // 40 frames reach 3.9 s, well past the end at 0.5 + 2.0 = 2.5 s, so a clip that failed to stop
    // would show.
    for (int i = 0; i < 40; ++i) {
        if (source->IsPlaying()) playing.push_back(Now());
        EXPECT_EQ(source->IsScheduled(), Now() < 0.5) << "at " << Now();
        Frame();
    }
    ASSERT_FALSE(playing.empty());
    EXPECT_DOUBLE_EQ(playing.front(), 0.5);
    EXPECT_DOUBLE_EQ(playing.back(), 2.4);
    EXPECT_EQ(playing.size(), 20u);  // 0.5, 0.6, ... 2.4: stopped at 2.5
    EXPECT_FALSE(source->IsPlayingOrScheduled());
}

TEST_F(AudioSourceTest, DelayAskedOnFirstUseLateInARunIsKept) {
    Reset(FRAME);  // a new run that has not touched audio yet
    Frames(30);    // 2.9 s
    AudioSource* source = MakeSource();
    source->SetClip(AudioClip::Create("Late", 1.0f));
    source->PlayDelayed(0.5f);
    // The audio clock is first used here, 2.9 s into the run, and has to read the game time and
    // not 0. Otherwise the delay would count from the wrong moment.
    EXPECT_DOUBLE_EQ(AudioSettings::DspTime(), 2.9);
    // The start is due at 2.9 + 0.5 = 3.4 s. Four frames reach 3.3 s, the fifth gets there.
    Frames(4);
    EXPECT_TRUE(source->IsScheduled());
    Frame();
    EXPECT_TRUE(source->IsPlaying());
}

TEST_F(AudioSourceTest, ScheduledSourceStartsOnTheSampleAsked) {
    AudioSource* source = MakeSource();
    // With the clip at the output rate and pitch 1, one clip sample passes per clock sample, so
    // the position can be compared exactly below.
    source->SetClip(AudioClip::Create("Tick", 1.0f, NullAudioBackend::DEFAULT_RATE));
    Frame();
    Frames(3);  // the clock at 0.3 s
    // 14400 + 12345 = 26745, on purpose not a multiple of the 4800 samples of a frame: the start
    // must not snap to a frame.
    const std::int64_t asked = AudioSettings::DspSample() + 12345;
    // The sample travels as seconds in a double, here 0.5571875, and has to come back as the same
    // whole number.
    source->PlayScheduled(static_cast<double>(asked) / AudioSettings::OutputSampleRate());
    EXPECT_EQ(source->ScheduledStartSample(), asked);
    EXPECT_TRUE(source->IsScheduled());

    Frames(3);  // 14400 samples later: it started 14400 - 12345 samples ago
    ASSERT_TRUE(source->IsPlaying());
    EXPECT_EQ(source->TimeSamples(), AudioSettings::DspSample() - asked);

    // A start that has come cannot be moved; one still to come can, to a sample of its own.
    source->SetScheduledStartTime(AudioSettings::DspTime() + 1.0);
    EXPECT_EQ(source->ScheduledStartSample(), asked);
    // Playing again gives the source a start that is still to come, which may then be moved.
    source->PlayScheduled(AudioSettings::DspTime() + 1.0);
    const std::int64_t later = AudioSettings::DspSample() + 777;
    source->SetScheduledStartTime(static_cast<double>(later) / AudioSettings::OutputSampleRate());
    EXPECT_EQ(source->ScheduledStartSample(), later);
    source->SetScheduledStartTime(0.0);  // the past: now
    EXPECT_EQ(source->ScheduledStartSample(), AudioSettings::DspSample());
    EXPECT_TRUE(source->IsPlaying());
}

TEST_F(AudioSourceTest, ScheduledEndStopsAPlayAndALoopOnTime) {
    for (bool loop : {false, true}) {
        AudioSource* source = MakeSource();
        // The long clip would outlast its scheduled end. The 0.3 s loop is in its fourth round
        // after 1.0 s, so the end has to cut it in the middle and not at a wrap.
        source->SetClip(AudioClip::Create("Long", loop ? 0.3f : 5.0f));
        source->SetLoop(loop);
        Frame();
        const double start = AudioSettings::DspTime() + 0.2;
        source->PlayScheduled(start);
        source->SetScheduledEndTime(start + 1.0);
        // Two frames reach the start, 0.2 s ahead. Nine more are 0.9 s into the play, and the
        // tenth lands on the end itself, where the source no longer plays.
        Frames(2);
        EXPECT_TRUE(source->IsPlaying()) << "loop " << loop;
        Frames(9);
        EXPECT_TRUE(source->IsPlaying()) << "loop " << loop << ", 0.9 s in";
        Frame();
        EXPECT_FALSE(source->IsPlaying()) << "loop " << loop << ", at the end";
        // Destroy takes effect at the end of a frame, so one more frame clears the source away
        // before the next round.
        Object::Destroy(&source->GetGameObject());
        Frame();
    }
}

TEST_F(AudioSourceTest, LoopKeepsPlayingPastItsLengthAndWraps) {
    AudioSource* source = MakeSource();
    // 0.25 s at 48000 Hz is 12000 samples, so 1.0 s of play is four whole rounds and the position
    // is back at 0.
    source->SetClip(AudioClip::Create("Loop", 0.25f, 48000));
    source->SetLoop(true);
    Frame();
    source->Play();
    Frames(10);  // 1.0 s: four whole loops
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_NEAR(source->Time(), 0.0f, 1e-3f);
    Frames(1);
    EXPECT_NEAR(source->Time(), 0.1f, 1e-3f);
}

TEST_F(AudioSourceTest, PitchChangesHowLongAClipSounds) {
    struct Case {
        float pitch;
        int framesPlaying;
    };
    // Frames needed are length / pitch / 0.1 s: 1.0 / 2 / 0.1 = 5, and 1.0 / 0.5 / 0.1 = 20.
    for (const Case c : {Case{1.0f, 10}, Case{2.0f, 5}, Case{0.5f, 20}}) {
        AudioSource* source = MakeSource();
        source->SetClip(AudioClip::Create("Second", 1.0f));
        source->SetPitch(c.pitch);
        Frame();
        source->Play();
        int frames = 0;
        // The limit of 100 keeps a clip that never ends from hanging the test.
        while (source->IsPlaying() && frames < 100) {
            Frame();
            ++frames;
        }
        EXPECT_EQ(frames, c.framesPlaying) << "pitch " << c.pitch;
        Object::Destroy(&source->GetGameObject());
    }
}

TEST_F(AudioSourceTest, PauseHoldsThePositionAndStopRewinds) {
    AudioSource* source = MakeSource();
    source->SetClip(AudioClip::Create("Song", 3.0f, 48000));
    Frame();
    source->Play();
    Frames(5);
    const float at = source->Time();
    EXPECT_NEAR(at, 0.5f, 1e-3f);

    source->Pause();
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_TRUE(source->IsPaused());
    // A whole second passes on the clock while the position has to stay at 0.5 s.
    Frames(10);
    EXPECT_FLOAT_EQ(source->Time(), at);

    source->UnPause();
    EXPECT_TRUE(source->IsPlaying());
    Frames(2);
    // 0.5 s before the pause and 0.2 s after it; the second in between does not count.
    EXPECT_NEAR(source->Time(), 0.7f, 1e-3f);

    source->Stop();
    EXPECT_FALSE(source->IsPlayingOrScheduled());
    EXPECT_FLOAT_EQ(source->Time(), 0.0f);
}

TEST_F(AudioSourceTest, PlayPositionSetBeforePlayIsWhereItStartsAndIsClamped) {
    AudioSource* source = MakeSource();
    source->SetClip(AudioClip::Create("Song", 2.0f, 48000));
    Frame();
    // No voice exists yet, so the source has to keep the position until Play makes one.
    source->SetTime(1.5f);
    source->Play();
    // 1.5 + 0.4 = 1.9 s. One more frame reaches 2.0 s, the length of the clip, and the play is
    // over.
    Frames(4);
    EXPECT_NEAR(source->Time(), 1.9f, 1e-3f);
    Frames(1);
    EXPECT_FALSE(source->IsPlaying());

    // Ended within a frame, not yet tidied away: the position is for the next play.
    source->SetTime(1.5f);
    source->Play();
    // Moves the renderer alone by 1.0 s. The voice had 0.5 s left, so it is finished, but no
    // engine frame has run in which the source could notice.
    AudioSystem::Renderer().Advance(48000);
    source->SetTime(0.5f);
    source->Play();
    EXPECT_NEAR(source->Time(), 0.5f, 1e-3f);
    source->Stop();

    LogCapture capture(LogCapture::Quiet);
    source->SetTime(7.0f);
    EXPECT_TRUE(capture.ContainsFragment(LogType::Warning, "outside the clip"));
    // Too late a time is cut to the last sample, 95999, and not to the length, which would already
    // lie behind the clip.
    EXPECT_EQ(source->TimeSamples(), 2 * 48000 - 1);
    source->SetTime(-1.0f);
    EXPECT_EQ(source->TimeSamples(), 0);
}

TEST_F(AudioSourceTest, OneShotsPlayOnTopWithTheirVolumeScaleAndStopWithTheSource) {
    AudioSource* source = MakeSource();
    source->SetVolume(0.5f);
    source->SetClip(AudioClip::Create("Bed", 5.0f));
    Frame();
    source->PlayOneShot(AudioClip::Create("Pop", 1.0f), 1.5f);
    // The shot alone makes the source count as playing, though its own clip has not been started.
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_FALSE(source->IsVirtual());
    EXPECT_FLOAT_EQ(source->Volume(), 0.5f);  // the scale is the shot's, not the source's

    const auto voices = AudioSystem::Renderer().Voices();
    ASSERT_EQ(voices.size(), 1u);
    // Source volume times shot scale: 0.5 x 1.5 = 0.75. A scale above 1 is allowed to raise the
    // shot.
    EXPECT_FLOAT_EQ(voices[0].gain, 0.75f);

    source->Play();  // the own clip joins; the shot goes on
    Frames(5);
    EXPECT_EQ(AudioSystem::RealVoiceCount(), 2);
    Frames(6);  // the shot ended after 1 s, the own clip plays
    EXPECT_EQ(AudioSystem::RealVoiceCount(), 1);

    source->PlayOneShot(AudioClip::Create("Pop", 1.0f));
    source->Stop();
    EXPECT_FALSE(source->IsPlaying());
    // Both voices are gone at once, without a frame in between.
    EXPECT_EQ(AudioSystem::Renderer().VoiceCount(), 0u);

    LogCapture capture(LogCapture::Quiet);
    source->PlayOneShot(nullptr);
    EXPECT_TRUE(capture.ContainsFragment(LogType::Warning, "no clip"));
}

TEST_F(AudioSourceTest, SilentSourcesKeepTimeAsVirtualVoices) {
    auto mixer = AudioMixer::Create("Game");
    auto sfx = mixer->AddGroup("SFX");
    // Lets the volume of the group be set by this name on the mixer, in decibels, as the last case
    // below does.
    ASSERT_TRUE(mixer->ExposeVolume("SFXVolume", "SFX"));

    AudioSource* source = MakeSource();
    source->SetClip(AudioClip::Create("Hum", 4.0f, 48000));
    source->SetOutputAudioMixerGroup(sfx);
    Frame();
    source->Play();
    EXPECT_FALSE(source->IsVirtual());

    // Each case has a way to silence the source and one to undo it. The source and mixer are
    // passed in, so lambdas without captures fit these plain function pointers.
    struct Case {
        const char* what;
        void (*silence)(AudioSource&, AudioMixer&);
        void (*restore)(AudioSource&, AudioMixer&);
    };
    const Case cases[] = {
        {"volume 0", [](AudioSource& s, AudioMixer&) { s.SetVolume(0.0f); },
         [](AudioSource& s, AudioMixer&) { s.SetVolume(1.0f); }},
        {"mute", [](AudioSource& s, AudioMixer&) { s.SetMute(true); },
         [](AudioSource& s, AudioMixer&) { s.SetMute(false); }},
        {"SFXVolume -80 dB", [](AudioSource&, AudioMixer& m) { m.SetFloat("SFXVolume", -80.0f); },
         [](AudioSource&, AudioMixer& m) { m.SetFloat("SFXVolume", 0.0f); }},
    };
    for (const Case& c : cases) {
        c.silence(*source, *mixer);
        // The choice between real and virtual is looked at after a frame, both when silenced and
        // when restored.
        Frame();
        EXPECT_TRUE(source->IsPlaying()) << c.what;
        EXPECT_TRUE(source->IsVirtual()) << c.what;
        const float before = source->Time();
        Frames(2);
        // Two frames of 0.1 s have to show in the position, so that a restored source goes on
        // where it would have been and not where it fell silent.
        EXPECT_NEAR(source->Time() - before, 0.2f, 1e-3f) << c.what << ": time still passes";
        c.restore(*source, *mixer);
        Frame();
        EXPECT_FALSE(source->IsVirtual()) << c.what;
    }
}

TEST_F(AudioSourceTest, ListenerVolumeSilencesTheOutputButNoSourceGoesVirtual) {
    AudioSource* music = MakeSource("Music");
    AudioSource* ad = MakeSource("Ad");
    for (AudioSource* s : {music, ad}) s->SetClip(AudioClip::Create("Tune", 2.0f, 48000));
    ad->SetIgnoreListenerVolume(true);
    Frame();
    music->Play();

    // The peak of the next few milliseconds of output, rendered by hand.
    const auto peak = [] {
        // 480 stereo frames, 10 ms at 48 kHz. Each call also moves the renderer on by that much.
        std::vector<float> out(2 * 480);
        AudioSystem::Renderer().Render(out.data(), 480);
        float p = 0.0f;
        for (float x : out) p = std::max(p, std::abs(x));
        return p;
    };
    EXPECT_GT(peak(), 0.1f);
    AudioListener::SetVolume(0.0f);  // as while an ad shows
    // No frame runs after the volume change, so it has to be heard in the very next block.
    EXPECT_EQ(peak(), 0.0f);
    EXPECT_TRUE(music->IsPlaying());
    // The volume of the listener is not part of what makes a source virtual, unlike its own volume
    // or that of its group.
    EXPECT_FALSE(music->IsVirtual());

    // With the music stopped, sound in the next block can come from the ad alone.
    music->Stop();
    ad->Play();
    EXPECT_GT(peak(), 0.1f);
    AudioListener::SetVolume(1.0f);
}

TEST_F(AudioSourceTest, ListenerVolumeAndPauseAreGlobalAndResetWithTheEngine) {
    AudioListener::SetVolume(0.0f);
    // Set before the source exists, so the play below begins under the pause.
    AudioListener::SetPause(true);
    EXPECT_FLOAT_EQ(AudioListener::Volume(), 0.0f);

    AudioSource* source = MakeSource();
    source->SetClip(AudioClip::Create("Tune", 2.0f));
    Frame();
    source->Play();
    EXPECT_FALSE(source->IsPlaying());  // held by the listener's pause
    // The exemption also works on a play that has already been started and is being held.
    source->SetIgnoreListenerPause(true);
    EXPECT_TRUE(source->IsPlaying());

    // Too high a volume is cut to 1, and NaN becomes silence, so that a bad number never reaches
    // the output.
    AudioListener::SetVolume(7.0f);
    EXPECT_FLOAT_EQ(AudioListener::Volume(), 1.0f);
    AudioListener::SetVolume(std::nanf(""));
    EXPECT_FLOAT_EQ(AudioListener::Volume(), 0.0f);

    Reset(FRAME);
    EXPECT_FLOAT_EQ(AudioListener::Volume(), 1.0f);
    EXPECT_FALSE(AudioListener::Pause());
}

TEST_F(AudioSourceTest, SpatialBlendAttenuatesByDistanceFromTheListener) {
    GameObject* ears = GameObject::Create("Camera");
    ears->AddComponent<AudioListener>();
    ears->GetTransform().SetPosition({0.0f, 0.0f, -10.0f});

    AudioSource* source = MakeSource();
    source->SetClip(AudioClip::Create("Drip", 3.0f));
    source->SetMinDistance(1.0f);
    source->SetMaxDistance(20.0f);
    source->GetTransform().SetPosition({0.0f, 0.0f, -5.0f});  // 5 units away
    Frame();
    source->Play();

    // A frame brings the gain up to date after the settings change. With no voice or several, -1
    // comes back, which matches none of the expected gains.
    const auto gain = [&] {
        Frame();
        const auto voices = AudioSystem::Renderer().Voices();
        return voices.size() == 1 ? voices[0].gain : -1.0f;
    };
    struct Case {
        float blend;
        AudioRolloffMode mode;
        float expected;
    };
    // At 5 units, with limits 1 and 20, the logarithmic gain is 1 / 5 = 0.2 and the linear one 1 -
    // (5 - 1) / (20 - 1), about 0.79. The blend mixes with the 2D gain of 1: 0.5 x 1 + 0.5 x 0.2 =
    // 0.6.
    const Case cases[] = {
        {0.0f, AudioRolloffMode::Logarithmic, 1.0f},         // plain 2D
        {1.0f, AudioRolloffMode::Logarithmic, 0.2f},         // min / distance
        {0.5f, AudioRolloffMode::Logarithmic, 0.6f},         // halfway between
        {1.0f, AudioRolloffMode::Linear, 1.0f - 4.0f / 19.0f},
    };
    for (const Case& c : cases) {
        source->SetSpatialBlend(c.blend);
        source->SetRolloffMode(c.mode);
        EXPECT_NEAR(gain(), c.expected, 1e-4f) << "blend " << c.blend;
    }

    source->SetRolloffMode(AudioRolloffMode::Linear);
    // From z = -10 to z = 30 is 40 units, twice the maximum. The voice stays in the list with gain
    // 0, so the source is virtual and not stopped.
    source->GetTransform().SetPosition({0.0f, 0.0f, 30.0f});  // beyond the maximum distance
    EXPECT_FLOAT_EQ(gain(), 0.0f);
    EXPECT_TRUE(source->IsVirtual());
}

TEST_F(AudioSourceTest, SpatialSourcesArePannedByTheirSideOfTheListener) {
    GameObject::Create("Camera")->AddComponent<AudioListener>();
    AudioSource* source = MakeSource();
    source->SetClip(AudioClip::Create("Chirp", 3.0f, 48000));
    Frame();
    source->Play();

    struct Case {
        Vector3 position;
        float blend;
        float pan;
    };
    // The pan is the sideways offset over the distance, times the blend: 3 units right and 4 ahead
    // give 3 / 5 = 0.6. A source right on the listener has no side and must give 0, not a division
    // by zero.
    const Case cases[] = {
        {{-3, 0, 0}, 1.0f, -1.0f}, {{3, 0, 4}, 1.0f, 0.6f}, {{0, 0, 5}, 1.0f, 0.0f},
        {{3, 0, 0}, 0.5f, 0.5f},   {{3, 0, 0}, 0.0f, 0.0f}, {{0, 0, 0}, 1.0f, 0.0f},
    };
    for (const Case& c : cases) {
        source->GetTransform().SetPosition(c.position);
        source->SetSpatialBlend(c.blend);
        // No frame runs between the move and this look, so the pan has to be current whenever the
        // voices are read.
        ASSERT_EQ(AudioSystem::Renderer().Voices().size(), 1u);
        EXPECT_NEAR(AudioSystem::Renderer().Voices()[0].pan, c.pan, 1e-5f) << c.position.x << " " << c.blend;
    }

    // Hard left: only the left channel sounds.
    source->GetTransform().SetPosition({-3, 0, 0});
    source->SetSpatialBlend(1.0f);
    // Within the minimum distance the gain stays 1, so what is missing on the right is due to the
    // pan.
    source->SetMinDistance(5.0f);  // no distance loss at 3 units
    std::vector<float> out(2 * 480);
    AudioSystem::Renderer().Render(out.data(), 480);
    float left = 0.0f, right = 0.0f;
    for (int i = 0; i < 480; ++i) {
        // Samples are interleaved, left on even places and right on odd ones.
        left = std::max(left, std::abs(out[2 * i]));
        right = std::max(right, std::abs(out[2 * i + 1]));
    }
    EXPECT_GT(left, 0.3f);
    EXPECT_LT(right, 1e-6f);
}

TEST_F(AudioSourceTest, LoudestVoicesByPriorityAreMixedTheRestAreVirtual) {
    std::vector<AudioSource*> sources;
    // Two more sources than can be mixed, each a little louder than the one before, so which ones
    // lose is known: the two quietest among those of equal priority.
    for (int i = 0; i < AudioSystem::MAX_REAL_VOICES + 2; ++i) {
        AudioSource* s = MakeSource();
        s->SetClip(AudioClip::Create("Crowd", 5.0f));
        s->SetVolume(0.5f + 0.01f * static_cast<float>(i));
        sources.push_back(s);
    }
    // A lower number is more important. Without this, sources 0 and 1 would go virtual; with it, 1
    // and 2 do.
    sources[0]->SetPriority(0);  // quietest, but the most important
    Frame();
    for (AudioSource* s : sources) s->Play();
    Frame();
    EXPECT_EQ(AudioSystem::RealVoiceCount(), AudioSystem::MAX_REAL_VOICES);
    EXPECT_EQ(AudioSystem::VirtualVoiceCount(), 2);
    EXPECT_FALSE(sources[0]->IsVirtual());
    EXPECT_TRUE(sources[1]->IsVirtual());
    EXPECT_TRUE(sources[2]->IsVirtual());
    EXPECT_FALSE(sources.back()->IsVirtual());
}

TEST_F(AudioSourceTest, DisabledSourcesRefuseToPlayAndDisablingStops) {
    AudioSource* source = MakeSource();
    source->SetClip(AudioClip::Create("Tune", 2.0f));
    Frame();
    source->Play();
    source->GetGameObject().SetActive(false);
    // Turning the object off stops the voice at once, with no frame needed.
    EXPECT_FALSE(source->IsPlayingOrScheduled());

    LogCapture capture(LogCapture::Quiet);
    source->Play();
    EXPECT_FALSE(source->IsPlayingOrScheduled());
    EXPECT_TRUE(capture.ContainsFragment(LogType::Warning, "disabled"));

    // Has to be set before the object is turned on, since that is the moment it is looked at.
    source->SetPlayOnAwake(true);
    source->GetGameObject().SetActive(true);  // plays its clip again
    EXPECT_TRUE(source->IsPlaying());

    source->SetClip(nullptr);  // a new clip stops the old one
    EXPECT_FALSE(source->IsPlaying());
    source->Play();
    EXPECT_TRUE(capture.ContainsFragment(LogType::Warning, "no clip"));
}

TEST_F(AudioSourceTest, AudioClockFollowsUnscaledTimeSampleExactly) {
    Time::SetTimeScale(0.25f);
    // The first of the 11 frames takes no time, the others 0.1 s each: 48000 samples. Scaled game
    // time has moved by just 0.25 s, so a clock that followed it would stand at 12000.
    Frames(11);  // unscaled 1.0 s
    EXPECT_EQ(AudioSettings::DspSample(), NullAudioBackend::DEFAULT_RATE);
    EXPECT_DOUBLE_EQ(AudioSettings::DspTime(), 1.0);
    Time::SetTimeScale(1.0f);

    Reset(FRAME);
    EXPECT_EQ(AudioSettings::DspSample(), 0);
}

TEST_F(AudioSourceTest, ClipAtPointPlaysInThreeDimensionsAndCleansUp) {
    // No source is needed beforehand: the call makes its own object at that position and plays at
    // once.
    AudioSource* source = AudioSource::PlayClipAtPoint(AudioClip::Create("Thud", 0.3f), {1.0f, 2.0f, 3.0f});
    ASSERT_NE(source, nullptr);
    EXPECT_FLOAT_EQ(source->SpatialBlend(), 1.0f);
    EXPECT_TRUE(source->IsPlaying());
    // The first frame takes no time, so 0.5 s pass, enough for the 0.3 s clip to end and its
    // object to be removed.
    Frames(6);
    EXPECT_EQ(GameObject::Find("One shot audio"), nullptr);
}

}  // namespace
