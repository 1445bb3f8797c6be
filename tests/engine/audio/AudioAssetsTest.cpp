/*
 * Checks the audio mixer, its volume groups and the list of named clips. Some mixer tests build
 * their groups in code; the fixture tests write JSON into a temporary folder, make it the resource
 * root and load from there. Volumes are set in decibels, often through an exposed name, and reach
 * a group's children as a linear gain. The resource root and the clip lists are shared by the
 * whole process, so the fixture restores them afterwards. The last test loads the game's own mixer
 * asset instead of a written one.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "tests/support/TempFolder.h"

using namespace engine;

namespace {

// Mixer and clip list assets, read from a fresh assets folder.
class AudioAssetsTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::filesystem::create_directories(dir_.Path() / "audio");
        Resources::SetRoot(dir_.Path());
        AudioClip::ClearLists();
    }
    void TearDown() override {
        AudioClip::ClearLists();
        // An empty root leads back to the program's own assets, so later tests do not look into a
        // temporary folder that is gone.
        Resources::SetRoot({});
    }
    // The path has no extension, just as the loaders expect it. Its folder must already exist,
    // because a file stream does not create one; SetUp makes only "audio".
    void Write(const std::string& path, const std::string& text) {
        std::ofstream(dir_.Path() / (path + ".json")) << text;
        Resources::SetRoot(dir_.Path());  // forget what was cached
    }

    testing_support::TempFolder dir_;
};

constexpr const char* GAME_MIXER = R"({
  "name": "GameMixer",
  "groups": [
    {"name": "Master", "exposed": "MasterVolume"},
    {"name": "Music", "exposed": "MusicVolume"},
    {"name": "SFX", "volume": -6, "exposed": "SFXVolume"},
    {"name": "SFX/UI", "parent": "SFX"}
  ]
})";

TEST(AudioMixerTest, DecibelsConvertToGainAndBack) {
    struct Case {
        float db;
        float linear;
    };
    // The gain is 10 to the power of dB/20, so -20 gives 0.1 and 20 gives 10. The range ends at
    // both sides: 40 would be 100 but is held to 10, and from -80 downwards the result is silence.
    const Case cases[] = {{0.0f, 1.0f}, {-6.0206f, 0.5f}, {-20.0f, 0.1f}, {20.0f, 10.0f},
                          {-80.0f, 0.0f}, {-200.0f, 0.0f}, {40.0f, 10.0f}};
    for (const Case& c : cases) EXPECT_NEAR(AudioMixer::DbToLinear(c.db), c.linear, 1e-4f) << c.db << " dB";
    // Not-a-number becomes silence, so it cannot spread into the gains multiplied with it.
    EXPECT_FLOAT_EQ(AudioMixer::DbToLinear(std::nanf("")), 0.0f);
    EXPECT_NEAR(AudioMixer::LinearToDb(0.5f), -6.0206f, 1e-3f);
    // The logarithm of zero is minus infinity and that of a negative number is undefined, so both
    // are answered with the bottom of the range.
    EXPECT_FLOAT_EQ(AudioMixer::LinearToDb(0.0f), AudioMixer::MIN_DB);
    EXPECT_FLOAT_EQ(AudioMixer::LinearToDb(-1.0f), AudioMixer::MIN_DB);
}

TEST(AudioMixerTest, ExposedParametersSetTheirGroupsAndReachTheChildren) {
    auto mixer = AudioMixer::Create("Game");
    auto music = mixer->AddGroup("Music");
    auto sfx = mixer->AddGroup("SFX");
    // The second argument names the parent, which must have been added before. Without it a group
    // hangs below the master.
    auto ui = mixer->AddGroup("UI", "SFX");
    ASSERT_TRUE(music && sfx && ui);
    ASSERT_TRUE(mixer->ExposeVolume("SFXVolume", "SFX"));
    ASSERT_TRUE(mixer->ExposeVolume("MusicVolume", "Music"));

    EXPECT_TRUE(mixer->SetFloat("SFXVolume", -80.0f));
    // Starts at a value that is not expected, so the check shows that GetFloat really wrote its
    // result.
    float db = 1.0f;
    EXPECT_TRUE(mixer->GetFloat("SFXVolume", db));
    EXPECT_FLOAT_EQ(db, -80.0f);
    EXPECT_FLOAT_EQ(ui->EffectiveGain(), 0.0f);  // a child of a silent group is silent
    EXPECT_FLOAT_EQ(music->EffectiveGain(), 1.0f);

    mixer->SetFloat("SFXVolume", 0.0f);
    mixer->Master()->SetVolumeDb(-20.0f);
    // Gains multiply along the chain of parents: UI and SFX are at 0 dB and count 1 each, the
    // master at -20 dB counts 0.1, so the product is 0.1.
    EXPECT_NEAR(ui->EffectiveGain(), 0.1f, 1e-5f);

    // Out-of-range values are held to the mixer's range; unknown names change nothing.
    mixer->SetFloat("MusicVolume", -500.0f);
    mixer->GetFloat("MusicVolume", db);
    EXPECT_FLOAT_EQ(db, AudioMixer::MIN_DB);
    mixer->SetFloat("MusicVolume", std::nanf(""));
    mixer->GetFloat("MusicVolume", db);
    // The value was already at the bottom before this call, so the check holds whether
    // not-a-number is ignored or taken as silence.
    EXPECT_FLOAT_EQ(db, AudioMixer::MIN_DB);
    EXPECT_FALSE(mixer->SetFloat("VoiceVolume", 0.0f));
    EXPECT_FALSE(mixer->GetFloat("VoiceVolume", db));

    EXPECT_TRUE(mixer->ClearFloat("MusicVolume"));
    mixer->GetFloat("MusicVolume", db);
    // Clearing goes back to the group's starting volume, which is 0 dB for a group added in code.
    EXPECT_FLOAT_EQ(db, 0.0f);
    // SFXVolume was exposed first but is listed second, so the list does not follow the order of
    // exposure.
    EXPECT_EQ(mixer->ExposedParameters(), (std::vector<std::string>{"MusicVolume", "SFXVolume"}));
}

TEST(AudioMixerTest, GroupsAreFoundByNameAndPrefix) {
    auto mixer = AudioMixer::Create();
    mixer->AddGroup("SFX");
    mixer->AddGroup("SFX Toys", "SFX");
    mixer->AddGroup("Music");
    EXPECT_EQ(mixer->FindGroup("SFX Toys")->Parent()->Name(), "SFX");
    // The search goes by the start of the name: "SFX" finds both itself and "SFX Toys".
    EXPECT_EQ(mixer->FindMatchingGroups("SFX").size(), 2u);
    EXPECT_EQ(mixer->FindGroup("Voices"), nullptr);

    LogCapture capture(LogCapture::Quiet);
    EXPECT_EQ(mixer->AddGroup("SFX"), nullptr);             // taken
    EXPECT_EQ(mixer->AddGroup("Ambient", "Nope"), nullptr);  // no parent
    EXPECT_EQ(mixer->AddGroup(""), nullptr);
    // The group was refused two lines above, so there is nothing to expose.
    EXPECT_FALSE(mixer->ExposeVolume("AmbientVolume", "Ambient"));
    // One error for each of the four refused calls.
    EXPECT_EQ(capture.Count(LogType::Error), 4u);
}

TEST(AudioMixerTest, GroupKeepsItsMixerAlive) {
    std::shared_ptr<AudioMixerGroup> sfx;
    {
        // The mixer's only named owner ends with this block, so whatever the group needs later
        // must be kept alive by the group itself.
        auto mixer = AudioMixer::Create("Short lived");
        sfx = mixer->AddGroup("SFX");
    }
    EXPECT_EQ(sfx->Mixer().Name(), "Short lived");
    // Working out the gain walks up to the master, so this also shows that the parents are still
    // there.
    EXPECT_FLOAT_EQ(sfx->EffectiveGain(), 1.0f);
}

TEST_F(AudioAssetsTest, MixerLoadsGroupsVolumesAndExposedNames) {
    Write("audio/mixer", GAME_MIXER);
    auto mixer = AudioMixer::Load("audio/mixer");
    ASSERT_TRUE(mixer);
    EXPECT_EQ(mixer->Name(), "GameMixer");
    EXPECT_EQ(mixer->ExposedParameters(),
              (std::vector<std::string>{"MasterVolume", "MusicVolume", "SFXVolume"}));
    float db = 0.0f;
    EXPECT_TRUE(mixer->GetFloat("SFXVolume", db));
    EXPECT_FLOAT_EQ(db, -6.0f);
    // The slash is part of the name used for the lookup; the asset states the parent separately.
    EXPECT_EQ(mixer->FindGroup("SFX/UI")->Parent()->Name(), "SFX");
    EXPECT_TRUE(mixer->ClearFloat("SFXVolume"));  // back to the asset's -6, not 0
    mixer->GetFloat("SFXVolume", db);
    EXPECT_FLOAT_EQ(db, -6.0f);
}

TEST_F(AudioAssetsTest, MalformedMixerIsRefusedWithAReason) {
    struct Case {
        const char* json;
        const char* fragment;
    };
    // Each text breaks one rule, and the fragment is the part of the error that tells which. A
    // single bad group refuses the whole mixer.
    const Case cases[] = {
        {"[1, 2]", "Cannot read"},
        {R"({"groups": {"name": "SFX"}})", "\"groups\" is not an array"},
        {R"({"groups": [{"volume": 0}]})", "needs a \"name\""},
        {R"({"groups": [{"name": "SFX", "parent": "Music"}]})", "no such parent"},
        {R"({"groups": [{"name": "SFX"}, {"name": "SFX"}]})", "taken"},
        {R"({"groups": [{"name": "SFX", "volume": "loud"}]})", "\"volume\" is not a number"},
        {R"({"groups": [{"name": "SFX", "exposed": 3}]})", "\"exposed\" is not a name"},
        {R"({"groups": [{"name": "SFX", "parent": 0}]})", "\"parent\" is not a name"},
        {R"({"name": 7, "groups": []})", "\"name\" is not a text"},
    };
    for (const Case& c : cases) {
        // The same path is used again for each case. This works because Write sets the root anew,
        // which drops the text cached from the case before.
        Write("audio/bad", c.json);
        // A fresh capture for each case, so an earlier error cannot satisfy this check.
        LogCapture capture(LogCapture::Quiet);
        EXPECT_EQ(AudioMixer::Load("audio/bad"), nullptr) << c.json;
        EXPECT_TRUE(capture.ContainsFragment(LogType::Error, c.fragment)) << c.json;
    }
    LogCapture capture(LogCapture::Quiet);
    EXPECT_EQ(AudioMixer::Load("audio/missing"), nullptr);
}

TEST_F(AudioAssetsTest, ClipsLoadByNameFromTheDefaultListWithTheirTones) {
    Write("audio/clips", R"({"clips": [
        {"name": "Audio/UI/ButtonClick", "length": 0.2, "pitch": 880, "wave": "triangle", "note": 0.1},
        {"name": "Audio/Music/Intro", "length": 30, "pulse": 0.5}
    ]})");
    // No list has been loaded explicitly: the first request by name reads audio/clips on its own.
    auto click = AudioClip::Load("Audio/UI/ButtonClick");
    ASSERT_TRUE(click);
    EXPECT_FLOAT_EQ(click->Length(), 0.2f);
    EXPECT_FLOAT_EQ(click->GetTone().pitchHz, 880.0f);
    EXPECT_EQ(click->GetTone().wave, ToneWave::Triangle);
    EXPECT_FLOAT_EQ(click->NoteSeconds(), 0.1f);
    EXPECT_EQ(AudioClip::Load("Audio/UI/ButtonClick"), click);  // the same clip each time

    auto intro = AudioClip::Load("Audio/Music/Intro");
    ASSERT_TRUE(intro);
    EXPECT_FLOAT_EQ(intro->Length(), 30.0f);
    // The entry names no wave, so the tone falls back to a sine.
    EXPECT_EQ(intro->GetTone().wave, ToneWave::Sine);
    EXPECT_FLOAT_EQ(intro->GetTone().pulseSeconds, 0.5f);

    LogCapture capture(LogCapture::Quiet);
    EXPECT_EQ(AudioClip::Load("Audio/UI/Nope"), nullptr);
    EXPECT_TRUE(capture.ContainsFragment(LogType::Error, "Audio/UI/Nope"));
}

TEST_F(AudioAssetsTest, LaterListsReplaceNamesAndABrokenListAddsNothing) {
    Write("audio/clips", R"({"clips": [{"name": "Pop", "length": 0.2}]})");
    Write("audio/extra", R"({"clips": [{"name": "Pop", "length": 0.4}, {"name": "Fizz", "length": 1}]})");
    // Brings in the default list first, so that the extra list is the later one and its entry for
    // Pop wins: 0.2 becomes 0.4 seconds.
    ASSERT_TRUE(AudioClip::Load("Pop"));
    ASSERT_TRUE(AudioClip::LoadList("audio/extra"));
    EXPECT_FLOAT_EQ(AudioClip::Load("Pop")->Length(), 0.4f);

    struct Case {
        const char* json;
        const char* fragment;
    };
    const Case cases[] = {
        {R"({"sounds": []})", "no \"clips\" array"},
        {R"({"clips": [{"name": "Hiss"}]})", "needs a \"name\" and a \"length\""},
        {R"({"clips": [{"name": "Hiss", "length": "long"}]})", "'length' is not a number"},
        {R"({"clips": [{"name": "Hiss", "length": -1}]})", "length is negative"},
        {R"({"clips": [{"name": "Hiss", "length": 1, "wave": "square"}]})", "neither"},
        {R"({"clips": [{"name": "Hiss", "length": 1}, {"name": "Buzz", "length": 1, "pitch": "high"}]})",
         "clip 1: 'pitch' is not a number"},
    };
    for (const Case& c : cases) {
        Write("audio/broken", c.json);
        LogCapture capture(LogCapture::Quiet);
        EXPECT_FALSE(AudioClip::LoadList("audio/broken")) << c.json;
        EXPECT_TRUE(capture.ContainsFragment(LogType::Error, c.fragment)) << c.json;
        // Comes after the check of the error text, because this failed lookup may log an error of
        // its own into the same capture.
        EXPECT_EQ(AudioClip::Load("Hiss"), nullptr) << c.json << ": nothing of a broken list is kept";
    }
}

}  // namespace

namespace {

TEST(AudioMixerTest, GameMixerAssetExposesTheMusicAndSoundSwitches) {
    // Selects the program's own assets, whatever root was in use before.
    Resources::SetRoot({});
    auto mixer = AudioMixer::Load("audio/mixer");
    ASSERT_TRUE(mixer);
    for (const char* parameter : {"SFXVolume", "MusicVolume"}) {
        float db = -1.0f;
        EXPECT_TRUE(mixer->GetFloat(parameter, db)) << parameter;
        // The asset has to start both switches at 0 dB. The -1 set above makes sure that this zero
        // was read from the mixer.
        EXPECT_FLOAT_EQ(db, 0.0f) << parameter;
        EXPECT_TRUE(mixer->SetFloat(parameter, -80.0f));
    }
    EXPECT_FLOAT_EQ(mixer->FindGroup("SFX")->EffectiveGain(), 0.0f);
    EXPECT_FLOAT_EQ(mixer->FindGroup("Music")->EffectiveGain(), 0.0f);
    // Muting both groups must leave the master at full gain, or other groups below it would fall
    // silent too.
    EXPECT_FLOAT_EQ(mixer->Master()->EffectiveGain(), 1.0f);
}

}  // namespace
