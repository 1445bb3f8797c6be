// TweenState: the record behind one tween or sequence handle. Internal to the tween
// library (TweenWorld owns them); game code holds Tween handles instead.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenPlugin.h"

namespace engine::detail {

enum class TweenKind : std::uint8_t { Tweener, Sequence };

// Same numbering as TweenSetters::OnStart .. OnKill.
enum class TweenEvent : std::uint8_t { Start = 0, Update = 1, StepComplete = 2, Complete = 3, Kill = 4 };

// One entry on a sequence's timeline: a nested tween, or a callback when `callback` is set.
struct SequenceItem {
    double start = 0.0;
    double span = 0.0;  // the nested tween's delay plus all its loops
    std::uint32_t slot = 0;
    std::uint64_t serial = 0;
    std::function<void()> callback;
    double lastTime = -1.0;  // nested time last shown; below 0: not reached since the last reset
};

struct TweenState {
    std::uint64_t serial = 0;  // 0: a free slot
    std::uint32_t slot = 0;
    TweenKind kind = TweenKind::Tweener;

    // --- settings ---
    float delay = 0.0f;
    float duration = 0.0f;  // a speed while speedBased and not started
    float timeScale = 1.0f;
    float overshoot = Eases::DEFAULT_OVERSHOOT;
    int loops = 1;
    LoopType loopType = LoopType::Restart;
    Ease ease = Ease::OutQuad;
    std::function<float(float)> customEase;
    bool speedBased = false;
    bool unscaled = false;
    bool relative = false;
    bool autoKill = true;
    bool hasIntId = false;
    bool hasStringId = false;
    bool hasTarget = false;
    int intId = 0;
    std::string stringId;
    Ref<Object> target;
    Ref<GameObject> owner;  // the target's game object (the target itself for a game object)

    // --- progress ---
    bool started = false;    // the start value was read and OnStart ran
    bool playing = true;
    bool complete = false;   // at the end of its last loop
    bool killed = false;
    bool nested = false;     // played by a sequence
    bool freshPass = true;   // the next forward step begins a pass (sequence callbacks at 0 run)
    double delayElapsed = 0.0;
    double position = 0.0;   // seconds into the loops, 0 .. loops * duration
    int completedLoops = 0;

    std::unique_ptr<TweenPlugin> plugin;  // null for sequences and delayed calls
    std::vector<std::pair<TweenEvent, std::function<void()>>> callbacks;

    // --- sequences ---
    std::vector<SequenceItem> items;  // by start time, then by insertion
    double lastInsertStart = 0.0;     // where Join puts the next tween

    bool Alive() const { return serial != 0 && !killed; }
    // Binds to an object (null unbinds): see TweenSetters::SetTarget.
    void Bind(Object* object);
    bool Endless() const { return loops < 0 && duration > 0.0f; }
    int EffectiveLoops() const { return duration > 0.0f ? loops : 1; }
    // Seconds of the whole play without the delay (infinity for endless loops).
    double PlayLength() const;
    // Delay plus play, as a sequence lays it out (endless loops count once).
    double Span() const;
};

}  // namespace engine::detail
