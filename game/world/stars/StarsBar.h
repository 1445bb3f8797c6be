// StarsBar: the on-screen counter of a collection: the stars of the star hunt, or the
// stickers of an egg-reward collection. It grows in when shown and shrinks away when
// hidden, pops when the count changes and flashes its colour when the locked egg is
// tapped. WasShown tells the room's controls that the bar belongs on screen.
//
//   bar->Show(3, BabyTypes::dream);
//   bar->ChangeStars(4).OnComplete([] { ... });   // the pop ends
//   bar->OnBarClick += [] { OpenHints(); };   // raised by the bar's button
#pragma once

#include "engine/core/Event.h"
#include "engine/core/Routine.h"
#include "engine/render/PlaceholderLook.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/framework/BabyTypes.h"

class StarsBar : public engine::Behaviour {
public:
    static constexpr float SHOW_TIME = 0.5f;
    static constexpr float POP_TIME = 0.25f;
    static constexpr float POP_SCALE = 1.2f;
    static constexpr float FLASH_HALF_CYCLE = 0.25f;

    // --- set with the scene ---
    engine::ui::Text* starCountText = nullptr;
    engine::ui::Image* starsBar = nullptr;  // the bar's image, the one that flashes
    engine::ui::Image* barIcon = nullptr;
    engine::Color flashColor = engine::Color::White();
    engine::ui::Button* barButton = nullptr;  // set with SetButton

    BabyTypes LockedAnimal = BabyTypes::None;
    bool isAnimationPlaying = false;
    engine::Event<> OnBarClick;

    bool WasShown() const { return wasShown_; }
    void SetWasShown(bool shown) { wasShown_ = shown; }
    // The count on the bar, whether it is up (shown and not hidden since) and how many
    // flashes it has started.
    int Count() const { return count_; }
    bool IsShown() const { return shown_; }
    int FlashCount() const { return flashes_; }

    void Show(int count, BabyTypes lockedKind);
    void Hide();
    // The count changes with a pop; the pop's tween is returned.
    engine::Tween ChangeStars(int count);
    // Nothing while another animation plays or the bar is off screen.
    void Flash();
    void SetIcon(const engine::PlaceholderLook& icon);
    bool Interactable() const;
    void SetInteractable(bool interactable);

    // The bar's button; its clicks raise OnBarClick.
    void SetButton(engine::ui::Button* button);

private:
    engine::Routine FlashRoutine();
    void WriteCount(int count);

    bool wasShown_ = false;
    bool shown_ = false;
    int count_ = 0;
    int flashes_ = 0;
    engine::Ref<engine::ui::Button> subscribed_;
    engine::SubscriptionId buttonClick_ = 0;
};
