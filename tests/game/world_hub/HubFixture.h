// A room to test the hub in: a test room (its start order skipped) with a gifts manager, an
// item display of either room and the game's own assets, over a fresh data folder.
#pragma once

#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Prefabs.h"
#include "game/framework/AnimalDataManager.h"
#include "game/framework/input/HoverFeedback.h"
#include "game/toys/base/ToyPrefabs.h"
#include "game/world/hub/GiftsManager.h"
#include "game/world/hub/HubPrefabs.h"
#include "game/world/rooms/RoomBase.h"
#include "game/framework/RoomCallLog.h"
#include "game/scenes/RoomItemPrefabs.h"
#include "sdk/ads/AdServices.h"
#include "tests/game/framework/DataLayerFixture.h"

namespace hub_test {

class HubRoom : public RoomBase {
protected:
    const char* TrashLoadName() const override { return "TrashList"; }
    void RoomStart() override {}
};

class HubTest : public data_layer_test::DataLayerTest {
protected:
    void SetUp() override {
        DataLayerTest::SetUp();
        engine::Resources::SetRoot({});  // the game's own assets
        RoomCallLog::Clear();
        RegisterHubPrefabs();
        RegisterRoomItemPrefabs();  // the toys the item records name
        Wrenfield::AdServices::set_state(Wrenfield::AdServices::STATE_DISABLED);
    }
    void TearDown() override {
        RoomCallLog::Clear();
        Wrenfield::AdServices::set_state(Wrenfield::AdServices::STATE_DISABLED);
        DataLayerTest::TearDown();
    }

    template <typename Display>
    HubRoom& MakeRoom(Display*& display, RoomID id = RoomID::Main) {
        auto* managers = engine::GameObject::Create("Managers");
        room_ = engine::GameObject::Create("Room")->AddComponent<HubRoom>();
        room_->roomID = id;
        room_->giftsManager = managers->AddComponent<GiftsManager>();
        room_->hoverFeedbackController = managers->AddComponent<HoverFeedbackController>();
        display = engine::GameObject::Create("Items")->AddComponent<Display>();
        room_->itemsDisplay = display;
        return *room_;
    }

    static void AddAdults(std::initializer_list<BabyTypes> kinds) {
        int id = 1;
        for (BabyTypes kind : kinds) AnimalDataManager::Instance().AddNewAnimalData(kind, AnimalData(id++, kind, BabyLifeTypes::Adult));
    }

    static bool Called(const std::string& call) {
        const auto& calls = RoomCallLog::Calls();
        return std::find(calls.begin(), calls.end(), call) != calls.end();
    }

    HubRoom* room_ = nullptr;
};

}  // namespace hub_test
