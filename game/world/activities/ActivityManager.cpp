/*
 * Turns part of the room into a stage for one toy's activity and puts the room back afterwards.
 * StartActivity locks the camera and input, zooms in, slides the other items out, sends creatures
 * away and raises two walls; StopCurrentActivity undoes this from the state kept in between,
 * chiefly movedItems with the old positions. The zoom and the slides start one frame late in
 * coroutines, whose handles are kept so that a newer request or the end of the activity can cancel
 * them.
 */
#include "game/world/activities/ActivityManager.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/skeleton/SkeletonRenderer.h"
#include "engine/tween/Tweens.h"
#include "game/framework/Scenes.h"
#include "game/framework/ads/AdViewer.h"
#include "game/framework/camera/CameraMovement.h"
#include "game/framework/input/InputManager.h"
#include "game/framework/sound/SoundController.h"
#include "game/framework/ui/PageViewTracker.h"
#include "game/world/activities/IActivityToy.h"
#include "game/world/activities/ActivityUIManager.h"
#include "game/world/creatures/AnimalBehaviour.h"
#include "game/world/creatures/AnimalsManager.h"
#include "game/world/creatures/IBallToy.h"
#include "game/world/items/ItemsDisplayBase.h"
#include "game/world/items/UnlockableItem.h"
#include "game/world/rooms/RoomBase.h"

namespace {

void PlayToySound(MainRoomToysSounds sound) {
    if (SoundController* sounds = SoundController::Instance()) sounds->PlayMainRoomToySound(sound);
}

bool IsBall(const engine::Transform& item) { return item.GetGameObject().GetComponent<IBallToy>() != nullptr; }

// How far an item's drawing (its pictures and skeletons) reaches to the left and to the
// right of its position; nothing drawn reaches nowhere.
struct Reach {
    float left = 0.0f;
    float right = 0.0f;
};

// Each side is the furthest extent over the enabled renderers, and starting from 0 keeps it from
// going negative. An item at x = 2 drawn from 2.5 to 3 reaches 0 to the left and 1 to the right.
Reach DrawnReach(const engine::Transform& item) {
    Reach reach;
    const float x = item.Position().x;
    const auto take = [&](const engine::Renderer& renderer) {
        if (!renderer.Enabled()) return;
        const engine::Bounds bounds = renderer.GetBounds();
        reach.left = std::max(reach.left, x - bounds.Min().x);
        reach.right = std::max(reach.right, bounds.Max().x - x);
    };
    for (const auto* sprite : item.GetGameObject().GetComponentsInChildren<engine::SpriteRenderer>()) take(*sprite);
    for (const auto* skeleton : item.GetGameObject().GetComponentsInChildren<engine::SkeletonRenderer>()) take(*skeleton);
    return reach;
}

}  // namespace

// Also false when there is no manager, so callers need not test for one.
bool ActivityManager::ActivityActive() {
    const ActivityManager* manager = instance_.Get();
    return manager != nullptr && manager->activity.Get() != nullptr;
}

// The running toy is stored as an UnlockableItem, so its activity side is found by a cast; the
// result is null when nothing runs or the item has been destroyed.
IActivityToy* ActivityManager::Activity() const { return dynamic_cast<IActivityToy*>(activity.Get()); }

// The first manager keeps the instance and a later one removes itself. OnDestroy therefore
// compares before it resets, or the departing duplicate would clear the first one's entry.
void ActivityManager::Awake() {
    if (instance_ && instance_.Get() != this) {
        engine::Object::Destroy(this);
        return;
    }
    instance_ = this;
}

void ActivityManager::OnDestroy() {
    if (instance_.Get() == this) instance_.Reset();
}

void ActivityManager::Update() {
    if (activity) timeSpentInActivity += engine::Time::DeltaTime();
}

