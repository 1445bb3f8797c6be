// TeethController: the teeth-cleaning scene's controller. It owns the phase of the visit,
// which only moves forward one step at a time, raises OnCleaningStateChanged on every
// phase entry (the scene's other controllers subscribe when they are created), keeps the
// chosen brush and paste, sells the locked tools and takes the player home.
//
//   teeth->ChangeState(TeethController::TeethCleaningStates::ToothpasteApplication);
//   teeth->OnCleaningStateChanged += [](TeethController::TeethCleaningStates s) { ... };
//
// Nothing of a visit is saved; only tool unlocks and the tutorial flag last.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "game/framework/EnumNames.h"

class CoinsBar;
class MinigameWayHome;
class WatchAdPopup;
namespace engine::ui {
class Button;
}

namespace TeethCleaning {

class ToothbrushTool;
class ToothpasteTool;
class TeethCleaningTool;
class PasteApplicationFade;

class TeethController : public engine::Behaviour {
public:
    enum class TeethCleaningStates : int {
        ToolSelection = 0,
        ToothpasteApplication = 1,
        TeethCleaning = 2,
        MonsterKilling = 3,
        FinalizingAnimation = 4,
        End = 5,
    };

    engine::Ref<CoinsBar> coinsBar;
    engine::Ref<ToothbrushTool> currentSelectedToothbrush;
    engine::Ref<ToothpasteTool> currentSelectedToothpaste;
    engine::Event<TeethCleaningStates> OnCleaningStateChanged;
    bool isShowingAd = false;
    engine::Ref<engine::ui::Button> homeButton;
    engine::Ref<PasteApplicationFade> pasteApplicationFade;
    engine::Ref<WatchAdPopup> getCoinsPopup;

    TeethController();
    ~TeethController() override;

    void ChangeState(TeethCleaningStates newState);
    TeethCleaningStates CurrentCleaningState() const { return currentTeethCleaningState; }

    bool TrySelectToothbrush(ToothbrushTool& tool);
    bool TrySelectToothpaste(ToothpasteTool& tool);
    void UnselectToothbrush();
    void UnselectToothPaste();
    void CheckForBothTools();

    void TryBuyToothbrush(ToothbrushTool& tool);
    void TryBuyToothpaste(ToothpasteTool& tool);
    void TryShowAdForToothbrush(ToothbrushTool& tool);
    void TryShowAdForToothpaste(ToothpasteTool& tool);
    // The rewarded ad's action text: the tracking key of the kind, "_" and the type's name.
    static std::string AdAction(const ToothbrushTool& tool);
    static std::string AdAction(const ToothpasteTool& tool);

    void OnHomeClick();
    void OnCoinsBarClick();
    // True once the way home has started: a second Home or the End phase leaves no more.
    bool Leaving() const;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

private:
    // The coin purchase shared by both kinds; `unlock` stores the name in its list.
    bool TryBuy(TeethCleaningTool& tool, const std::function<void()>& unlock);
    void TryShowAd(TeethCleaningTool& tool, const std::string& action, const std::function<void()>& unlock);
    void FadeOverlay(float alpha);
    void LoadRoom();

    TeethCleaningStates currentTeethCleaningState = TeethCleaningStates::ToolSelection;
    std::unique_ptr<MinigameWayHome> wayHome_;
    engine::SubscriptionId homeClick_ = 0;
    engine::SubscriptionId plusClick_ = 0;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace TeethCleaning

template <>
struct EnumNames<TeethCleaning::TeethController::TeethCleaningStates> {
    using S = TeethCleaning::TeethController::TeethCleaningStates;
    static constexpr std::array<std::pair<S, std::string_view>, 6> entries{{
        {S::ToolSelection, "ToolSelection"},
        {S::ToothpasteApplication, "ToothpasteApplication"},
        {S::TeethCleaning, "TeethCleaning"},
        {S::MonsterKilling, "MonsterKilling"},
        {S::FinalizingAnimation, "FinalizingAnimation"},
        {S::End, "End"},
    }};
};
