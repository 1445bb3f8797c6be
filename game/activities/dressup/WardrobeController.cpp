/*
 * Takes a creature from the main room into dress-up through a chain of overridden toy steps.
 * EquipToy decides whether the creature may enter, BeginEquip records its scale and the instant
 * flag, UpdateInAir shrinks it from that scale, and EndEquip starts the DoorsClosed routine, which
 * leaves the room. The doors' skeleton, the animation data and the badge are each optional, so
 * every use checks for null first. RegisterWardrobePrefab supplies them from the layout JSON.
 */
#include "game/activities/dressup/WardrobeController.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Prefabs.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/skeleton/AnimationState.h"
#include "engine/skeleton/SkeletonComponent.h"
#include "game/framework/PlayerDataManager.h"
#include "game/framework/SavedDataHelper.h"
#include "game/framework/TempDataManager.h"
#include "game/framework/prefabs/PrefabLayout.h"
#include "game/framework/sound/SoundController.h"
#include "game/toys/base/ToyPrefabs.h"
#include "game/toys/scenes/SceneToySteps.h"
#include "game/world/badges/NotificationController.h"
#include "game/world/badges/NotificationDataManager.h"
#include "game/world/creatures/AnimalBehaviour.h"

namespace {
constexpr const char* WARDROBE_DATA = "data/toys/Wardrobe";
constexpr const char* WARDROBE_ANIMATIONS = "data/toys/WardrobeAnimations";

// Adding, showing and clearing the badge all go through this one key; a different key in any of
// them would miss the pending entry.
std::string BadgeKey() { return std::string(EnumName(NotificationLocation::Wardrobe)); }
}  // namespace

// Until BeginEquip has saved the first-time flag, each enabling enters the badge as pending again.
void WardrobeController::OnEnable() {
    ToyBase::OnEnable();
    if (!SavedDataHelper::GetBool(WARDROBE_SAVED_DATA_KEY, false)) {
        NotificationDataManager::Instance().AddPendingNotification(BadgeKey(), NotificationType::Clothes);
    }
    if (notification) notification->InitNotification(BadgeKey(), NotificationType::Clothes);
}

// Touches reach the base toy only while the wardrobe is empty, so tapping cannot disturb a
// creature already on its way in.
void WardrobeController::OnTouch(const std::shared_ptr<WrenTouch>& touch) {
    if (state == ToyState::Empty) ToyBase::OnTouch(touch);
}

bool WardrobeController::EquipToy(AnimalBehaviour* creature, bool selfEquipped, bool instant) {
    // Going in opens the dress-up scene, which the child asks for (a carry, the picker): a
    // creature that walks or falls into the wardrobe by itself is not taken.
    if (selfEquipped) return false;
    // This comes before the base toy answers, so the activity counts as played even when the
    // creature is then refused.
    PlayerDataManager::Instance().SetIsActivityPlayed(ActivitiesList::DressUp);
    const bool taken = ToyBase::EquipToy(creature, selfEquipped, instant);
    if (!taken) engine::Log::Info("Wardrobe: the creature is not taken in");
    return taken;
}

// Plays first once on track 0 and queues then, if given, as a loop behind it. A missing skeleton
// or an empty first name does nothing; a missing animation is logged.
void WardrobeController::PlayDoors(const std::string& first, const std::string& then, float firstEnd) {
    engine::AnimationState* doors = skeletonAnimation ? skeletonAnimation->GetAnimationState() : nullptr;
    if (doors == nullptr || first.empty()) return;
    auto entry = doors->SetAnimation(0, first, false);
    if (!entry) {
        engine::Log::Error("Wardrobe: the animation '" + first + "' is missing");
        return;
    }
    // The cut can only shorten: with firstEnd 0.55 an animation of 1.2 seconds ends at 0.55, while
    // one of 0.4 keeps its 0.4.
    if (firstEnd > 0.0f) entry->SetAnimationEnd(std::min(firstEnd, entry->AnimationEnd()));
    if (!then.empty() && !doors->AddAnimation(0, then, true, 0.0f)) {
        engine::Log::Error("Wardrobe: the animation '" + then + "' is missing");
    }
}

void WardrobeController::BeginEquip(AnimalBehaviour* creature, bool instant) {
    if (creature) {
        // Only x is kept, and UpdateInAir writes it to all three axes, so the creature is expected
        // to be scaled uniformly.
        initialBabyScale_ = creature->GetTransform().LocalScale().x;
        engine::Log::Info("Wardrobe: " + EnumName(creature->AnimalType()) + " goes in");
    }
    SavedDataHelper::SetBool(WARDROBE_SAVED_DATA_KEY, true);
    if (notification) {
        notification->TryRemoveNotification();
    } else {
        // Without a badge component the pending entry is cleared directly in the data, so it does
        // not outlive the first visit.
        NotificationDataManager::Instance().ClearNotification(BadgeKey(), NotificationType::Clothes);
    }
    // Nothing in this class turns room input back on; the sequence ends by leaving the room.
    Toys::SetRoomInputEnabled(false);
    if (animations) PlayDoors(animations->IdleToOpen(), animations->IdleOpen());
    // Stored before the base step runs because EndEquip reads it to choose between closing the
    // doors and leaving at once.
    instant_ = instant;
    ToyBase::BeginEquip(creature, instant);
}

