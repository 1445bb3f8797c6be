// LerpPosition (a UI element, obj) and LerpWorldPosition (its own object): swing the local
// position between startPos and endPos, or toward a new random point of the bounds' area
// every period (Random); Delay waits and then, when the next state is Random, starts the
// random swing.
#pragma once

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "game/framework/lerp/BaseLerp.h"

namespace engine::ui {
class RectTransform;
}

// What the two position lerps share; the subclass says what moves and how big the
// random area is.
class PositionLerpBase : public BaseLerp {
public:
    engine::Vector3 startPos;
    engine::Vector3 endPos;
    engine::Vector3 randomEndPos;
    int lerpCount = 1;
    float lerpSpeed = 5.0f;
    float defaultTimer = -0.01f;
    float lerpDuration = 1.0f;
    float lerpTimer = 0.0f;
    int lerpCounter = 0;
    LerpState lerpState = LerpState::Neutral;
    LerpState nextLerpState = LerpState::Neutral;
    float delayTime = 0.0f;
    float delayTimer = 0.0f;

    void StartLerp() override;
    void StartWithDelay(float delay, LerpState next);
    void StartRandomLerp();
    void StartDelayedLerp();

    void Update() override;

protected:
    // Puts what moves at `position` (its local position).
    virtual void Place(const engine::Vector3& position) = 0;
    virtual engine::Vector2 RandomArea() const = 0;

private:
    void PickRandomEnd();
};

class LerpPosition : public PositionLerpBase {
public:
    engine::ui::RectTransform* bounds = nullptr;  // its size is the random area
    engine::ui::RectTransform* obj = nullptr;     // what moves

    void EndLerp() override;  // the element stays where it is

protected:
    // A UI element is placed by its rectangle (with centred anchors, its local position).
    void Place(const engine::Vector3& position) override;
    engine::Vector2 RandomArea() const override;
};

class LerpWorldPosition : public PositionLerpBase {
public:
    engine::Vector2 bounds;  // size of the random area

    void Awake() override;
    void EndLerp() override;  // back to startPos

protected:
    void Place(const engine::Vector3& position) override;
    engine::Vector2 RandomArea() const override { return bounds; }
};