void ActivityManager::StartActivity(IActivityToy& toy, const engine::Vector2& centre, const engine::Vector2& edges, float zoom) {
    PlayToySound(MainRoomToysSounds::ActivityStart);
    engine::Log::Info("ActivityManager: the " + toy.AnalyticsKey() + " activity starts");
    UnlockableItem& item = toy.ActivityItem();
    activity = &item;
    if (CameraMovement* camera = CameraMovement::Instance()) camera->SetAllowMovement(false);
    // Drags in progress end before interaction is switched off. StopCurrentActivity turns
    // interaction and camera movement on again, so each start needs its stop.
    InputManager::EndDraggingForAgents();
    InputManager::SetCanInteract(false);
    UpdateZoom(centre, zoom);
    // The edges are offsets from the centre, not world positions: centre 10 with edges -4 and 4
    // gives a zone from 6 to 14.
    const float left = centre.x + edges.x;
    const float right = centre.x + edges.y;
    MoveItemsOutOfView(left, right, item);
    std::vector<BabyTypes> excluded;
    // The creature already seated at the toy is exempt from the clearing of the zone.
    if (const AnimalBehaviour* seated = toy.SeatedAnimal()) excluded.push_back(seated->AnimalType());
    CreateNoWalkBounds(left, right, excluded);
    // The exit button can outlive the item, so its action holds a Ref and casts again when
    // pressed; with the item gone it does nothing.
    engine::Ref<UnlockableItem> running(&item);
    if (ActivityUIManager* ui = uiManager.Get()) {
        ui->Show(true, false, [running] {
            if (auto* toy = dynamic_cast<IActivityToy*>(running.Get())) toy->EndActivity();
        });
    }
}

void ActivityManager::UpdateZoom(const engine::Vector2& centre, float zoom) {
    // A zoom still waiting for its frame is dropped, so the latest request wins.
    if (zoomWait_) StopCoroutine(zoomWait_);
    zoomWait_ = StartCoroutine(ZoomNextFrame(centre, zoom));
}

// The centre is taken by value because the coroutine resumes after the caller's reference may have
// ended. The zoom lasts half as long as the slides.
engine::Routine ActivityManager::ZoomNextFrame(engine::Vector2 centre, float zoom) {
    co_await engine::NextFrame();
    if (CameraMovement* camera = CameraMovement::Instance()) camera->ZoomAndMoveIn(centre.x, centre.y, zoom, animationTime * 0.5f);
}

// Every item drawn inside the zone leaves it, a neighbour that stands on an edge or reaches
// over it as well: each parks paddingX beyond the nearer edge with the whole of its drawing.
void ActivityManager::MoveItemsOutOfView(float left, float right, const UnlockableItem& toy) {
    std::vector<MovedItemStruct> moved;
    std::vector<float> targets;
    if (const ItemsDisplayBase* display = itemsDisplay.Get()) {
        const float width = right - left;
        // The search is one zone width wider on each side, to find items that stand outside but
        // are drawn into the zone. A zone from 6 to 14 is searched from -2 to 22; the overlap test
        // below then drops those that do not reach in.
        for (engine::Transform* item : display->GetItemsInBounds(left - width, right + width)) {
            if (item == nullptr || item == &toy.GetTransform()) continue;
            const engine::Vector3 at = item->Position();
            const Reach reach = DrawnReach(*item);
            if (at.x + reach.right <= left || at.x - reach.left >= right) continue;
            moved.push_back({item, at});
            // With left 6, paddingX 2 and an item at 7 that reaches 1 to the right, the target is
            // 6 - 2 - 1 = 3, so its drawing ends at 4. An item exactly in the middle goes right.
            targets.push_back(std::fabs(left - at.x) < std::fabs(right - at.x) ? left - paddingX - reach.right
                                                                                : right + paddingX + reach.left);
        }
    }
    // The old positions are stored before the slide starts, so a stop within the same frame still
    // knows where everything belongs.
    movedItems = moved;
    if (slideWait_) StopCoroutine(slideWait_);
    slideWait_ = StartCoroutine(SlideNextFrame(std::move(moved), std::move(targets)));
}

// Both vectors are owned by the coroutine and share one index. An item destroyed during the wait
// is skipped, and its older tweens are killed so that they do not pull against the slide.
engine::Routine ActivityManager::SlideNextFrame(std::vector<MovedItemStruct> items, std::vector<float> targets) {
    co_await engine::NextFrame();
    for (std::size_t i = 0; i < items.size(); ++i) {
        engine::Transform* item = items[i].Transform.Get();
        if (item == nullptr) continue;
        engine::Tweens::Kill(item->GetGameObject());
        engine::Ref<engine::Transform> ref(item);
        // Taking a ball off the list is what keeps StopCurrentActivity from sending it home; a
        // ball still on its way is listed and does return. An empty movedItems means the activity
        // has already ended.
        engine::Tweens::MoveX(*item, targets[i], animationTime).OnComplete([this, ref] {
            // A ball stays where its slide ended.
            if (!ref || !IsBall(*ref.Get()) || !movedItems) return;
            std::erase_if(*movedItems, [&](const MovedItemStruct& entry) { return entry.Transform.Get() == ref.Get(); });
        });
    }
}

