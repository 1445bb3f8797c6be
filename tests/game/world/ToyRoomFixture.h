// A small room to put creatures through toys in a few lines: the current room with its
// camera, a floor tagged "Bottom", the sound service, a touch router, creatures built the
// way the room builds its adults (skeleton, body, cool-down timer) and toys from the
// placeholder toy's builder.
//
//   class MyToyTest : public toy_room::ToyRoomTest {};
//   TEST_F(MyToyTest, Seats) {
//       auto* toy = AddToy({0, 0, 0});
//       auto* creature = AddCreature({-2, 0, 1});
//       ASSERT_TRUE(toy->EquipToy(creature, false, false));
//       Frames(30);
//   }
//
// Toys from their data come in with `Place<T>(loadPath)`; a plain room object (its trash
// list from "TrashList") stands in for the room where a toy asks for its width or trash.
#pragma once

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Prefabs.h"
#include "engine/input/Input.h"
#include "engine/physics3d/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/skeleton/SkeletonComponent.h"
#include "game/appearance/AnimalSkinsManager.h"
#include "game/framework/CurrentRoom.h"
#include "game/framework/input/InputManager.h"
#include "game/framework/input/ScreenCamera.h"
#include "game/framework/prefabs/FrameworkPrefabs.h"
#include "game/framework/prefabs/PrefabLayout.h"
#include "game/framework/sound/SoundController.h"
#include "game/toys/base/ToyPrefabs.h"
#include "game/world/creatures/AnimalBehaviour.h"
#include "game/world/rooms/RoomBase.h"
#include "game/framework/RoomCallLog.h"
#include "tests/support/EngineFixture.h"

namespace toy_room {

class TestRoom : public CurrentRoom::Source {
public:
    RoomID GetRoomID() const override { return RoomID::Main; }
    float GetHatchTime(BabyTypes, int) const override { return 0.0f; }
    engine::Camera* RoomCamera() const override { return camera; }
    engine::Camera* camera = nullptr;
};

// The room object itself, with nothing of its own.
class PlainRoom : public RoomBase {
protected:
    const char* TrashLoadName() const override { return "TrashList"; }
};

// The touch router's view of the screen: 100 pixels to a world unit.
class PixelCamera : public ScreenCamera {
public:
    engine::Vector3 ScreenToWorldPoint(const engine::Vector3& s) const override { return {s.x / 100, s.y / 100, s.z}; }
    engine::Ray ScreenPointToRay(const engine::Vector3& s) const override {
        return engine::Ray({s.x / 100, s.y / 100, -50.0f}, engine::Vector3::Forward());
    }
    bool Alive() const override { return true; }
};

// A toy that notes its hooks, in order.
class RecordingToy : public ToyBase {
public:
    void JumpEnded() override {
        calls.push_back("JumpEnded");
        ToyBase::JumpEnded();
    }
    void EndEquip() override {
        calls.push_back("EndEquip");
        ToyBase::EndEquip();
    }
    void BeginRemove(AnimalBehaviour* creature) override {
        calls.push_back("BeginRemove");
        ToyBase::BeginRemove(creature);
    }
    void EndRemove() override {
        calls.push_back("EndRemove");
        ToyBase::EndRemove();
    }
    std::vector<std::string> calls;
};

class ToyRoomTest : public testing_support::EngineTest {
protected:
    // 1.5 x 1/24 is exactly 1/16: a jump takes 16 frames, 2/3 s.
    static constexpr double ROOM_FRAME = 1.0 / 24.0;

    void SetUp() override {
        EngineTest::SetUp();
        Reset(ROOM_FRAME, static_cast<float>(ROOM_FRAME));
        RoomCallLog::Clear();
        engine::Input::SetBackend(nullptr);
        engine::Input::Attach();
        InputManager::SetTransitionRayCasterSource(nullptr);

        auto* cameraObject = engine::GameObject::Create("GameCamera");
        cameraObject->GetTransform().SetPosition({0.0f, 0.0f, -10.0f});
        room.camera = cameraObject->AddComponent<engine::Camera>();
        room.camera->SetOrthographic(true);
        room.camera->SetOrthographicSize(5.0f);
        CurrentRoom::SetSource(&room);

        auto* floor = engine::GameObject::Create("Floor");
        floor->SetTag("Bottom");
        floor->GetTransform().SetPosition({0.0f, -1.0f, 0.0f});
        floor->AddComponent<engine::BoxCollider>()->SetSize({40.0f, 0.2f, 20.0f});

        RegisterFrameworkPrefabs();
        RegisterToyPrefabs();
        engine::Prefabs::Instantiate("SoundController");
        sounds = SoundController::Instance();

        router = engine::GameObject::Create("Router")->AddComponent<InputManager>();
        router->gameCamera = std::make_shared<PixelCamera>();
    }

