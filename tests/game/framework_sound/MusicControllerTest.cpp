/*
 * Drives the music service frame by frame and checks volumes, clips and playing state during and
 * after its fades. The fixture builds the sound and music controllers from the game's prefabs,
 * then keeps the room music's layers and their full volume as the yardstick for the tests. Frames
 * advance the fades by a tenth of a second each, so frame counts stand for fade times. The final
 * test needs no controllers and checks how the audio load data looks up paths and reports gaps.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioMixer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Prefabs.h"
#include "game/framework/prefabs/FrameworkPrefabs.h"
#include "game/framework/sound/MusicController.h"
#include "game/framework/sound/SoundController.h"
#include "tests/support/EngineFixture.h"

namespace {

// The two services as the game makes them, from the game's own audio data.
class MusicControllerTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Registration comes first because both controllers are instantiated by prefab name.
        RegisterFrameworkPrefabs();
        sounds = engine::Prefabs::Instantiate("SoundController")->GetComponent<SoundController>();
        music = engine::Prefabs::Instantiate("MusicController")->GetComponent<MusicController>();
        Frame();
        layers = music->MainMusic()->roomMusic.sources;
        // The tests index the layers directly, so a wrong number has to stop the set-up here.
        ASSERT_EQ(layers.size(), 2u);
        // Taken from the prefab's data, so the expected volumes follow a change to that data.
        full = music->MainMusic()->roomMusic.volume;
    }

    float MusicDb() const {
        float db = 0.0f;
        sounds->mixer->GetFloat("MusicVolume", db);
        return db;
    }
    static std::string ClipName(const engine::AudioSource* source) {
        return source->Clip() ? source->Clip()->Name() : "<none>";
    }

    SoundController* sounds = nullptr;
    MusicController* music = nullptr;
    std::vector<engine::AudioSource*> layers;
    float full = 1.0f;
};

TEST_F(MusicControllerTest, TheRoomMusicFadesInItsLayersAndLoadsThePartySilently) {
    EXPECT_EQ(ClipName(layers[0]), "Audio/Music/Room");  // the first layer from the audio load data
    EXPECT_FALSE(music->MainMusic()->GetGameObject().ActiveSelf());
    music->PlayMusic(Track::Main);
    EXPECT_TRUE(music->MainMusic()->GetGameObject().ActiveSelf());
    Frames(4);  // half a second, the first step taken at once
    // Four frames plus the immediate first step make five of ten steps, which is half of the full
    // volume.
    for (auto* layer : layers) EXPECT_NEAR(layer->Volume(), 0.5f * full, 1e-4f);
    // Nine frames plus the first step complete the ten steps of the fade.
    Frames(5);
    for (auto* layer : layers) {
        EXPECT_FLOAT_EQ(layer->Volume(), full);
        EXPECT_TRUE(layer->IsPlaying());
    }
    EXPECT_EQ(ClipName(music->birthdayMusic), "Audio/Music/Birthday/Party");
    EXPECT_TRUE(music->birthdayMusic->IsPlaying());
    // The party clip already runs at volume zero, so starting the celebration only has to raise
    // it.
    EXPECT_FLOAT_EQ(music->birthdayMusic->Volume(), 0.0f);
}

TEST_F(MusicControllerTest, ThePartyRisesOverTheLoweredRoomAndLeavingUnloadsIt) {
    music->PlayMusic(Track::Main);
    Frames(10);
    music->PlayCelebrationMusic();
    // No frame has run since the call: the room drops to its lowered volume at once, while the
    // party rises gradually.
    for (auto* layer : layers) EXPECT_FLOAT_EQ(layer->Volume(), 0.43f);
    Frames(4);
    // The party needs seven frames to reach 0.6, so after four it stands at 0.6 * 4 / 7, about
    // 0.343.
    EXPECT_NEAR(music->birthdayMusic->Volume(), 0.6f * 4.0f / 7.0f, 1e-3f);
    Frames(3);
    EXPECT_FLOAT_EQ(music->birthdayMusic->Volume(), 0.6f);

    music->StopCurrentTrack();
    EXPECT_EQ(music->CurrentTrack(), Track::None);
    for (auto* layer : layers) EXPECT_FLOAT_EQ(layer->Volume(), full);  // reset at once, then down
    music->PlayCelebrationMusic();  // refused while the party stops
    Frames(7);
    EXPECT_EQ(music->birthdayMusic->Clip(), nullptr);
    EXPECT_FALSE(music->birthdayMusic->GetGameObject().ActiveSelf());
    EXPECT_FALSE(music->isCelebMusicFadingOut);
    // Eleven frames after the stop the layers are silent because they stopped, not because of
    // their volume. That is back at full, ready for the next start.
    Frames(4);
    for (auto* layer : layers) {
        EXPECT_FALSE(layer->IsPlaying());
        EXPECT_FLOAT_EQ(layer->Volume(), full);
    }
}

TEST_F(MusicControllerTest, StoppingThePartyInTheRoomKeepsItsClip) {
    music->PlayMusic(Track::Main);
    // Unlike StopCurrentTrack in the test above, this leaves Main as the current track, and then
    // the clip stays loaded although the method's name speaks of unloading.
    music->StopAndUnloadCelebrationMusic();
    Frames(8);
    EXPECT_EQ(ClipName(music->birthdayMusic), "Audio/Music/Birthday/Party");
    EXPECT_FLOAT_EQ(music->birthdayMusic->Volume(), 0.0f);
}

TEST_F(MusicControllerTest, OnlyFacepaintFadesTheRoomMusicOut) {
    music->PlayMusic(Track::Main);
    Frames(10);
    music->PlayMusic(Track::Basketball);
    EXPECT_EQ(ClipName(music->sourceMusic), "Audio/Music/Basketball");
    // Longer than the eleven frames after which Facepaint has stopped the layers below, so a
    // fade-out begun by Basketball would have finished by now.
    Frames(12);
    for (auto* layer : layers) EXPECT_TRUE(layer->IsPlaying());

    // Main is requested again first, so that Facepaint also takes over from the room music.
    music->PlayMusic(Track::Main);
    music->PlayMusic(Track::Facepaint);
    EXPECT_EQ(ClipName(music->sourceMusic), "Audio/Music/Facepaint");
    Frames(11);
    for (auto* layer : layers) EXPECT_FALSE(layer->IsPlaying());
}

TEST_F(MusicControllerTest, TheCurrentTrackAgainDoesNothingAndTheSwitchOnlyMutesTheMixer) {
    music->PlayMusic(Track::Intro);
    EXPECT_EQ(ClipName(music->sourceMusic), "Audio/Music/Intro");
    Frames(8);
    EXPECT_FLOAT_EQ(music->sourceMusic->Volume(), 1.0f);
    music->PlayMusic(Track::Intro);
    Frame();
    // A restart would fade in from zero and still be well below 1 after a single frame.
    EXPECT_FLOAT_EQ(music->sourceMusic->Volume(), 1.0f);  // not started again from silence

    music->SetMusicEnabled(false);
    EXPECT_FLOAT_EQ(MusicDb(), -80.0f);
    music->PlayMusic(Track::Jumper);
    // Tracks still change while music is off. Only the mixer holds them silent, so switching it on
    // again needs no restart.
    EXPECT_EQ(music->CurrentTrack(), Track::Jumper);
    EXPECT_EQ(ClipName(music->sourceMusic), "Audio/Music/Jumper");
    EXPECT_FLOAT_EQ(MusicDb(), -80.0f);
    music->SetMusicEnabled(true);
    EXPECT_FLOAT_EQ(MusicDb(), 0.0f);

    music->StopCurrentTrack();
    Frames(8);
    EXPECT_EQ(music->sourceMusic->Clip(), nullptr);
    EXPECT_FALSE(music->sourceMusic->IsPlaying());
}

TEST_F(MusicControllerTest, RestaurantsKeepTheTrackAndAmbientLoopsComeAndGo) {
    music->PlayRestaurantMusic(RestaurantType::FastFood);
    EXPECT_EQ(music->CurrentTrack(), Track::Restaurant);
    music->PlayRestaurantMusic(RestaurantType::Diner);
    EXPECT_EQ(ClipName(music->sourceMusic), "Audio/Music/Food Mini-Game/Diner");
    EXPECT_EQ(music->CurrentTrack(), Track::Restaurant);

    music->PlayAmbient(AmbientTrack::Underwater);
    EXPECT_TRUE(music->sourceAmbient->GetGameObject().ActiveSelf());
    EXPECT_EQ(ClipName(music->sourceAmbient), "Audio/Ambient/Underwater");
    Frames(7);
    EXPECT_FLOAT_EQ(music->sourceAmbient->Volume(), 1.0f);
    bool faded = false;
    // The callback writes to a local by reference. That works because the 0.3 second fade ends
    // within the four frames run below, while the local still exists.
    music->StopAmbient(0.3f, [&] { faded = true; });
    Frames(4);
    EXPECT_TRUE(faded);
    EXPECT_FALSE(music->sourceAmbient->GetGameObject().ActiveSelf());
    EXPECT_EQ(music->sourceAmbient->Clip(), nullptr);
}

TEST(AudioLoadDataTest, MissingEntriesAndAssetsAreLoggedOnceAndGiveSilence) {
    engine::LogCapture log{engine::LogCapture::Quiet};
    auto missing = AudioLoadData::Load("audio/NoSuchLoadData");
    EXPECT_FALSE(missing->MinigamesAudioPath(Track::Jumper));
    EXPECT_FALSE(missing->RoomAudioPath(WorldTypeMusic::Room));
    // Two lookups failed, yet only one error is counted: the missing asset is reported once, not
    // once per lookup.
    EXPECT_EQ(log.Count(engine::LogType::Error), 1u);
    EXPECT_TRUE(log.ContainsFragment(engine::LogType::Error, "audio/NoSuchLoadData"));

    AudioLoadData data;
    data.minigamesAudio = {{"a", Track::Jumper, "Jumper"}, {"b", Track::Jumper, "Other"}};
    data.restaurantsAudio = {};
    EXPECT_EQ(data.MinigamesAudioPath(Track::Jumper), "Jumper");  // the first of two entries
    EXPECT_TRUE(log.ContainsFragment(engine::LogType::Warning, "Jumper twice"));
    EXPECT_FALSE(data.RestaurantAudioPath(RestaurantType::Diner));
    EXPECT_TRUE(log.ContainsFragment(engine::LogType::Error, "no entry for Diner"));

    auto game = AudioLoadData::Load(AudioLoadData::ASSET);  // the game's own names every kind
    // The count so far includes the errors provoked above, so the game's data is judged by whether
    // the number grows.
    const std::size_t errors = log.Count(engine::LogType::Error);
    for (Track track : EnumValues<Track>()) {
        // These five tracks are not required to have a path in the minigame list; every other
        // track must have one.
        if (track != Track::None && track != Track::Intro && track != Track::Main && track != Track::Mask &&
            track != Track::Restaurant) {
            EXPECT_TRUE(game->MinigamesAudioPath(track)) << EnumName(track);
        }
    }
    for (WorldTypeMusic world : EnumValues<WorldTypeMusic>()) EXPECT_TRUE(game->RoomAudioPath(world));
    // The ambient kinds are listed by hand, so a new one is checked only once it is added here.
    // The room and restaurant loops follow their enums by themselves.
    for (AmbientTrack ambient : {AmbientTrack::Forest, AmbientTrack::Underwater, AmbientTrack::Windy}) {
        EXPECT_TRUE(game->AmbientAudioPath(ambient));
    }
    for (RestaurantType restaurant : EnumValues<RestaurantType>()) EXPECT_TRUE(game->RestaurantAudioPath(restaurant));
    EXPECT_EQ(log.Count(engine::LogType::Error), errors);
}

}  // namespace
