// ActivityToyBase: a toy whose creature starts a zoomed room activity (the feeding chair,
// the bath): once the creature sits down the room's activity manager zooms onto the toy
// and shows the activity's controls; the creature stays until the activity is closed.
//
//   class Bath : public ActivityToyBase { ... };
//   bath->zoomAmount = 5; bath->zoomAspectRatio = 1.5f;   // 7.5 on a square screen
#pragma once

#include <string>

#include "engine/math/Vector2.h"
#include "game/toys/base/ToyBase.h"
#include "game/world/activities/IActivityToy.h"

class ActivityToyBase : public ToyBase, public IActivityToy {
public:
    engine::Vector2 activityCenterPos;  // relative to the toy
    engine::Vector2 activityXBounds;    // x range, relative to the centre, creatures must leave
    float zoomAmount = 5.0f;            // at the reference aspect ratio
    float zoomAspectRatio = 1.5f;       // width over height
    std::string analyticsKey;
    bool isObjectInUse = false;

    UnlockableItem& ActivityItem() override { return *this; }
    const std::string& AnalyticsKey() const override { return analyticsKey; }
    const AnimalBehaviour* SeatedAnimal() const override;
    // The larger of the zoom and the zoom scaled by reference / current screen ratio.
    float AdjustedZoomAmount() const;
    static float AdjustedZoom(float zoom, float referenceRatio, float screenRatio);

    void Awake() override;
    void OnDestroy() override;
    void BeginEquip(AnimalBehaviour* creature, bool instant) override;
    void EndEquip() override;
    void EquipedUpdate() override {}  // no timed exit: the activity ends the stay
    void EndActivity() override;
    virtual void StartActivity();
    // A jump in without an activity.
    void BeginEquipNoActivity(AnimalBehaviour* creature, bool instant);

private:
    engine::Vector2 Centre() const;
    void OnAspectRatioChanged(float ratio);
};
