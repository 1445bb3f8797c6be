// Slider: a value between a minimum and a maximum, set by tapping or dragging along it.
//
//   auto* slider = go->AddComponent<ui::Slider>();
//   slider->SetFillRect(fill);                   // stretched to the value
//   slider->SetHandleRect(handle);               // placed at the value
//   slider->SetRange(0, 10, true);               // whole numbers
//   slider->onValueChanged += [](float v) { SetVolume(v); };
//   slider->SetValue(3);                         // raises onValueChanged(3)
//
// The value follows the pointer across the rectangle of the handle's parent (or the
// fill's parent, or the slider itself).
#pragma once

#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"

namespace engine::ui {

class RectTransform;

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

class Slider : public Selectable, public IDragHandler, public IInitializePotentialDragHandler {
public:
    Event<float> onValueChanged;

    float MinValue() const { return min_; }
    float MaxValue() const { return max_; }
    bool WholeNumbers() const { return wholeNumbers_; }
    void SetRange(float min, float max, bool wholeNumbers = false);
    float Value() const { return value_; }
    void SetValue(float value) { Set(value, true); }
    void SetValueWithoutNotify(float value) { Set(value, false); }
    float NormalizedValue() const;
    void SetNormalizedValue(float value);
    SliderDirection Direction() const { return direction_; }
    void SetDirection(SliderDirection direction);

    void SetFillRect(RectTransform* rect);
    void SetHandleRect(RectTransform* rect);

    void OnPointerDown(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnInitializePotentialDrag(PointerEventData& e) override;
    void OnEnable() override;

private:
    void Set(float value, bool notify);
    float Clamp(float value) const;
    void UpdatePositions();
    void FollowPointer(const PointerEventData& e);
    RectTransform* ClickRect() const;

    float min_ = 0.0f;
    float max_ = 1.0f;
    bool wholeNumbers_ = false;
    float value_ = 0.0f;
    SliderDirection direction_ = SliderDirection::LeftToRight;
    Ref<RectTransform> fill_;
    Ref<RectTransform> handle_;
};

// Scrollbar: a handle of `size` (share of the track) at `value` (0..1), for scroll views.
class Scrollbar : public Selectable, public IDragHandler, public IInitializePotentialDragHandler {
public:
    Event<float> onValueChanged;

    float Value() const { return value_; }
    void SetValue(float value) { Set(value, true); }
    void SetValueWithoutNotify(float value) { Set(value, false); }
    float Size() const { return size_; }
    void SetSize(float size);
    // 0 is smooth; otherwise the value snaps to this many steps.
    int NumberOfSteps() const { return steps_; }
    void SetNumberOfSteps(int steps) { steps_ = steps < 0 ? 0 : steps; }
    SliderDirection Direction() const { return direction_; }
    void SetDirection(SliderDirection direction);
    void SetHandleRect(RectTransform* rect);

    void OnPointerDown(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnInitializePotentialDrag(PointerEventData& e) override;
    void OnEnable() override;

private:
    void Set(float value, bool notify);
    void UpdatePositions();
    void FollowPointer(const PointerEventData& e);

    float value_ = 0.0f;
    float size_ = 0.2f;
    int steps_ = 0;
    SliderDirection direction_ = SliderDirection::LeftToRight;
    Ref<RectTransform> handle_;
};

}  // namespace engine::ui
