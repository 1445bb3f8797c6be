// RoomDoor: the door between the two rooms, a toy with five states kept under one saved
// key ("KitchenDoorState") that both rooms' doors share.
//
//   Locked -> Unlocking (StartUnlockSequence) -> UnlockedClosed (after the unlock motion)
//          -> Opening (a tap, or a creature dropped in) -> Open (after the open motion)
//
// A tap on the locked door rattles it and shows the key in its thought bubble (the bubble
// also comes back by itself every 5 to 10 s); the unlock sequence turns the lock and shows
// a floating key. A tap on the closed, unlocked door opens it and leaves for `leadsToScene`
// at once; a tap on the open door covers the screen, offers an interstitial and then
// leaves. A creature dropped into an unlocked door goes along to the other room.
//
// The door's looks and motions are animations of its skeleton (skeletons/room_door): an idle
// for each of locked, unlocked and open, the locked rattle, the unlock and the open; the
// state changes when the unlock or the open has played. The key floats as its own object.
//
// The second room builds its door from its scene; the main room loads it as the special
// item `KitchenDoor` (template PREFAB, placed by the item's record) and makes it its door.
//
//   RoomDoor* door = RoomDoor::Create({-2.2f, 1.7f, 1.5f}, layout["door"]);  // "RoomDoor"
//   door->Init();                       // the room's start, or the item's load
//   door->StartUnlockSequence();        // the room's rule for the first unlock
#pragma once

#include <nlohmann/json.hpp>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/math/Vector3.h"
#include "engine/render/PlaceholderLook.h"
#include "engine/skeleton/SkeletonComponent.h"
#include "game/framework/animation/SpineAnimationsController.h"
#include "game/framework/ProgressStates.h"
#include "game/framework/Scenes.h"
#include "game/toys/base/ToyBase.h"
#include "game/world/badges/NewItemNotification.h"
#include "game/world/items/IRoomDoor.h"
#include "game/framework/sound/SoundHandle.h"

namespace engine {
class AudioSource;
class Collider2D;
class SpriteRenderer;
}  // namespace engine
class MindBubble;

class RoomDoor : public ToyBase, public IRoomDoor {
public:
    static constexpr float HINT_SHOW_DELAY_MIN = 5.0f;
    static constexpr float HINT_SHOW_DELAY_MAX = 10.0f;
    static constexpr float HINT_STOPPED_DELAY = 25.0f;
    static constexpr float HINT_ICON_SIZE = 40.0f;
    static constexpr float HINT_TIME = 4.0f;
    static constexpr float IDLE_SOUND_VOLUME = 0.75f;
    static constexpr const char* DATA = "data/toys/RoomDoor";
    static constexpr const char* PREFAB = "Toys/SpecialKitchenDoor";  // the main room's door item

    // --- set with the door's template ---------------------------------------------------
    engine::Ref<MindBubble> mindBubble;
    engine::PlaceholderLook keySprite;          // the key shown in the bubble
    engine::Ref<engine::SkeletonAnimation> doorAnimation;
    engine::Collider2D* touchCollider = nullptr;
    engine::Ref<engine::GameObject> keyPopup;   // the floating key of the unlock sequence
    std::string keyFxTemplate;                  // effect prefab spawned at the key
    engine::Ref<NewItemNotification> notification;
    Scenes leadsToScene = Scenes::SecondRoom;
    SpineAni openAnim, unlockAnim, lockedInteractAnim, idleLocked, idleUnlocked, idleOpened;
    SpineAnimationsController::Entry lockedInteractionEntry;  // the rattle playing, if any
    float hintTimer = 0.0f;
    float hintDelay = 0.0f;
    engine::Vector3 originalKeyScale{1.0f, 1.0f, 1.0f};
    float originalKeyY = 0.0f;
    SoundHandle roomIdleSource;

    RoomDoorState State() const override { return state_; }
    engine::Collider2D* TouchCollider() const { return touchCollider; }
    // A rattle of the locked door is still playing.
    bool RattlePlaying() const { return lockedInteractionEntry && !lockedInteractionEntry->IsComplete(); }

    // A door built from data/toys/RoomDoor at `position`, with the room's part on top
    // ("leadsToScene" and any of the template's keys), named "RoomDoor".
    static RoomDoor* Create(const engine::Vector3& position, const nlohmann::json& part);
    // Builds the door on `root` (the template with `part` laid over it).
    static RoomDoor* Build(engine::GameObject& root, const nlohmann::json& part);
    // PREFAB: the door from its template alone, leading to the second room.
    static void RegisterPrefab();
    // The door of the current room, if it has one.
    static RoomDoor* OfCurrentRoom();

    void Init() override;
    void StartUnlockSequence() override;
    void SetNotificationReference(NewItemNotification* badge) override { notification = badge; }
    void SetNewHintDelay();
    void StopHint();

    bool CameraMovementAllowed() const override { return false; }
    // The door stands in the wall at the room's first span: the room does not grow for it.
    bool WidensRoom() const override { return false; }
    void OnTouch(const std::shared_ptr<WrenTouch>& touch) override;
    void OnTouchEnd(bool forced) override;
    bool EquipToy(AnimalBehaviour* creature, bool selfEquipped, bool instant) override;
    void BeginEquip(AnimalBehaviour* creature, bool instant) override;
    void EndEquip() override;
    void Update() override;
    void OnDisable() override;

private:
    void ShowHint();
    void OpenDoor();
    void UnlockDoor();
    void TryGoToNextScene(bool showInterstitial);
    void ToNextScene();
    // Plays `ani` once and then `next` looping (or `ani` looping without `next`); the
    // seconds `ani` lasts (0 without a skeleton).
    float Play(const SpineAni& ani, const SpineAni* next = nullptr);
    void SetTopBarShown(bool shown);
    engine::Routine KeyRoutine();

    RoomDoorState state_ = RoomDoorState::Locked;
    std::unique_ptr<SpineAnimationsController> animator_;
    float unlockTimer_ = 0.0f;  // seconds of the unlock still to play
    float openTimer_ = 0.0f;    // seconds of the open still to play
    bool topBarHidden_ = false;
    engine::SubscriptionId screenShownSubscription_ = 0;
    bool leaving_ = false;
};
