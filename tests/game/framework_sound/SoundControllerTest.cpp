/*
 * Checks the sound controller through its typed play members: which source a request lands on, how
 * loud and how long it plays, and when it is refused. Plain requests go to one shared source as
 * one-shots, while spatial, looping or delayed ones take a source from a pool and return it when
 * done. The returned handle is valid for that one playback only. Frames are a tenth of a second,
 * so the tests turn fade and clip lengths into frame counts. The last tests check the game's own
 * sound lists and the loading of faulty ones.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Prefabs.h"
#include "engine/render/VectorDrawing.h"
#include "engine/resources/Resources.h"
#include "game/framework/prefabs/FrameworkPrefabs.h"
#include "game/framework/sound/SoundController.h"
#include "game/framework/loading/SceneTransitionController.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/TempFolder.h"

namespace {

// Only the name and length matter to the tests; the length decides after how many frames a source
// goes back to the pool.
std::shared_ptr<engine::AudioClip> Clip(const std::string& name, float seconds = 1.0f) {
    return engine::AudioClip::Create(name, seconds);
}

// Entry cannot be deduced from its own nested Kind, so each call has to name it, as in
// Sound<UISound>(...).
template <typename Entry>
Entry Sound(typename Entry::Kind kind, std::vector<std::shared_ptr<engine::AudioClip>> clips) {
    Entry entry;
    entry.type = kind;
    entry.clips = std::move(clips);
    return entry;
}

// The generic members, reached the way the typed play members reach them.
class TestSoundController : public SoundController {
public:
    using SoundController::InitSoundsMap;
};

// A controller made the way the game makes it: lists and mixer set before it wakes.
class SoundControllerTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        ui = std::make_shared<UISoundListData>();
        // ButtonClick ends after two frames. Pop lasts 40, longer than any test here runs, so a
        // Pop that stops was stopped and did not simply end. NotEnough has an entry but no clip.
        ui->soundList = {Sound<UISound>(UISounds::ButtonClick, {Clip("click", 0.2f)}),
                         Sound<UISound>(UISounds::Pop, {Clip("pop", 4.0f)}),
                         Sound<UISound>(UISounds::NotEnough, {})};
        animals = std::make_shared<AnimalSoundListData>();
        animals->soundList = {Sound<AnimalSound>(AnimalSounds::AnimalHappy, {Clip("happy1"), Clip("happy2"), Clip("happy3")})};
        letters = std::make_shared<LetterSoundListData>();
        letters->soundList = {Sound<LetterSound>(LetterSounds::A, {Clip("a")}), Sound<LetterSound>(LetterSounds::B, {Clip("b")})};
        mixer = engine::AudioMixer::Load("audio/mixer");
        // SfxDb() and the builder below rely on the mixer, so the set-up ends here without one.
        ASSERT_NE(mixer, nullptr);
        // The builder captures the fixture and reads its members when the prefab is instantiated,
        // so the lists and the mixer have to be filled before that. It is registered anew for each
        // test because each test has its own fixture object.
        engine::Prefabs::Register("TestSounds", [this](engine::GameObject& root) {
            auto* controller = root.AddComponent<TestSoundController>();
            controller->uiSoundsList = ui;
            controller->animalSoundsList = animals;
            controller->letterSoundsList = letters;
            controller->mixer = mixer;
        });
        sounds = engine::Prefabs::Instantiate("TestSounds")->GetComponent<TestSoundController>();
        ASSERT_NE(sounds, nullptr);
    }

    // Reads the effects volume in decibels: 0 is unchanged and -80 is the value the controller
    // uses for silence.
    float SfxDb() const {
        float db = 0.0f;
        mixer->GetFloat("SFXVolume", db);
        return db;
    }

    std::shared_ptr<UISoundListData> ui;
    std::shared_ptr<AnimalSoundListData> animals;
    std::shared_ptr<LetterSoundListData> letters;
    std::shared_ptr<engine::AudioMixer> mixer;
    TestSoundController* sounds = nullptr;
    engine::LogCapture log{engine::LogCapture::Quiet};
};

TEST_F(SoundControllerTest, APlainRequestIsAOneShotOnTheSharedSourceAtPitchOne) {
    SoundHandle shared = sounds->PlayUISound(UISounds::ButtonClick);
    ASSERT_NE(shared, nullptr);
    EXPECT_EQ(shared.Source(), sounds->source);
    EXPECT_FLOAT_EQ(shared.Source()->Pitch(), 1.0f);
    EXPECT_TRUE(sounds->playingSounds.empty());
    // The pool is filled with eight inactive sources up front, and the one-shot took none of them.
    EXPECT_EQ(sounds->pooledSoundSources.size(), 8u);
    for (SoundSource* pooled : sounds->pooledSoundSources) EXPECT_FALSE(pooled->GetGameObject().ActiveSelf());
}

TEST_F(SoundControllerTest, IndexPicksAClipAndAnIndexOutsideTheListDrawsOne) {
    const auto& clips = animals->soundList[0].clips;
    SoundHandle second = sounds->PlayAnimalSound(AnimalSounds::AnimalHappy, {.isSpatial = true, .positionX = 2.0f}, 1);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second.Source()->Clip(), clips[1]);
    EXPECT_EQ(second.Source()->GetTransform().Position(), engine::Vector3(2.0f, 0.0f, SoundController::SPATIAL_DEPTH));
    // The animal sound varies its pitch by up to five percent either way, unlike the plain UI
    // request, which stays at exactly 1.
    EXPECT_GE(second.Source()->Pitch(), 0.95f);
    EXPECT_LE(second.Source()->Pitch(), 1.05f);

    std::set<engine::AudioClip*> drawn;
    for (int i = 0; i < 60; ++i) {
        SoundHandle random = sounds->PlayAnimalSound(AnimalSounds::AnimalHappy, {.isSpatial = true}, 5);
        ASSERT_NE(random, nullptr);
        // The clip has to be read before the stop below, which ends the playback and spends the
        // handle.
        drawn.insert(random.Source()->Clip().get());
        // Frees the source after every draw, so that sixty sounds do not pile up on the pool.
        sounds->StopAudioSource(random);
    }
    EXPECT_EQ(drawn.size(), 3u);  // every clip of the kind, and only those
    for (const auto& clip : clips) EXPECT_TRUE(drawn.count(clip.get()));
}

TEST_F(SoundControllerTest, MissingKindsEmptyKindsBadLettersAndDoubledKindsAreRefused) {
    EXPECT_EQ(sounds->PlayUISound(UISounds::Buy), nullptr);
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "Buy sound was not found in dictionary!"));
    EXPECT_EQ(sounds->PlayUISound(UISounds::NotEnough, {.isSpatial = true}), nullptr);  // no clip to play
    EXPECT_TRUE(sounds->playingSounds.empty());

    // A lower-case letter finds the entry for the capital: 'b' plays the clip of LetterSounds::B.
    SoundHandle b = sounds->PlayLetterSound('b', {.isSpatial = true});
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b.Source()->Clip(), letters->soundList[1].clips[0]);
    EXPECT_EQ(sounds->PlayLetterSound('?'), nullptr);
    EXPECT_TRUE(log.Contains(engine::LogType::Warning, "Invalid letter '?' - cannot play sound."));

    SoundController::SoundsMap<UISounds> doubled;
    // The map stores addresses of these clip lists, so the entries must live as long as the map.
    const std::vector<UISound> entries = {Sound<UISound>(UISounds::Buy, {Clip("x")}),
                                          Sound<UISound>(UISounds::Buy, {Clip("y")}),
                                          Sound<UISound>(UISounds::Pop, {Clip("z")})};
    sounds->InitSoundsMap(doubled, entries);
    EXPECT_EQ(doubled.size(), 1u);  // building stopped at the second Buy, which is named
    EXPECT_EQ(doubled.at(UISounds::Buy), &entries[0].clips);
    EXPECT_TRUE(log.ContainsFragment(engine::LogType::Error, "Key: Buy"));
}

TEST_F(SoundControllerTest, ALoudOneShotScalesTheShotAndLeavesTheSharedVolume) {
    sounds->PlayUISound(UISounds::ButtonClick, {.volume = 0.5f});
    EXPECT_FLOAT_EQ(sounds->source->Volume(), 0.5f);
    // A volume above 1 is not written to the source. It scales this one shot on top of the 0.5
    // already set there, which gives 0.5 * 1.5 = 0.75.
    sounds->PlayUISound(UISounds::ButtonClick, {.volume = 1.5f});
    EXPECT_FLOAT_EQ(sounds->source->Volume(), 0.5f);
    const auto voices = engine::AudioSystem::Renderer().Voices();
    // Both shots sound at the same time on the one shared source, each as its own voice. The check
    // also guards the indexing below.
    ASSERT_EQ(voices.size(), 2u);
    EXPECT_NEAR(voices[0].gain, 0.5f, 1e-4f);
    EXPECT_NEAR(voices[1].gain, 0.5f * 1.5f, 1e-4f);
}

TEST_F(SoundControllerTest, AFadingInPooledSoundReachesItsVolumeAfterTheFadeAndDelay) {
    SoundHandle pooled = sounds->PlayUISound(UISounds::Pop, {.volume = 0.8f, .delay = 0.5f, .fadeDuration = 1.0f, .isLooping = true});
    ASSERT_NE(pooled, nullptr);
    EXPECT_FLOAT_EQ(pooled.Source()->Volume(), 0.0f);
    // Ten frames are one second: 0.5 of delay and 0.5 of the one-second fade, so half of 0.8 is
    // reached. One frame of the fade is worth 0.08, and the tolerance stays below that.
    Frames(10);  // the delay, then half the fade
    EXPECT_NEAR(pooled.Source()->Volume(), 0.4f, 0.05f);
    // Sixteen frames make 1.6 seconds, just past the 1.5 that delay and fade take together.
    Frames(6);
    EXPECT_FLOAT_EQ(pooled.Source()->Volume(), 0.8f);
    EXPECT_TRUE(pooled.Source()->IsPlaying());
}

TEST_F(SoundControllerTest, ACustomDurationPlaysThatLongAndIsRecycledRightAfter) {
    SoundHandle pooled = sounds->PlayUISound(UISounds::Pop, {.isSpatial = true, .customClipDuration = 2.0f});
    ASSERT_NE(pooled, nullptr);
    // Kept separately because the handle gives up its source once the playback ends, and the
    // recycled source still has to be inspected.
    SoundSource* sound = sounds->playingSounds.at(0);
    // 1.9 seconds in, the sound still plays; at 2.1 it is gone. The clip itself lasts 4 seconds,
    // so the custom duration is what ended it.
    Frames(19);
    EXPECT_TRUE(pooled.Source()->IsPlaying());
    Frames(2);
    EXPECT_TRUE(sounds->playingSounds.empty());
    EXPECT_FALSE(sound->GetGameObject().ActiveSelf());
    EXPECT_EQ(sound->source->Clip(), nullptr);
    EXPECT_FALSE(pooled);  // spent with its playback
}

TEST_F(SoundControllerTest, StoppingLeavesTheSharedSourceAloneAndFadesPooledOnesOut) {
    SoundHandle shared = sounds->PlayUISound(UISounds::Pop);
    // The shared source carries every one-shot, so stopping it for one handle would cut off the
    // others. The request is ignored, and a null handle is accepted just as quietly.
    sounds->StopAudioSource(shared);
    sounds->StopAudioSourceWithFade(nullptr, 1.0f);
    EXPECT_TRUE(shared.Source()->IsPlaying());

    SoundHandle loop = sounds->PlayUISound(UISounds::Pop, {.isLooping = true});
    sounds->StopAudioSourceWithFade(loop, 0.4f);
    // Two of the four frames of the fade have passed, so the volume is at half.
    Frames(2);
    EXPECT_NEAR(loop.Source()->Volume(), 0.5f, 0.01f);
    // A sound that is fading out still counts as playing and keeps its source until the fade is
    // over.
    EXPECT_EQ(sounds->playingSounds.size(), 1u);
    Frames(3);
    EXPECT_TRUE(sounds->playingSounds.empty());
    EXPECT_FALSE(loop);  // spent
}

// A handle names one playback: once its sound has ended and the pool gave the source to
// another sound, stopping or quietening the old handle leaves the new sound playing.
TEST_F(SoundControllerTest, ASpentHandleNeverStopsTheNextSoundOnItsSource) {
    SoundHandle click = sounds->PlayUISound(UISounds::ButtonClick, {.isSpatial = true});
    ASSERT_TRUE(click);
    // The raw pointer is kept to show that the next sound gets the same source; the handle itself
    // goes empty.
    engine::AudioSource* source = click.Source();
    Frames(4);  // the click (0.2 s) ends and its source goes back to the pool
    EXPECT_FALSE(click);
    EXPECT_EQ(click.Source(), nullptr);

    SoundHandle pop = sounds->PlayUISound(UISounds::Pop, {.isSpatial = true});
    ASSERT_EQ(pop.Source(), source);  // the pool hands the same source out again
    // All three calls go through the spent handle, whose former source now belongs to the other
    // sound. A handle that merely held the pointer would mute or stop that sound here.
    click.SetVolume(0.0f);
    sounds->StopAudioSource(click);
    sounds->StopAudioSourceWithFade(click, 0.2f);
    // Three times the length of the 0.2 second fade, so a fade wrongly begun on the new sound
    // would have finished.
    Frames(6);
    EXPECT_TRUE(pop.IsPlaying());
    EXPECT_FLOAT_EQ(source->Volume(), 1.0f);
    EXPECT_EQ(sounds->playingSounds.size(), 1u);
    sounds->StopAudioSource(pop);
    EXPECT_FALSE(source->IsPlaying());
}

TEST_F(SoundControllerTest, SpatialOnceStartsNothingWhileTheKindPlaysOnThePool) {
    sounds->PlayAnimalSpatialSoundOnce(AnimalSounds::AnimalHappy);
    sounds->PlayAnimalSpatialSoundOnce(AnimalSounds::AnimalHappy);
    EXPECT_EQ(sounds->playingSounds.size(), 1u);
    const auto clip = ui->soundList[1].clips[0];
    // This variant goes by clip instead of by kind. The second call finds the clip still playing,
    // so the list holds the animal sound and this one.
    sounds->PlaySpatialAudioClipOnce(clip, {.isLooping = true});
    sounds->PlaySpatialAudioClipOnce(clip);
    ASSERT_EQ(sounds->playingSounds.size(), 2u);
    EXPECT_FALSE(sounds->playingSounds[1]->source->Loop());  // always a one-time sound
}

TEST_F(SoundControllerTest, FadeOutRefusesEverySoundThenStopsAllAndShrinksThePool) {
    std::vector<SoundHandle> loops;
    // One more than the eight prepared sources, so the pool has to grow to nine.
    for (int i = 0; i < 9; ++i) loops.push_back(sounds->PlayUISound(UISounds::Pop, {.isLooping = true}));
    EXPECT_EQ(sounds->pooledSoundSources.size(), 9u);
    const float shotVolume = 0.5f;
    // Puts a sound on the shared source as well, so that the check below shows the fade ends
    // one-shots and not just pooled sounds.
    sounds->PlayUISound(UISounds::ButtonClick, {.volume = shotVolume});

    sounds->FadeOutSFX();
    EXPECT_TRUE(sounds->IsFadingOut());
    EXPECT_EQ(sounds->PlayUISound(UISounds::ButtonClick), nullptr);
    EXPECT_EQ(sounds->PlayUISound(UISounds::ButtonClick, {.ignoreSceneTransitionMuting = true}), nullptr);
    Frames(3);  // on the way down
    EXPECT_LT(loops[0].Source()->Volume(), 1.0f);
    EXPECT_GT(loops[0].Source()->Volume(), 0.0f);
    Frames(4);  // just over half a second
    // The extra source is dropped once the fade has stopped everything, which brings the pool back
    // to its prepared size.
    EXPECT_EQ(sounds->pooledSoundSources.size(), 8u);
    EXPECT_TRUE(sounds->playingSounds.empty());
    for (SoundSource* pooled : sounds->pooledSoundSources) EXPECT_FALSE(pooled->source->IsPlaying());
    EXPECT_FALSE(sounds->source->IsPlaying());
    EXPECT_FLOAT_EQ(SfxDb(), -80.0f);
    EXPECT_FLOAT_EQ(sounds->GlobalAudioVolume(), 0.0f);

    sounds->FadeInSFX();
    // The mixer opens at once, while the global factor climbs over the next frames. That is why
    // the volume is checked only after six of them.
    EXPECT_FLOAT_EQ(SfxDb(), 0.0f);
    SoundHandle again = sounds->PlayUISound(UISounds::Pop, {.isLooping = true});
    ASSERT_NE(again, nullptr);
    Frames(6);
    EXPECT_FLOAT_EQ(sounds->GlobalAudioVolume(), 1.0f);
    // The loop began while the factor was still rising, so its volume has to follow the factor and
    // not stay at its starting value.
    EXPECT_FLOAT_EQ(again.Source()->Volume(), 1.0f);
}

TEST_F(SoundControllerTest, WhileTheTransitionCoversOnlyRequestsThatIgnoreItPlay) {
    auto* transition = engine::GameObject::Create("Transition")->AddComponent<SceneTransitionController>();
    // Setting the flag is enough to stand in for a running transition. The same request is refused
    // while it is on and played as soon as it is off.
    transition->FadeActive = true;
    EXPECT_EQ(sounds->PlayUISound(UISounds::ButtonClick), nullptr);
    EXPECT_EQ(sounds->PlayUISound(UISounds::Pop, {.isLooping = true}), nullptr);
    EXPECT_NE(sounds->PlayUISound(UISounds::ButtonClick, {.ignoreSceneTransitionMuting = true}), nullptr);
    transition->FadeActive = false;
    EXPECT_NE(sounds->PlayUISound(UISounds::ButtonClick), nullptr);
}

TEST_F(SoundControllerTest, TheSwitchSetsTheGlobalFactorAndTheMixer) {
    sounds->SetSFXEnabled(false);
    EXPECT_FLOAT_EQ(SfxDb(), -80.0f);
    SoundHandle quiet = sounds->PlayUISound(UISounds::Pop, {.isSpatial = true});
    // Switching effects off does not refuse sounds: the request gets a handle and plays at volume
    // zero, unlike during a fade-out, where it gets none.
    ASSERT_NE(quiet, nullptr);
    EXPECT_FLOAT_EQ(quiet.Source()->Volume(), 0.0f);
    sounds->SetSFXEnabled(true);
    EXPECT_FLOAT_EQ(SfxDb(), 0.0f);
    sounds->ToggleMixerParameter("MusicVolume", false);
    float music = 0.0f;
    mixer->GetFloat("MusicVolume", music);
    EXPECT_FLOAT_EQ(music, -80.0f);
}

// Checks that each kind of an enum has an entry with at least one clip and that no clip has zero
// length, and adds the kinds to a running total. It returns void because ASSERT_NE needs that. A
// missing kind ends this call alone, so the caller goes on with the next area and the total falls
// short.
template <typename T>
void ExpectEveryKind(const SoundController::SoundsMap<T>& map, std::size_t& total) {
    for (T kind : EnumValues<T>()) {
        // Negative values are markers without a sound, so they need no entry and do not count.
        if (static_cast<int>(kind) < 0) continue;  // None
        const auto it = map.find(kind);
        ASSERT_NE(it, map.end()) << EnumName(kind);
        EXPECT_FALSE(it->second->empty()) << EnumName(kind);
        for (const auto& clip : *it->second) EXPECT_GT(clip->Length(), 0.0f) << EnumName(kind);
        ++total;
    }
}

TEST(GameSoundListsTest, EveryKindOfEveryAreaHasClipsAndNoListIsFaulty) {
    // Capturing starts before the prefab is registered and built, so errors from loading the lists
    // count in the check for zero at the end.
    engine::LogCapture log{engine::LogCapture::Quiet};
    RegisterFrameworkPrefabs();
    auto* sounds = engine::Prefabs::Instantiate("SoundController")->GetComponent<SoundController>();
    std::size_t total = 0;
    ExpectEveryKind(sounds->animalSounds, total);
    ExpectEveryKind(sounds->interactionSounds, total);
    ExpectEveryKind(sounds->mainRoomToysSounds, total);
    ExpectEveryKind(sounds->secondRoomToysSounds, total);
    ExpectEveryKind(sounds->minigameSounds, total);
    ExpectEveryKind(sounds->uiSounds, total);
    ExpectEveryKind(sounds->puppySounds, total);
    ExpectEveryKind(sounds->birthdaySounds, total);
    ExpectEveryKind(sounds->letterSounds, total);
    ExpectEveryKind(sounds->wordSounds, total);
    // The sum over all ten maps. Adding or removing a kind in one of the enums means changing this
    // number too.
    EXPECT_EQ(total, 336u);
    for (WordSounds word : EnumValues<WordSounds>()) {
        const engine::PlaceholderLook* picture = sounds->wordSoundsList->GetSpriteFromType(word);
        ASSERT_NE(picture, nullptr) << EnumName(word);
        // The word's thing, drawn; no written word on it.
        std::string name(EnumName(word));
        // Drawing paths use the name in lower case, so a word called Abc would need
        // "drawings/play/word_abc". The cast to unsigned char matters because std::tolower is
        // undefined for negative values.
        std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        ASSERT_NE(picture->drawing, nullptr) << EnumName(word);
        EXPECT_EQ(picture->drawing->Path(), "drawings/play/word_" + name);
        EXPECT_TRUE(picture->label.text.empty()) << EnumName(word);
    }
    EXPECT_EQ(log.Count(engine::LogType::Error), 0u);
    // This test has no fixture to clear up after it, so it removes the controller itself.
    engine::Object::DestroyImmediate(&sounds->GetGameObject());
}

TEST(GameSoundListsTest, AListNamingAKindTwiceOrAnUnknownKindIsLoggedByName) {
    engine::LogCapture log{engine::LogCapture::Quiet};
    testing_support::TempFolder folder;
    // The stream is a temporary that closes at the end of this statement, so the text is on disk
    // before Load reads it.
    std::ofstream(folder.Path() / "twice.json")
        << R"({"soundList": [{"type": "Pop", "clips": []}, {"type": "Pop", "clips": []}, {"type": "Bop"}]})";
    // The resource root is static state shared with other tests, so it is changed for this one
    // load only and set back right after it.
    engine::Resources::SetRoot(folder.Path());
    auto list = UISoundListData::Load("twice");
    engine::Resources::SetRoot({});
    // The row with the unknown kind is dropped with an error, while both Pop rows survive loading.
    // The repetition is reported only when the map is built below.
    EXPECT_EQ(list->Sounds().size(), 2u);
    EXPECT_TRUE(log.ContainsFragment(engine::LogType::Error, "'Bop'"));
    SoundController::SoundsMap<UISounds> map;
    engine::GameObject::Create("S")->AddComponent<TestSoundController>()->InitSoundsMap(map, list->Sounds());
    EXPECT_TRUE(log.ContainsFragment(engine::LogType::Error, "Key: Pop"));
}

}  // namespace
