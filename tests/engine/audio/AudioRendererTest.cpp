/*
 * Checks the mixing of voices and the generated tones sample by sample, with no engine or device
 * around them. A test makes a renderer, starts voices on it and then moves its sample clock,
 * either with Render, which also fills a buffer, or with Advance, which does not. The outcome is
 * judged by where the buffer sounds, how high it peaks and how far a voice's position moved. One
 * second is 8000 frames here, and the expected numbers build on that.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioRenderer.h"

using namespace engine;

namespace {

constexpr int RATE = 8000;

// Renders `total` mono frames in blocks of `block`, as a device would ask for them.
std::vector<float> RenderAll(AudioRenderer& renderer, int total, int block) {
    // One float per frame, so this fits one-channel renderers; a stereo one would write past the
    // end.
    std::vector<float> out(static_cast<std::size_t>(total));
    // The last block is cut short so that the clock stops at exactly `total`: 4096 frames in
    // blocks of 37 are 110 full blocks and one of 26.
    for (int at = 0; at < total; at += block) renderer.Render(out.data() + at, std::min(block, total - at));
    return out;
}

// Gives -1 for a buffer that is silent throughout.
int FirstSound(const std::vector<float>& out) {
    const auto it = std::find_if(out.begin(), out.end(), [](float s) { return s != 0.0f; });
    return it == out.end() ? -1 : static_cast<int>(it - out.begin());
}

int LastSound(const std::vector<float>& out) {
    for (int i = static_cast<int>(out.size()) - 1; i >= 0; --i) {
        if (out[static_cast<std::size_t>(i)] != 0.0f) return i;
    }
    return -1;
}

// A long steady tone, so that any sample inside its window sounds.
std::shared_ptr<AudioClip> Hum(float seconds) {
    AudioClip::Tone tone;
    tone.pitchHz = 300.0f;
    tone.noteSeconds = seconds;
    return AudioClip::Create("Hum", seconds, RATE, 1, tone);
}

TEST(AudioRendererTest, ScheduledVoiceSoundsExactlyBetweenItsStartAndEndSamples) {
    // Block sizes that cut the window at odd places, and one that holds it whole.
    for (int block : {1, 37, 512, 4096}) {
        // A new renderer for each block size puts the clock back to 0 and makes the voice's id 1
        // again, which Get(1) below relies on.
        AudioRenderer renderer(RATE, 1);
        Voice voice;
        voice.clip = Hum(1.0f);
        voice.startSample = 1001;
        // The end is exclusive: sample 2999 is the last that sounds. The window is 1999 frames,
        // well inside the 8000 of the clip, so the end sample is what stops the voice.
        voice.endSample = 3000;
        renderer.Start(voice, 1.0f, 0.0);

        const auto out = RenderAll(renderer, 4096, block);
        // The tone's first sample is 0 (it starts at phase 0), so sound shows one later.
        EXPECT_EQ(FirstSound(out), 1002) << "block " << block;
        EXPECT_EQ(LastSound(out), 2999) << "block " << block;
        EXPECT_EQ(renderer.DspSample(), 4096);
        ASSERT_TRUE(renderer.Get(1));
        EXPECT_TRUE(renderer.Get(1)->finished);
        EXPECT_EQ(renderer.RemoveFinished(), 0u);
    }
}

TEST(AudioRendererTest, StartInThePastIsClampedToNow) {
    AudioRenderer renderer(RATE, 1);
    // With no voices yet, this just moves the clock, so that sample 100 is already past when the
    // voice asks for it.
    renderer.Advance(500);
    Voice voice;
    voice.clip = Hum(1.0f);
    voice.startSample = 100;
    const VoiceId id = renderer.Start(voice, 1.0f, 0.0);
    EXPECT_EQ(renderer.Get(id)->startSample, 500);
}

TEST(AudioRendererTest, AdvanceMovesVoicesLikeRenderWithoutSound) {
    AudioRenderer a(RATE, 1);
    AudioRenderer b(RATE, 1);
    for (AudioRenderer* r : {&a, &b}) {
        Voice voice;
        voice.clip = Hum(0.5f);
        voice.loop = true;
        // The second argument is how many clip frames pass per output frame, the third the clip
        // frame to begin at.
        r->Start(voice, 1.5f, 10.0);
    }
    a.Advance(5000);
    // The samples are dropped; what counts is that many small blocks bring the voice to the same
    // place as one big step.
    RenderAll(b, 5000, 128);
    EXPECT_EQ(a.DspSample(), b.DspSample());
    EXPECT_NEAR(a.Get(1)->Position(), b.Get(1)->Position(), 1e-6);
    // 10 + 5000 x 1.5 = 7510 frames, wrapped by the 4000-frame loop.
    EXPECT_NEAR(a.Get(1)->Position(), 3510.0, 1e-6);
}

TEST(AudioRendererTest, GainPauseAndVirtualShapeTheMix) {
    AudioRenderer renderer(RATE, 2);
    Voice voice;
    voice.clip = Hum(1.0f);
    const VoiceId id = renderer.Start(voice, 1.0f, 0.0);
    // Two floats per frame: 400 values hold 200 stereo frames.
    std::vector<float> loud(400);
    renderer.Render(loud.data(), 200);

    renderer.Edit(id, [](Voice& v) { v.gain = 0.5f; });
    std::vector<float> half(400);
    renderer.Render(half.data(), 200);
    // Stereo: both channels carry the same sample.
    for (int i = 0; i < 200; ++i) EXPECT_FLOAT_EQ(half[2 * i], half[2 * i + 1]);
    const auto peak = [](const std::vector<float>& s) {
        float p = 0.0f;
        for (float x : s) p = std::max(p, std::abs(x));
        return p;
    };
    // 200 frames of a 300 Hz tone are 7.5 periods, so each buffer holds several crests. Samples
    // need not fall right on a crest, hence the tolerance.
    EXPECT_NEAR(peak(loud), AudioRenderer::MASTER_AMPLITUDE, 0.01f);
    EXPECT_NEAR(peak(half), AudioRenderer::MASTER_AMPLITUDE / 2, 0.01f);

    // The plus turns each lambda into a plain function pointer, which gives the list one element
    // type. The edits build on each other: the second has to lift the pause before it makes the
    // voice virtual.
    for (auto edit : {+[](Voice& v) { v.paused = true; }, +[](Voice& v) {
                          v.paused = false;
                          v.isVirtual = true;
                      }}) {
        renderer.Edit(id, edit);
        const double before = renderer.Get(id)->Position();
        // Filled with ones, so that a Render that left the buffer alone would fail; silence has to
        // be written.
        std::vector<float> quiet(400, 1.0f);
        renderer.Render(quiet.data(), 200);
        EXPECT_EQ(peak(quiet), 0.0f);
        const double moved = renderer.Get(id)->Position() - before;
        // A paused voice stands still, while a virtual one moves on by the 200 frames rendered
        // although it is not heard.
        EXPECT_EQ(moved, renderer.Get(id)->paused ? 0.0 : 200.0);
    }
}

TEST(AudioRendererTest, ManyLoudVoicesAreClippedToFullScale) {
    AudioRenderer renderer(RATE, 1);
    // Equal voices started on the same sample are in phase, so their crests add up instead of
    // cancelling out.
    for (int i = 0; i < 20; ++i) {
        Voice voice;
        voice.clip = Hum(1.0f);
        voice.gain = 1.0f;
        renderer.Start(voice, 1.0f, 0.0);
    }
    const auto out = RenderAll(renderer, 800, 800);
    EXPECT_EQ(*std::max_element(out.begin(), out.end()), 1.0f);
    EXPECT_EQ(*std::min_element(out.begin(), out.end()), -1.0f);
}

TEST(AudioClipTest, GeneratedToneSoundsForItsNoteAndPulses) {
    AudioClip::Tone tone;
    tone.pitchHz = 500.0f;
    tone.noteSeconds = 0.1f;
    tone.pulseSeconds = 0.5f;
    auto clip = AudioClip::Create("Beep", 2.0f, RATE, 1, tone);
    EXPECT_FLOAT_EQ(clip->Length(), 2.0f);
    EXPECT_EQ(clip->Samples(), 2 * RATE);

    const auto sounds = [&](double t) { return clip->ToneSample(t) != 0.0f; };
    // Not a round 0.05 s, where a 500 Hz sine has done 25 whole periods and crosses zero; 0.0505 s
    // is 25.25 periods, a crest.
    EXPECT_TRUE(sounds(0.0505));   // inside the first note
    EXPECT_FALSE(sounds(0.2));     // between notes
    EXPECT_TRUE(sounds(0.5505));   // the second pulse
    EXPECT_FALSE(sounds(-0.1));
    for (int i = 0; i < 2 * RATE; ++i) EXPECT_LE(std::abs(clip->ToneSample(i / double(RATE))), 1.0f);

    // Without a note length a clip sounds for at most DEFAULT_NOTE_SECONDS.
    auto plain = AudioClip::Create("Plain", 2.0f);
    EXPECT_FLOAT_EQ(plain->NoteSeconds(), AudioClip::DEFAULT_NOTE_SECONDS);
    // A clip shorter than the default note sounds for its whole length.
    EXPECT_FLOAT_EQ(AudioClip::Create("Short", 0.1f)->NoteSeconds(), 0.1f);
}

TEST(AudioClipTest, OutOfRangeArgumentsAreClamped) {
    AudioClip::Tone wild;
    wild.pitchHz = std::nanf("");
    wild.pulseSeconds = -3.0f;
    // Length -1, rate 10 and 99 channels: each is pulled to the nearest allowed value, while the
    // NaN pitch, which has no nearest value, falls back to the default.
    auto clip = AudioClip::Create("Odd", -1.0f, 10, 99, wild);
    EXPECT_EQ(clip->Samples(), 0);
    EXPECT_EQ(clip->Frequency(), 1000);
    EXPECT_EQ(clip->Channels(), 8);
    EXPECT_FLOAT_EQ(clip->GetTone().pitchHz, AudioClip::DEFAULT_PITCH_HZ);
    EXPECT_FLOAT_EQ(clip->GetTone().pulseSeconds, 0.0f);
    // An infinite length counts as no length, not as the longest one.
    EXPECT_EQ(AudioClip::Create("Inf", INFINITY)->Samples(), 0);
}

TEST(AudioRendererTest, EmptyClipFinishesAtItsStart) {
    AudioRenderer renderer(RATE, 1);
    Voice voice;
    voice.clip = AudioClip::Create("Nothing", 0.0f);
    voice.startSample = 50;
    const VoiceId id = renderer.Start(voice, 1.0f, 0.0);
    // This covers samples 0 to 49, so the start at 50 has not come yet; one sample more reaches
    // it, and with nothing to play the voice ends there.
    renderer.Advance(50);
    EXPECT_FALSE(renderer.Get(id)->finished);
    renderer.Advance(1);
    EXPECT_TRUE(renderer.Get(id)->finished);
}

}  // namespace
