// ProgressBar: a fill with a percentage text that reports when it is full.
//
//   bar->OnDone([] { operation->SetAllowSceneActivation(true); });
//   bar->SetValue(0.5f);        // "50%" at the next frame
//
// Every frame it reports the whole percentage to OnChangeEvent, fills to the value and
// shows "42%" (" Done!" above 1). The frame after the value first reached 1 its done
// listeners run once and every listener is dropped.
#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

class ProgressBar : public engine::Behaviour {
public:
    engine::ui::Image* m_fillImage = nullptr;
    engine::ui::Text* m_fillText = nullptr;
    engine::Event<float> OnChangeEvent;
    engine::Event<> OnDoneEvent;

    float Value() const { return m_value; }
    void SetValue(float value) { m_value = value; }
    bool IsDone() const { return m_isDone; }
    void OnChange(std::function<void(float)> method) { OnChangeEvent += std::move(method); }
    void OnDone(std::function<void()> method) { OnDoneEvent += std::move(method); }

    // One frame's step; the engine runs it every frame, callers may run it once more.
    void UpdateBar();

    void Awake() override;
    void Update() override { UpdateBar(); }

private:
    float m_value = 0.0f;
    bool m_isDone = false;
};
