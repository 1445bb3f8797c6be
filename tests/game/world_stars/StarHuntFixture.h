// A room for the star hunt and the portal: the creature room with its camera movement, a
// canvas with the stars bar, the star hunt over three spots (x -2, 2 and 10, ids 0 to 2) and
// two drawing pictures (4 and 7), and the portal from its template. The templates are the
// game's, shaped by their defaults (the test's assets hold no layouts).
#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Prefabs.h"
#include "engine/ui/Canvas.h"
#include "game/framework/PlayerDataManager.h"
#include "game/framework/camera/CameraMovement.h"
#include "game/world/portal/PortalController.h"
#include "game/world/portal/PortalPrefab.h"
#include "game/world/stars/CollectableStarsController.h"
#include "game/world/stars/LockedEggController.h"
#include "game/world/stars/StarsBar.h"
#include "game/world/stars/StarsPrefabs.h"
#include "tests/game/world_creatures/CreatureRoomFixture.h"

namespace star_hunt {

// Goes through the same JSON reader as real data. The two cool-downs differ, 60 s and 900 s, so a
// test can tell from the end date which was chosen. With the default of 2, the first closing takes
// the short one and later ones the long one.
inline std::shared_ptr<const PortalData> TestPortalData(int timesInitial = 2) {
    return PortalData::FromJson(nlohmann::json{{"spawnEgg", "dream"},
                                               {"timesInitialPortalCooldown", timesInitial},
                                               {"initialPortalCooldownTime", 60},
                                               {"portalCooldownTime", 900},
                                               {"initialPortalJumperDifficultyLevel", 1},
                                               {"initialPortalJumperStarDifficultyLevel", 3},
                                               {"spawnEggInPictureIndexes", {4, 7}},
                                               {"collectStarsBonusCoins", 50}},
                                "test portal data");
}

class StarHuntTest : public creature_room::CreatureRoomTest {
protected:
    void SetUp() override {
        // Must come first: the room, camera and animals used below are not made here but come from
        // the base fixture.
        CreatureRoomTest::SetUp();
        // The player data is shared between tests, so a cool-down or count left by an earlier one
        // would change how a portal starts.
        PlayerDataManager::ResetForTests();
        // Both registrations come before anything is built, as MakePortal later instantiates the
        // portal by its registered name.
        StarsPrefabs::Register();
        PortalPrefab::Register();
        room->camMovement = camera->GetGameObject().AddComponent<CameraMovement>();
        room->camMovement->cameraToMove = camera;
        animals->eggPositions.positions = {4.0f, 8.0f};
        engine::GameObject* canvas = engine::ui::CreateUiObject("Canvas");
        canvas->AddComponent<engine::ui::Canvas>();
        auto* root = engine::GameObject::Create("Stars");
        stars = root->AddComponent<CollectableStarsController>();
        for (float x : {-2.0f, 2.0f, 10.0f}) {
            engine::GameObject* spot = engine::GameObject::Create("Spot");
            spot->GetTransform().SetPosition({x, 4.0f, 0.0f});
            stars->starSpots.push_back(&spot->GetTransform());
        }
        stars->starsBar = StarsPrefabs::BuildStarsBar(canvas->GetTransform(), nlohmann::json::object());
        stars->cameraMovement = room->camMovement;
        stars->portalData = TestPortalData();
        // Switched off before the frame, so the hunt does not run during set-up; a test that needs
        // it activates the object itself.
        root->SetActive(false);
        Frame();
    }

    // Returns a portal that has its data and the fixture's stars but has not been started: the
    // caller still runs a frame and calls Init, after writing any saved state it should see. There
    // is no popups manager, so a test that opens a popup must set the references again.
    PortalController* MakePortal(std::shared_ptr<const PortalData> data = TestPortalData()) {
        engine::GameObject* object = engine::Prefabs::Instantiate(PortalPrefab::NAME, {14.0f, 0.0f, 0.0f},
                                                                  engine::Quaternion::Identity());
        auto* portal = object->GetComponent<PortalController>();
        portal->portalData = std::move(data);
        portal->SetWorldObjectReferences(nullptr, stars, nullptr);
        return portal;
    }

    // Gives the first locked newborn that is a LockedEggController. Other kinds and null entries
    // fail the cast and are passed over; the result is null when none matches, so check it before
    // use.
    LockedEggController* LockedEgg() const {
        for (const auto& locked : animals->LockedNewborns) {
            if (auto* egg = dynamic_cast<LockedEggController*>(locked.Get())) return egg;
        }
        return nullptr;
    }
    StarsBar* Bar() const { return stars->starsBar.Get(); }

    // Null until SetUp has run. The component belongs to its game object, so the fixture never
    // deletes it.
    CollectableStarsController* stars = nullptr;
};

}  // namespace star_hunt