void WardrobeController::UpdateInAir() {
    if (AnimalBehaviour* creature = animal.Get()) {
        // Worked from the starting scale, not the current one, so the shrinking does not compound:
        // from 1.2, a jumpTime of 0.25 gives 0.9. The clamp keeps a jumpTime of 1.1 at zero
        // instead of -0.12.
        const float scale = initialBabyScale_ * (1.0f - std::clamp(jumpTime, 0.0f, 1.0f));
        creature->GetTransform().SetLocalScale({scale, scale, scale});
    }
    ToyBase::UpdateInAir();
}

void WardrobeController::EndEquip() {
    float delay = 0.0f;
    if (!instant_) {
        if (SoundController* sounds = SoundController::Instance()) {
            sounds->PlayMainRoomToySound(MainRoomToysSounds::WardrobeClick);
        }
        // The same constant cuts the animation and sets the wait, so the room is not left before
        // the doors' closing time is over.
        if (animations) PlayDoors(animations->OpenToClosedBoth(), {}, CLOSE_SECONDS);
        delay = CLOSE_SECONDS;
    }
    // The routine holds its own copy of the reference, so it does not depend on what the base
    // EndEquip does with animal.
    StartCoroutine(DoorsClosed(delay, animal));
    ToyBase::EndEquip();
}

engine::Routine WardrobeController::DoorsClosed(float delay, engine::Ref<AnimalBehaviour> creature) {
    if (delay > 0.0f) {
        co_await engine::WaitForSeconds(delay);
    } else {
        // Even an instant entry waits a frame, which lets EndEquip finish before the room is left.
        co_await engine::NextFrame();
    }
    // The creature may be gone after the wait; the room is then still left, with None as the kind.
    const BabyTypes kind = creature ? creature->AnimalType() : BabyTypes::None;
    TempDataManager::instance().SelectedAnimalForActivity = kind;
    if (creature) creature->GetGameObject().SetActive(false);
    Toys::LeaveRoomWith(kind, Scenes::DressUp);
}

void RegisterWardrobePrefab() {
    // A repeated call keeps the prefab that is already registered.
    if (engine::Prefabs::Has("Toys/Wardrobe")) return;
    engine::Prefabs::Register("Toys/Wardrobe", [](engine::GameObject& root) {
        auto* wardrobe = root.AddComponent<WardrobeController>();
        const nlohmann::json layout = PrefabLayout::Load(WARDROBE_DATA);
        BuildPlaceholderToy(root, *wardrobe, layout);
        // The layout may name its own animation data. If none loads, animations stays null and the
        // doors are not played on entering or leaving.
        if (auto loaded = WardrobeAnimationsData::Load(layout.value("animations", std::string(WARDROBE_ANIMATIONS)))) {
            wardrobe->animations = std::make_shared<const WardrobeAnimationsData>(*loaded);
        }
        // The doors: the wardrobe's own skeleton when its data names one.
        const std::string skeleton = layout.value("skeleton", std::string());
        if (!skeleton.empty()) {
            engine::GameObject* doors = engine::GameObject::Create("WardrobeDoors", &root.GetTransform());
            doors->GetTransform().SetLocalPosition(PrefabLayout::Vec3(layout, "doorsOffset", {0.0f, 0.0f, -0.01f}));
            auto* component = doors->AddComponent<engine::SkeletonAnimation>();
            component->SetSkeletonDataAsset(skeleton);
            component->Initialize(false);
            wardrobe->skeletonAnimation = component;
            // The closed doors loop their idle until BeginEquip replaces it on the same track.
            if (wardrobe->animations && component->GetAnimationState()) {
                component->GetAnimationState()->SetAnimation(0, wardrobe->animations->Idle(), true);
            }
        }
        engine::GameObject* badge = engine::GameObject::Create("WardrobeBadge", &root.GetTransform());
        badge->GetTransform().SetLocalPosition(PrefabLayout::Vec3(layout, "badgeOffset", {0.7f, 2.2f, -0.05f}));
        auto* look = badge->AddComponent<engine::SpriteRenderer>();
        look->SetLook(PrefabLayout::Look(layout, "badge"));
        look->SetSortingOrder(20);
        wardrobe->notification = badge->AddComponent<NotificationController>();
        wardrobe->notification->animate = true;
    });
}
