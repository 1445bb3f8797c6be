// The toy room with a saved-data store of its own (a fresh data folder) and a mind bubble
// on each creature, for the creature states: scripted draws, saved counters and icons.
//
//   class MyStateTest : public states_test::StatesTest {};
//   TEST_F(MyStateTest, Idles) {
//       AnimalBehaviour* creature = Spawn(BabyTypes::strawberry);   // Init, as the room does
//       Script(*creature, {0.5f, 0.1f});                            // its next uniform draws
//   }
#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <initializer_list>

#include "engine/app/Application.h"
#include "engine/app/BuildSettings.h"
#include "engine/io/Preferences.h"
#include "game/framework/AnimalDataManager.h"
#include "game/framework/PlayerDataManager.h"
#include "game/world/creatures/MindBubble.h"
#include "sdk/core/SavedData.h"
#include "tests/game/world/ToyRoomFixture.h"
#include "tests/support/TempFolder.h"

namespace states_test {

class StatesTest : public toy_room::ToyRoomTest {
protected:
    void SetUp() override {
        ToyRoomTest::SetUp();
        engine::Application::SetDataPath(dir_.Path());
        engine::BuildSettings::Set(Wrenfield::SavedData::API_SERVER_SETTING, "http://127.0.0.1:9");
        engine::Preferences::Open(dir_.Path() / "prefs.json");
        PlayerDataManager::ResetForTests();
        AnimalDataManager::ResetForTests();
        Wrenfield::SavedData::ResetForTests();
        Wrenfield::SavedData::Init();
    }

    void TearDown() override {
        PlayerDataManager::ResetForTests();
        AnimalDataManager::ResetForTests();
        Wrenfield::SavedData::WaitForPendingSaves();
        Wrenfield::SavedData::ResetForTests();
        engine::Preferences::Close();
        engine::BuildSettings::Remove(Wrenfield::SavedData::API_SERVER_SETTING);
        ToyRoomTest::TearDown();
    }

    // A saved creature of the kind and stage, spawned through Init at `at`.
    AnimalBehaviour* Spawn(BabyTypes kind, BabyLifeTypes stage = BabyLifeTypes::Adult, int spawnId = 1,
                           engine::Vector3 at = {0.0f, 0.0f, 0.0f}) {
        AnimalDataManager::SetNewAnimalData(kind, AnimalData(spawnId, kind, stage));
        AnimalBehaviour* creature = AddCreature(at, AnimalState::None, kind);
        creature->startupWaited = false;
        creature->animController.reset();
        auto* bubble = engine::GameObject::Create("Bubble", &creature->GetTransform())->AddComponent<MindBubble>();
        creature->mindBubble = bubble;
        creature->Init(kind);
        return creature;
    }

    int FramesUntil(const std::function<bool()>& done, int limit = 5000) {
        int frames = 0;
        while (!done() && frames < limit) {
            Frame();
            ++frames;
        }
        return frames;
    }

    // The creature's next uniform draws, in order; 0.5 once they are used up.
    static void Script(AnimalBehaviour& creature, std::initializer_list<float> draws) {
        auto queue = std::make_shared<std::deque<float>>(draws);
        creature.drawValue = [queue] {
            if (queue->empty()) return 0.5f;
            const float next = queue->front();
            queue->pop_front();
            return next;
        };
    }

    testing_support::TempFolder dir_;
};

}  // namespace states_test
