// The jumper scenes as the game builds them (the data under assets/data/minigames/jumper/),
// in a fresh store with a recording transition, stepped at 60 frames a second, with the
// shared random source seeded. Open() builds the scene without starting it; Play() also
// runs its first frame (the grid is built, the word drawn).
#pragma once

#include <gtest/gtest.h>

#include <optional>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "game/framework/PlayerDataManager.h"
#include "game/framework/TempDataManager.h"
#include "game/framework/input/InputManager.h"
#include "game/minigames/jumper/JumperControllerV2.h"
#include "game/minigames/jumper/JumperPlatformV2.h"
#include "game/minigames/jumper/JumperScene.h"
#include "game/minigames/jumper/JumperUIController.h"
#include "game/minigames/jumper/JumperWordController.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/MinigameFakes.h"

namespace jumper_test {

class JumperTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Reset(1.0 / 60.0, 0.02f);
        store_.emplace();
        engine::Random::InitState(7);
        LetterSpriteLoader::ResetForTests();
        // What the main room's item display tells the jumper: the number of reward toys.
        TempDataManager::instance().JumperToysCount = 24;
    }
    void TearDown() override {
        game = nullptr;
        InputManager::EnableInput();
        ads_.reset();
        transition_.reset();
        engine::Engine::Instance().Initialize({});
        store_.reset();
        EngineTest::TearDown();
    }

    JumperControllerV2& Open(const char* scene = "Jumper", bool rewardedAds = false) {
        ads_.emplace(rewardedAds);
        transition_.emplace();
        RegisterJumperScenes();
        engine::SceneManager::LoadScene(scene);
        game = engine::FindObjectOfType<JumperControllerV2>();
        EXPECT_NE(game, nullptr);
        return *game;
    }
    JumperControllerV2& Play(const char* scene = "Jumper", bool rewardedAds = false) {
        Open(scene, rewardedAds);
        Frame();
        return *game;
    }
    void Seconds(double seconds) { Frames(static_cast<long long>(seconds * 60.0 + 0.5)); }
    // Frames until the creature has landed (or the run failed).
    void Land() {
        for (int i = 0; i < 120 && game->isJumping; ++i) Frame();
    }
    void Jump(int dir) {
        game->GoInADirection(dir);
        Land();
    }
    // The slots of the ring row of `level` rows above the creature.
    int Ring(int rowsAbove) const {
        int row = game->animalY + rowsAbove;
        game->TryFixAdjustedIndex(row);
        return row;
    }
    // Empties the creature's next row and puts a platform of `kind` in `column`.
    JumperPlatformV2* PlaceNext(int column, const JumperPlatformTemplate& kind) {
        const int row = Ring(1);
        for (auto& slot : game->gridPlatforms[static_cast<std::size_t>(row)]) {
            if (slot) engine::Object::DestroyImmediate(&slot->GetGameObject());
            slot = nullptr;
        }
        const auto& preset = game->Preset();
        const float y = preset.firstOffset + preset.platformSpacing * static_cast<float>(game->animalY + 1);
        return game->CreatePlatform(kind, {game->GetXPosInGrid(column), y, 0.0f}, row, column);
    }
    const JumperPlatformTemplate& Kind(int index) const { return game->Preset().platformTemplates[static_cast<std::size_t>(index)]; }

    static bool Shown(const engine::Component* c) { return c && c->GetGameObject().ActiveSelf(); }

    engine::LogCapture log_{engine::LogCapture::Quiet};
    std::optional<testing_support::MemoryStore> store_;
    std::optional<testing_support::RewardedAdsSwitch> ads_;
    std::optional<testing_support::RecordingTransition> transition_;
    JumperControllerV2* game = nullptr;
};

}  // namespace jumper_test