    void TearDown() override {
        CurrentRoom::SetSource(nullptr);
        EngineTest::TearDown();
    }

    // An adult at `at` in `state`, past its start-up wait, without gravity (it stays where
    // it is put); `Init` is left to the test that wants it.
    AnimalBehaviour* AddCreature(engine::Vector3 at, AnimalState state = AnimalState::Walking,
                                 BabyTypes kind = BabyTypes::strawberry) {
        auto* object = engine::GameObject::Create("Creature");
        object->SetTag("Animal");
        object->GetTransform().SetPosition(at);
        auto* skeleton = object->AddComponent<engine::SkeletonAnimation>();
        skeleton->SetSkeletonDataAsset("skeletons/creature");
        skeleton->Initialize(true);
        auto* body = object->AddComponent<engine::Rigidbody>();
        body->SetUseGravity(false);
        auto* sphere = object->AddComponent<engine::SphereCollider>();
        sphere->SetRadius(0.4f);
        auto* creature = object->AddComponent<AnimalBehaviour>();
        creature->skeletonAnimation = skeleton;
        creature->rb = body;
        creature->sphereCollider = sphere;
        creature->coolDownTimer = object->AddComponent<CoolDownTimer>();
        creature->animalClothingWrapper = object->AddComponent<AnimalClothingWrapper>()->Init(*creature);
        creature->animalMakeupWrapper = object->AddComponent<AnimalMakeUpWrapper>()->Init(*creature);
        creature->animalType = kind;
        creature->animationsData = AnimalAnimationsData::Load(AnimalBehaviour::ANIMATIONS_DATA_PATH);
        creature->animController = std::make_unique<SpineAnimationsController>(*skeleton);
        creature->startupWaited = true;
        creature->SetState(state);
        return creature;
    }

    // A placeholder toy with its foot at `at` (z follows y), initialised as the room does.
    template <typename T = RecordingToy>
    T* AddToy(engine::Vector3 at) {
        auto* object = engine::GameObject::Create("Toy");
        object->GetTransform().SetPosition(at);
        auto* toy = object->AddComponent<T>();
        BuildPlaceholderToy(*object, *toy, PrefabLayout::Load(PLACEHOLDER_TOY_DATA));
        toy->Init();
        return toy;
    }

    // A toy from its data at `at`, initialised as the room does.
    template <typename T>
    T* Place(const char* loadPath, engine::Vector3 at = {0.0f, -0.7f, -1.9232f}) {
        engine::GameObject* object = engine::Prefabs::Instantiate(loadPath, at, engine::Quaternion::Identity());
        T* toy = object ? object->GetComponent<T>() : nullptr;
        EXPECT_NE(toy, nullptr) << loadPath;
        if (toy) toy->Init();
        return toy;
    }

    // Frames until the condition holds (at most `limit`); the seconds it took.
    template <typename Condition>
    double SecondsUntil(Condition done, int limit = 1000) {
        int frames = 0;
        while (!done() && frames < limit) {
            Frame();
            ++frames;
        }
        return frames * ROOM_FRAME;
    }

    // That much game time, to the nearest frame.
    void Seconds(double seconds) { Frames(static_cast<long long>(seconds / ROOM_FRAME + 0.5)); }

    PlainRoom* AddPlainRoom() { return engine::GameObject::Create("Room")->AddComponent<PlainRoom>(); }

    // The names of the clips that the pooled (positioned) sources are playing.
    std::vector<std::string> PlayingClips() const {
        std::vector<std::string> names;
        for (SoundSource* sound : sounds->playingSounds) {
            if (sound->source && sound->source->Clip()) names.push_back(sound->source->Clip()->Name());
        }
        return names;
    }

    TestRoom room;
    SoundController* sounds = nullptr;
    InputManager* router = nullptr;
    engine::LogCapture log{engine::LogCapture::Quiet};
};

}  // namespace toy_room
