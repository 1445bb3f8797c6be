// The creature grid of the postcard activity: every adult creature in a framed cell, three
// rows high, scrolling sideways by finger or by the two arrows and snapping to whole
// columns. A tapped creature's copy flies onto the stage, where it wears the mask.
//
//   selection->mainController = controller;     // told when the copy has landed
//   ... the grid sets itself up when the scene starts (Start)
//   selection->ResetSelection();                 // Back from the mask step
//
// The columns form a ring: a column scrolled out on one side moves to the other and shows
// the creatures of the column it now stands for. The first twelve creatures fill the first
// four columns row by row; each further column takes the next three, top to bottom.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Routine.h"
#include "engine/core/Object.h"
#include "engine/math/Vector3.h"
#include "engine/render/PlaceholderLook.h"
#include "game/framework/BabyTypes.h"
#include "game/framework/input/Touchable.h"

namespace engine {
class BoxCollider2D;
class GameObject;
class ParticleSystem;
class PolygonCollider2D;
class SkeletonAnimation;
class SpriteRenderer;
class Transform;
}  // namespace engine
class MaskAnimalSelectionController;
class PostcardController;
class TouchableEvent;

// A creature figure: the skeleton, the worn mask and the anchor the stickers go under.
class MaskAnimal : public engine::Behaviour {
public:
    engine::SpriteRenderer* existingMask = nullptr;  // a grid mask, kept empty
    engine::SpriteRenderer* spriteRenderer = nullptr;  // the mask being worn
    engine::SkeletonAnimation* skeletonAnimation = nullptr;
    engine::Transform* eyeFollower = nullptr;
    engine::Transform* maskParent = nullptr;
    engine::Vector3 initialEyePos;
    BabyTypes Type = BabyTypes::None;

    // A polygon collider fitted to the worn mask's look, replacing any earlier one.
    engine::PolygonCollider2D* SetUpCollider();
    void MoveEyeFollower(const engine::Vector3& point);
    void StopEyeFollower();
    void HideExistingMask();
    // The kind's skin on the skeleton, slots in their setup pose.
    void ApplySkin(BabyTypes kind, bool withWornItems);
};

// One framed cell of the grid; touches on it choose its creature.
class MaskSelectionAnimal : public Touchable {
public:
    static constexpr float INACTIVE_ALPHA_VAL = 0.4f;
    static constexpr float TAP_DRIFT_LIMIT = 0.25f;  // world units sideways

    engine::SpriteRenderer* background = nullptr;
    engine::SpriteRenderer* frontBorder = nullptr;
    MaskAnimal* animal = nullptr;
    engine::BoxCollider2D* boxCollider = nullptr;
    MaskAnimalSelectionController* selectionController = nullptr;
    engine::ParticleSystem* selectionParticles = nullptr;
    bool touchStarted = false;
    BabyTypes AnimalType = BabyTypes::None;
    bool TouchAllowed = true;
    bool IsActiveCell = false;

    void SetUpActive(BabyTypes kind, const std::string& idleAnimation, const engine::PlaceholderLook* backgroundLook);
    void SetUpInactive();
    void Hide(bool fadeBorder);
    void Show();

    bool CameraMovementAllowed() const override { return false; }
    bool TransferTouch() const override { return true; }
    void OnTouch(const std::shared_ptr<WrenTouch>& touch) override;
    void OnTouchEnd(bool forced) override;
    void Update() override;
};

class ScrollColumn : public engine::Behaviour {
public:
    static constexpr float HALF_WIDTH = 1.46115f;

    ScrollColumn* next = nullptr;
    ScrollColumn* previous = nullptr;
    std::vector<MaskSelectionAnimal*> selectionAnimals;  // top to bottom
    MaskAnimalSelectionController* controller = nullptr;
    int columnID = 0;

    // Which creature cell r shows: the first four columns hold the first twelve row by
    // row, later columns three each; -1 for a negative column.
    static int AnimalIndex(int columnID, int row);
    void UpdateColumnAnimals();
    // Moves to the other end of the ring when scrolled out; true when it moved.
    bool CheckForReposition();
};

// The touch strip over the grid: a finger moving sideways scrolls it.
class ScrollArea : public Touchable {
public:
    static constexpr float SCROLL_SPEED_MOBILE = 1.35f;