void ActivityManager::CreateNoWalkBounds(float left, float right, const std::vector<BabyTypes>& excluded) {
    if (AnimalsManager* animals = animalsManager ? animalsManager.Get() : AnimalsManager::Instance()) {
        // Creatures are cleared from half a unit beyond each wall, before the walls go up.
        animals->RemoveBabiesFromArea(left - 0.5f, right + 0.5f, excluded, false);
    }
    if (RoomBase* room = RoomBase::instance()) room->TryMovePuppyToInitialPosition({left, right});
    engine::Transform* leftWall = boundaryLeft.Get();
    engine::Transform* rightWall = boundaryRight.Get();
    if (leftWall == nullptr || rightWall == nullptr) return;
    // Both walls take their height and depth from the left one; only x differs.
    const engine::Vector3 at = leftWall->Position();
    leftWall->SetPosition({left, at.y, at.z});
    rightWall->SetPosition({right, at.y, at.z});
    leftWall->GetGameObject().SetActive(true);
    rightWall->GetGameObject().SetActive(true);
}

// The walls are hidden, not destroyed, so the next activity can place them again.
void ActivityManager::DeleteNoWalkZone() {
    if (engine::Transform* wall = boundaryLeft.Get()) wall->GetGameObject().SetActive(false);
    if (engine::Transform* wall = boundaryRight.Get()) wall->GetGameObject().SetActive(false);
}

void ActivityManager::StopCurrentActivity() {
    PlayToySound(MainRoomToysSounds::ActivityEnd);
    const IActivityToy* toy = Activity();
    engine::Log::Info("ActivityManager: the " + (toy ? toy->AnalyticsKey() : std::string()) + " activity ends");
    PageViewTracker::TrackPageView(toy ? toy->AnalyticsKey() : std::string(), timeSpentInActivity);
    timeSpentInActivity = 0.0f;
    const std::string room(EnumName(Scenes::MainRoom));
    Utility::AdViewer::PlayAdInterstitial(nullptr, room, room, true);
    if (ActivityUIManager* ui = uiManager.Get()) ui->Hide(false);
    // A slide that has not started must be cancelled first, or it would push the items out again
    // after they were sent back.
    if (slideWait_) StopCoroutine(slideWait_);
    if (movedItems) {
        for (const MovedItemStruct& entry : *movedItems) {
            engine::Transform* item = entry.Transform.Get();
            if (item == nullptr) continue;  // destroyed during the activity
            engine::Tweens::Kill(item->GetGameObject());
            // The whole stored position is restored, not just x, which also undoes any shift in
            // height or depth.
            engine::Tweens::Move(*item, entry.InitialPos, animationTime);
        }
    }
    movedItems.reset();
    DeleteNoWalkZone();
    if (CameraMovement* camera = CameraMovement::Instance()) {
        camera->ZoomOut(animationTime);
        camera->SetAllowMovement(true);
    }
    InputManager::SetCanInteract(true);
    // Cleared last, so ActivityActive stays true while the ad, the UI and the room are dealt with
    // above.
    activity.Reset();
}

// The names run opposite to the calls: HideUI shows the activity UI, as StartActivity does, and
// ShowUI hides it, as StopCurrentActivity does.
void ActivityManager::HideUI(bool exitButtonAtOnce, std::function<void()> exitAction, bool hideCoinsBar) {
    if (ActivityUIManager* ui = uiManager.Get()) ui->Show(exitButtonAtOnce, hideCoinsBar, std::move(exitAction));
}

void ActivityManager::ShowUI(bool hideCoinsBar) {
    if (ActivityUIManager* ui = uiManager.Get()) ui->Hide(hideCoinsBar);
}

void ActivityManager::ShowActivityButton() {
    if (ActivityUIManager* ui = uiManager.Get()) ui->ShowActivityButton();
}
