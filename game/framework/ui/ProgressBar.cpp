/*
 * Each step either draws the current value or, once a previous step has seen it reach 1, fires the
 * done event and drops the listeners. A done listener added later still runs once, on the next
 * step.
 */
#include "game/framework/ui/ProgressBar.h"

#include <string>

#include "engine/core/GameObject.h"

void ProgressBar::Awake() {
    if (m_fillImage == nullptr) m_fillImage = GetComponent<engine::ui::Image>();
    if (m_fillText == nullptr) m_fillText = GetComponent<engine::ui::Text>();
}

void ProgressBar::UpdateBar() {
    if (m_isDone) {
        OnDoneEvent.Invoke();
        OnDoneEvent.Clear();
        OnChangeEvent.Clear();
        return;
    }
    // The cast cuts off the fraction, so 0.999 reports 99.
    const int percent = static_cast<int>(m_value * 100.0f);
    OnChangeEvent.Invoke(static_cast<float>(percent));
    if (m_fillImage) m_fillImage->SetFillAmount(m_value);
    if (m_fillText) m_fillText->SetText(m_value > 1.0f ? std::string(" Done!") : std::to_string(percent) + "%");
    m_isDone = m_value >= 1.0f;
}
