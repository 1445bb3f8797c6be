// A room for creature tests: a room object whose start order does not run (each test runs
// the parts it needs), bounds of 7 to the left and 25 to the right, a camera at x 0 that
// sees 5 units each way, the creature manager, and a light adult: an AnimalBehaviour on a
// sphere, with a mind bubble. The effect prefabs count how often they were made.
//
//   AnimalBehaviour* fox = AddAdult(BabyTypes::fox, {2, 0, -1});
//   animals->MoveAnimalOnscreen(BabyTypes::fox, true);
#pragma once

#include <map>
#include <string>

#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefabs.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/physics3d/SphereCollider.h"
#include "engine/render/Camera.h"
#include "game/framework/AnimalDataManager.h"
#include "game/framework/BedDataManager.h"
#include "game/world/creatures/AnimalBalancer.h"
#include "game/world/creatures/AnimalBehaviour.h"
#include "game/world/creatures/AnimalsManager.h"
#include "game/world/creatures/MindBubble.h"
#include "game/world/rooms/RoomBase.h"
#include "game/framework/RoomCallLog.h"
#include "tests/game/framework/DataLayerFixture.h"

namespace creature_room {

class BareRoom : public RoomBase {
protected:
    const char* TrashLoadName() const override { return "TrashList"; }
    void RoomStart() override {}
};

inline std::map<std::string, int>& EffectsMade() {
    static std::map<std::string, int> made;
    return made;
}

class CreatureRoomTest : public data_layer_test::DataLayerTest {
protected:
    void SetUp() override {
        DataLayerTest::SetUp();
        engine::Clock::SetNow(engine::DateTime(2026, 12, 20, 9, 0, 0, engine::DateTimeKind::Utc));
        AnimalBalancer::ResetForTests();
        RoomCallLog::Clear();
        EffectsMade().clear();
        engine::Prefabs::Register(AnimalsManager::ADULT_PREFAB, [](engine::GameObject& root) {
            auto* sphere = root.AddComponent<engine::SphereCollider>();
            auto* adult = root.AddComponent<AnimalBehaviour>();
            adult->sphereCollider = sphere;
            auto* touchArea = root.AddComponent<engine::BoxCollider2D>();
            adult->collideableCollider = touchArea;
            engine::GameObject* bubble = engine::GameObject::Create("MindBubble", &root.GetTransform());
            adult->mindBubble = bubble->AddComponent<MindBubble>();
        });
        for (const char* effect : {"StarParticles", "DisappearParticles", "PoofParticles"}) {
            engine::Prefabs::Register(effect, [effect](engine::GameObject&) { ++EffectsMade()[effect]; });
        }
        engine::GameObject* cameraObject = engine::GameObject::Create("Camera");
        cameraObject->GetTransform().SetPosition({0.0f, 2.0f, -10.0f});
        camera = cameraObject->AddComponent<engine::Camera>();
        camera->SetOrthographicSize(5.0f);
        camera->SetAspect(1.0f);
        auto* managers = engine::GameObject::Create("Managers");
        animals = managers->AddComponent<AnimalsManager>();
        room = engine::GameObject::Create("Room")->AddComponent<BareRoom>();
        room->animalsManager = animals;
        room->gameCamera = camera;
        Frame();
        room->ExtendRoom(false);  // 7 to the left, 25 to the right
        room->activeMaxAnimalCount = 41;
    }

    void TearDown() override {
        AnimalBalancer::ResetForTests();
        DataLayerTest::TearDown();
    }

    static void AddRecord(BabyTypes kind, BabyLifeTypes stage = BabyLifeTypes::Adult, int spawnId = 0) {
        AnimalDataManager::Instance().AddNewAnimalData(kind, AnimalData(spawnId, kind, stage));
    }
    // A record and its adult at that place, made the way a room start makes it.
    AnimalBehaviour* AddAdult(BabyTypes kind, const engine::Vector3& at) {
        AddRecord(kind);
        animals->SpawnExisting(BabyLifeTypes::Adult, kind, at, true, 0.0f);
        return animals->FindAnimalByType(kind);
    }

    engine::Camera* camera = nullptr;
    AnimalsManager* animals = nullptr;
    BareRoom* room = nullptr;
};

}  // namespace creature_room
