// ActivityManager: turns the room into a zoomed activity without a scene change, once an
// activity toy (bath, feeding chair and the like) has seated its creature: the camera zooms
// onto the toy and stops panning, creature drags end and world touches stop, the other room
// items slide out of the activity's zone, the other creatures leave it, two invisible walls
// rise at its edges and the room's controls give way to one exit control. Stopping reverses
// all of it, reports the page view of the time spent and offers an interstitial.
//
//   activities->StartActivity(bath, {4, 1}, {-3, 3}, 5.0f);   // zone from x 1 to x 7
//   activities->StopCurrentActivity();                       // from the toy's EndActivity
//
// One per room scene (Instance()); a second copy removes itself. The zoom-in items and the
// birthday party borrow the UI switch (HideUI / ShowUI) and the no-walk zone.
#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "game/framework/BabyTypes.h"

class IActivityToy;
class UnlockableItem;
class ActivityUIManager;
class AnimalsManager;
class ItemsDisplayBase;

struct MovedItemStruct {
    engine::Ref<engine::Transform> Transform;
    engine::Vector3 InitialPos;
};

class ActivityManager : public engine::Behaviour {
public:
    // --- set with the scene ---
    float animationTime = 1.0f;
    engine::Ref<AnimalsManager> animalsManager;
    engine::Ref<ItemsDisplayBase> itemsDisplay;
    float paddingX = 1.0f;
    engine::Ref<ActivityUIManager> uiManager;
    engine::Ref<engine::Transform> boundaryLeft;
    engine::Ref<engine::Transform> boundaryRight;

    static ActivityManager* Instance() { return instance_.Get(); }
    // An activity runs in the room.
    static bool ActivityActive();

    IActivityToy* Activity() const;
    const std::optional<std::vector<MovedItemStruct>>& MovedItems() const { return movedItems; }
    float TimeSpentInActivity() const { return timeSpentInActivity; }

    // The zone runs from centre.x + edges.x to centre.x + edges.y.
    void StartActivity(IActivityToy& toy, const engine::Vector2& centre, const engine::Vector2& edges, float zoom);
    void StopCurrentActivity();
    void UpdateZoom(const engine::Vector2& centre, float zoom);
    void CreateNoWalkBounds(float left, float right, const std::vector<BabyTypes>& excluded);
    void DeleteNoWalkZone();
    void HideUI(bool exitButtonAtOnce, std::function<void()> exitAction, bool hideCoinsBar);
    void ShowUI(bool hideCoinsBar);
    void ShowActivityButton();

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void MoveItemsOutOfView(float left, float right, const UnlockableItem& toy);
    engine::Routine ZoomNextFrame(engine::Vector2 centre, float zoom);
    engine::Routine SlideNextFrame(std::vector<MovedItemStruct> items, std::vector<float> targets);

    engine::Ref<UnlockableItem> activity;  // the running activity's toy (an IActivityToy)
    std::optional<std::vector<MovedItemStruct>> movedItems;
    float timeSpentInActivity = 0.0f;
    engine::RoutineHandle zoomWait_;
    engine::RoutineHandle slideWait_;

    static inline engine::Ref<ActivityManager> instance_;
};