    MaskAnimalSelectionController* controller = nullptr;
    bool isTouching = false;
    bool TouchAllowed = true;

    bool CameraMovementAllowed() const override { return false; }
    bool TransferTouch() const override { return true; }
    void OnTouch(const std::shared_ptr<WrenTouch>& touch) override;
    void Update() override;

private:
    float lastScreenX_ = 0.0f;  // where the finger was at the last step
};

class MaskAnimalSelectionController : public engine::Behaviour {
public:
    static constexpr float COLUMN_WIDTH = 2.9223f;
    static constexpr int ROW_COUNT = 3;
    static constexpr int INITIAL_VISIBLE_TILES = 12;
    static constexpr float TRANSITION_TIME = 1.0f;
    static constexpr float TRANSITION_DISTANCE = 13.25f;
    static constexpr float BUTTON_CLICK_SCALE = 0.8f;
    static constexpr float BUTTON_PRESS_TIME = 0.15f;
    static constexpr float SCROLL_MOVE_DELTA = 8.0f;
    static constexpr float PanelLeftBound = -5.8446f;
    static constexpr float PanelRightBound = 5.8446f;
    static constexpr const char* SHADOW_SLOT_NAME = "petsShadow";
    static constexpr const char* TAIL_SLOT_NAME = "tail";

    // --- set with the scene ---
    PostcardController* mainController = nullptr;
    engine::Vector3 selectedCharEndPoint;
    float charEndScale = 1.0f;
    std::vector<ScrollColumn*> columns;
    std::vector<MaskSelectionAnimal*> selectionAnimals;
    std::vector<engine::PlaceholderLook> selectionBackgrounds;
    std::vector<std::string> animalIdleAnimations;
    std::vector<std::string> animalReactionAnimations;
    std::string animalJumpAnim = "jump";
    std::string animalIdleAnim = "idle0";
    std::string animalNeutralAnim = "neutral";
    std::string animalEndAnim = "youWon";
    TouchableEvent* leftButton = nullptr;
    TouchableEvent* rightButton = nullptr;
    engine::Transform* scrollParent = nullptr;
    ScrollArea* scrollArea = nullptr;
    engine::Transform* backgroundObject = nullptr;
    // Builds a copy of a cell's creature figure on the stage.
    std::function<MaskAnimal*(const MaskAnimal& from)> cloneFigure;

    // --- state ---
    float leftScrollBound = 0.0f;
    float rightScrollBound = 0.0f;
    float lastScrollDist = 999.0f;
    MaskAnimal* SelectedAnimalClone = nullptr;
    int AnimalCount = 0;
    std::vector<BabyTypes> AvailableAnimals;
    bool IsScrollingWithButtons = false;

    // Reads the adults and fills the cells.
    void SetUpGrid();
    // The adult kinds in enumeration order.
    static std::vector<BabyTypes> AdultKinds();

    void ScrollSelectionLeft() { ScrollSelectionLeft(SCROLL_MOVE_DELTA); }
    void ScrollSelectionRight() { ScrollSelectionRight(SCROLL_MOVE_DELTA); }
    void ScrollSelectionLeft(float delta);
    void ScrollSelectionRight(float delta);
    void OnScrollStop();
    void OnButtonPress(engine::Transform& button);
    void OnButtonRelease(engine::Transform& button);
    const std::string& RandomIdle() const;
    const engine::PlaceholderLook* RandomBackground() const;

    void SelectAnimalForActivity(MaskSelectionAnimal& cell);
    void ResetSelection();
    void PlayEndAnim();
    void ReactToMaskEquip();
    void PlayIdleAnim(bool restoreHiddenSlots);
    void HideTailWithDelay(float seconds);
    void ShowHiddenSlots();
    void HideAllCells(BabyTypes selected);
    void ShowAllCells();
    void SetArrowsVisible(bool visible);

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Routine AutoScroll(float target);
    engine::Routine Delayed(float seconds, std::function<void()> action);
    void CheckColumns();
    void EmptySlot(const char* slot);
    engine::Ref<TouchableEvent> leftRef_, rightRef_;
    engine::SubscriptionId leftHold_ = 0, leftStart_ = 0, leftEnd_ = 0;
    engine::SubscriptionId rightHold_ = 0, rightStart_ = 0, rightEnd_ = 0;
};
