/*
 * Checks what the start menu does to music and mixer volumes for the saved sound switches. The
 * order matters: the indicators are reloaded, switches are set, and only then is the menu opened,
 * so its controllers start from those values.
 */
#include <gtest/gtest.h>

#include "game/framework/sound/MusicController.h"
#include "game/framework/sound/SoundController.h"
#include "sdk/core/IndicatorManager.h"
#include "tests/game/world/SceneFlowFixture.h"

namespace {

using namespace Wrenfield::Indicators;

class StartMenuSoundsTest : public scene_flow_test::SceneFlowTest {
protected:
    void TearDown() override {
        // Done ahead of the base teardown, so switches changed by a test don't carry over into the
        // next one.
        IndicatorManager::Reload();
        SceneFlowTest::TearDown();
    }
    static float Db(const char* parameter) {
        float db = 0.0f;
        // Needs the start menu to be open, since that brings the sound controller.
        SoundController::Instance()->mixer->GetFloat(parameter, db);
        return db;
    }
};

TEST_F(StartMenuSoundsTest, TheStartMenuPlaysTheIntroWithTheSwitchesOn) {
    IndicatorManager::Reload();
    OpenStartMenu();
    MusicController* music = MusicController::Instance();
    ASSERT_NE(music, nullptr);
    EXPECT_EQ(music->CurrentTrack(), Track::Intro);
    EXPECT_TRUE(music->sourceMusic->IsPlaying());
    EXPECT_EQ(music->sourceMusic->Clip()->Name(), "Audio/Music/Intro");
    EXPECT_EQ(music->sourceMusic->OutputAudioMixerGroup()->Name(), "Music");
    // 0 dB leaves the signal unchanged.
    EXPECT_FLOAT_EQ(Db("SFXVolume"), 0.0f);
    EXPECT_FLOAT_EQ(Db("MusicVolume"), 0.0f);
    EXPECT_FALSE(SoundController::Instance()->IsFadingOut());  // the uncover faded effects back in
    EXPECT_NE(SoundController::Instance()->PlayUISound(UISounds::ButtonClick), nullptr);
}

TEST_F(StartMenuSoundsTest, SavedSwitchesOffSilenceTheMixerAndTheIntroStillStarts) {
    IndicatorManager::Reload();
    IndicatorManager::GetController(IndicatorType::Sounds).SetValue(false);
    IndicatorManager::GetController(IndicatorType::Music).SetValue(false);
    OpenStartMenu();
    // -80 dB is 1/10000 of the amplitude, silence in practice. Muting acts on the mixer, so the
    // intro is still the current track.
    EXPECT_FLOAT_EQ(Db("SFXVolume"), -80.0f);
    EXPECT_FLOAT_EQ(Db("MusicVolume"), -80.0f);
    EXPECT_FLOAT_EQ(SoundController::Instance()->GlobalAudioVolume(), 0.0f);
    EXPECT_EQ(MusicController::Instance()->CurrentTrack(), Track::Intro);
}

}  // namespace
