// The runner's two controls, jump and duck, behind one interface, so that the on-screen
// buttons and the keyboard drive a vehicle alike. A press (or release) is reported once,
// to the first reader, however long after it happened; ResetInputValues forgets them.
//
//   provider->JumpButtonClicked();            // the on-screen button went down
//   if (provider->JumpInputPressed()) Jump(); // true once
//
// In the window the keyboard feeds the same provider: up, W or space jump; down, S or the
// left shift duck (KeyboardFeed, a component of the scene).
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/EventHandlers.h"

class IRunnerInputProvider {
public:
    virtual ~IRunnerInputProvider() = default;
    virtual bool JumpInputPressed() = 0;
    virtual bool JumpInputHold() = 0;
    virtual bool JumpInputReleased() = 0;
    virtual bool DuckInputPressed() = 0;
    virtual bool DuckInputHold() = 0;
    virtual bool DuckInputReleased() = 0;
    virtual void ResetInputValues() = 0;
};

class UIRunnerInputProvider : public engine::Behaviour, public IRunnerInputProvider {
public:
    bool isPressingJump = false;
    bool hasClickedJump = false;
    bool hasReleasedJump = false;
    bool isPressingDuck = false;
    bool hasClickedDuck = false;
    bool hasReleasedDuck = false;

    void JumpButtonClicked();
    void JumpButtonReleased();
    void DuckButtonClicked();
    void DuckButtonReleased();

    bool JumpInputPressed() override;
    bool JumpInputHold() override { return isPressingJump; }
    bool JumpInputReleased() override;
    bool DuckInputPressed() override;
    bool DuckInputHold() override { return isPressingDuck; }
    bool DuckInputReleased() override;
    void ResetInputValues() override;
};

// The keyboard alone: up / W / space and down / S / left shift.
class EditorRunnerInputProvider : public IRunnerInputProvider {
public:
    bool JumpInputPressed() override;
    bool JumpInputHold() override;
    bool JumpInputReleased() override;
    bool DuckInputPressed() override;
    bool DuckInputHold() override;
    bool DuckInputReleased() override;
    void ResetInputValues() override {}
};

// Turns the keyboard's presses and releases into the on-screen provider's button calls.
class RunnerKeyboardFeed : public engine::Behaviour {
public:
    engine::Ref<UIRunnerInputProvider> provider;
    void Update() override;

private:
    EditorRunnerInputProvider keys_;
};

// An on-screen control: finger down and up call the provider (jump or duck).
class RunnerInputButton : public engine::Behaviour, public engine::ui::IPointerDownHandler, public engine::ui::IPointerUpHandler {
public:
    engine::Ref<UIRunnerInputProvider> provider;
    bool duck = false;

    void OnPointerDown(engine::ui::PointerEventData& e) override;
    void OnPointerUp(engine::ui::PointerEventData& e) override;

private:
    bool down_ = false;
};
