/*
 * Runs a scrolling grid of adult creatures from which one is picked for the postcard. The
 * controller fills the tiles and moves their common parent, driven by drags in ScrollArea or by
 * the two arrow buttons, and looks for a column to snap to when either lets go. Columns that leave
 * the panel move to the other end and are refilled, so a few can serve a long list. A tap copies
 * the tile's figure, flies the copy to its end point and starts the mask step; ResetSelection
 * brings the grid back. SelectedAnimalClone marks a pick in progress and blocks another.
 */
#include "game/activities/postcards/MaskAnimalSelection.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/physics2d/PolygonCollider2D.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/ShapeGeometry.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/skeleton/AnimationState.h"
#include "engine/skeleton/Skeleton.h"
#include "engine/skeleton/SkeletonComponent.h"
#include "engine/tween/Tweens.h"
#include "game/activities/postcards/PostcardController.h"
#include "game/activities/postcards/PostcardSounds.h"
#include "game/appearance/AnimalSkinsManager.h"
#include "game/framework/AnimalDataManager.h"
#include "game/framework/input/TouchableEvent.h"
#include "game/framework/helpers/Bezier.h"
#include "game/framework/view/SpriteFade.h"

using engine::Tweens;
using engine::Vector3;

namespace {

engine::AnimationState* StateOf(const MaskAnimal* figure) {
    return figure && figure->skeletonAnimation ? figure->skeletonAnimation->GetAnimationState() : nullptr;
}

// Gives 0 when the figure, its skeleton data or the named animation is missing, so callers can use
// the result as a delay without checking.
float AnimationLength(const MaskAnimal* figure, const std::string& name) {
    if (!figure || !figure->skeletonAnimation || !figure->skeletonAnimation->GetSkeletonData()) return 0.0f;
    const auto animation = figure->skeletonAnimation->GetSkeletonData()->FindAnimation(name);
    return animation ? animation->Duration() : 0.0f;
}

void SetAlpha(engine::SpriteRenderer* sprite, float alpha) {
    if (sprite == nullptr) return;
    engine::Color c = sprite->GetColor();
    c.a = alpha;
    sprite->SetColor(c);
}

}  // namespace

// --- MaskAnimal ----------------------------------------------------------------------------------

engine::PolygonCollider2D* MaskAnimal::SetUpCollider() {
    // StopEyeFollower returns to the position recorded here, so this has to run while the follower
    // is at rest; a call after MoveEyeFollower would record the moved position instead.
    if (eyeFollower) initialEyePos = eyeFollower->LocalPosition();
    if (spriteRenderer == nullptr) return nullptr;
    engine::GameObject& mask = spriteRenderer->GetGameObject();
    // The old outline is removed at once rather than later, so the mask does not carry two polygon
    // colliders while the new one is filled from the current look.
    if (auto* old = mask.GetComponent<engine::PolygonCollider2D>()) engine::Object::DestroyImmediate(old);
    auto* collider = mask.AddComponent<engine::PolygonCollider2D>();
    collider->SetIsTrigger(true);
    collider->SetPoints(PostcardItems::LookOutline(spriteRenderer->Look()));
    return collider;
}

void MaskAnimal::MoveEyeFollower(const Vector3& point) {
    if (eyeFollower == nullptr) return;
    if (!eyeFollower->GetGameObject().ActiveSelf()) eyeFollower->GetGameObject().SetActive(true);
    eyeFollower->SetPosition(point);
}

void MaskAnimal::StopEyeFollower() {
    if (eyeFollower) eyeFollower->SetLocalPosition(initialEyePos);
}

void MaskAnimal::HideExistingMask() {
    if (existingMask) existingMask->GetGameObject().SetActive(false);
}

// Grid tiles pass false for the plain skin, and the picked copy passes true to keep what the
// creature wears. The kind is recorded even when there is no skeleton to dress.
void MaskAnimal::ApplySkin(BabyTypes kind, bool withWornItems) {
    Type = kind;
    if (skeletonAnimation == nullptr) return;
    if (!skeletonAnimation->IsValid()) skeletonAnimation->Initialize(false);
    AnimalSkinsManager& skins = AnimalSkinsManager::instance();
    skins.CheckAndUpdateAssetData(*skeletonAnimation);
    if (withWornItems) {
        skins.SetCustomizationSkin(kind, *skeletonAnimation);
    } else {
        skins.SetSkin(kind, *skeletonAnimation);
    }
    // A new skin does not by itself replace the attachments already in the slots; the setup pose
    // brings in those of the new skin. It also refills slots emptied earlier, so EmptySlot has to
    // come after this method.
    if (engine::Skeleton* skeleton = skeletonAnimation->GetSkeleton()) skeleton->SetSlotsToSetupPose();
}

// --- MaskSelectionAnimal ---------------------------------------------------------------------------

void MaskSelectionAnimal::SetUpActive(BabyTypes kind, const std::string& idleAnimation,
                                      const engine::PlaceholderLook* backgroundLook) {
    IsActiveCell = true;
    // A null look leaves the tile's background as it was. SetUpGrid passes one at the start, while
    // a recycled column passes null and keeps its own.
    if (background && backgroundLook) background->SetLook(*backgroundLook);
    AnimalType = kind;
    if (animal) {
        animal->HideExistingMask();
        animal->ApplySkin(kind, false);
        if (engine::AnimationState* state = StateOf(animal); state && !idleAnimation.empty()) {
            // Starting at a random point within the first second keeps tiles that share an idle
            // animation from moving in step.
            if (auto entry = state->SetAnimation(0, idleAnimation, true)) entry->SetTrackTime(engine::Random::Range(0.0f, 1.0f));
        }
        if (animal->skeletonAnimation) animal->skeletonAnimation->SetVisible(true);
    }
    if (boxCollider) boxCollider->SetEnabled(true);
    SetAlpha(background, 1.0f);
}

void MaskSelectionAnimal::SetUpInactive() {
    IsActiveCell = false;
    AnimalType = BabyTypes::None;
    if (animal) {
        animal->HideExistingMask();
        if (animal->skeletonAnimation) animal->skeletonAnimation->SetVisible(false);
    }
    if (boxCollider) boxCollider->SetEnabled(false);
    SetAlpha(background, INACTIVE_ALPHA_VAL);
}

void MaskSelectionAnimal::Hide(bool fadeBorder) {
    TouchAllowed = false;
    if (animal && animal->skeletonAnimation) animal->skeletonAnimation->SetVisible(false);
    if (frontBorder == nullptr) return;
    // A fade still running from an earlier call would go on changing the alpha set below, so it is
    // stopped first. Show does the same for the same reason.
    engine::Tweens::Kill(*frontBorder);
    if (fadeBorder) {
        FadeSprite(*frontBorder, 0.0f, 0.2f);
    } else {
        SetAlpha(frontBorder, 0.0f);
    }
}

void MaskSelectionAnimal::Show() {
    TouchAllowed = true;
    // TouchAllowed returns for inactive tiles too, but their figure stays hidden; OnTouch turns
    // them away by IsActiveCell.
    if (animal && animal->skeletonAnimation && IsActiveCell) animal->skeletonAnimation->SetVisible(true);
    if (frontBorder) {
        engine::Tweens::Kill(*frontBorder);
        SetAlpha(frontBorder, 1.0f);
    }
}

void MaskSelectionAnimal::OnTouch(const std::shared_ptr<WrenTouch>& touch) {
    // Tiles stay touchable only while their centre lies strictly between the panel bounds, since
    // columns waiting outside the panel still have colliders. touchStarted is set after these
    // checks, so a refused press cannot end as a pick.
    const float x = GetTransform().Position().x;
    if (!TouchAllowed || !IsActiveCell || x <= MaskAnimalSelectionController::PanelLeftBound ||
        x >= MaskAnimalSelectionController::PanelRightBound) {
        return;
    }
    Touchable::OnTouch(touch);
    touchStarted = true;
}

void MaskSelectionAnimal::OnTouchEnd(bool forced) {
    // Both values are copied before the base call, which may let go of the touch. touchStarted is
    // cleared at the same time, so a repeated end for one press cannot pick twice.
    const std::shared_ptr<WrenTouch> touch = activeTouch;
    const bool started = touchStarted;
    touchStarted = false;
    Touchable::OnTouchEnd(forced);
    if (forced || !started || !TouchAllowed || !touch || boxCollider == nullptr) return;
    const bool onCell = boxCollider->OverlapPoint({touch->pos.x, touch->pos.y});
    // A press that slid sideways by TAP_DRIFT_LIMIT or more counts as a scroll, even if it ends on
    // the same tile. Vertical drift is not measured.
    if (!onCell || std::fabs(touch->pos.x - touch->startPos.x) >= TAP_DRIFT_LIMIT) return;
    PostcardSounds::Interaction(InteractionSounds::BoxOpen);
    if (selectionParticles) selectionParticles->Play();
    if (selectionController) selectionController->SelectAnimalForActivity(*this);
}

void MaskSelectionAnimal::Update() {
    if (activeTouch && (!activeTouch->active || activeTouch->touch.phase == engine::TouchPhase::Ended ||
                        activeTouch->touch.phase == engine::TouchPhase::Canceled)) {
        OnTouchEnd(false);
    }
}

// --- ScrollColumn ------------------------------------------------------------------------------------

int ScrollColumn::AnimalIndex(int columnID, int row) {
    if (columnID < 0) return -1;
    // The first four columns are numbered row by row, matching the tile order in SetUpGrid: column
    // 2, row 1 gives 2 + 4 * 1 = 6. Later columns are numbered downwards, and column 4, row 0
    // gives 4 * ROW_COUNT, the first index after that block, so nothing is skipped or shown twice.
    if (columnID < 4) return columnID % 4 + 4 * row;
    return row + MaskAnimalSelectionController::ROW_COUNT * columnID;
}

void ScrollColumn::UpdateColumnAnimals() {
    // A column recycled to the left of column 0 gets a negative number; its tiles are left as they
    // are until it moves back into range.
    if (columnID < 0 || controller == nullptr) return;
    for (int r = 0; r < static_cast<int>(selectionAnimals.size()); ++r) {
        MaskSelectionAnimal* cell = selectionAnimals[static_cast<std::size_t>(r)];
        if (cell == nullptr) continue;
        const int index = AnimalIndex(columnID, r);
        if (index < 0 || index >= static_cast<int>(controller->AvailableAnimals.size())) {
            cell->SetUpInactive();
        } else {
            cell->SetUpActive(controller->AvailableAnimals[static_cast<std::size_t>(index)], controller->RandomIdle(), nullptr);
        }
    }
}

// The neighbour links let a column pass from one end of the row to the other. It moves only when
// it is wholly outside one bound and the neighbour it will sit beside is still inside that bound.
// Bounds are compared in world x, but the new place is set in local x, one COLUMN_WIDTH from the
// neighbour. Beside a neighbour numbered 3, for example, it becomes column 2 on the left or column
// 4 on the right, and its tiles are refilled to match.
bool ScrollColumn::CheckForReposition() {
    using C = MaskAnimalSelectionController;
    const float x = GetTransform().Position().x;
    if (next && x - HALF_WIDTH > C::PanelRightBound && next->GetTransform().Position().x < C::PanelRightBound) {
        Vector3 p = GetTransform().LocalPosition();
        p.x = next->GetTransform().LocalPosition().x - C::COLUMN_WIDTH;
        GetTransform().SetLocalPosition(p);
        columnID = next->columnID - 1;
        UpdateColumnAnimals();
        return true;
    }
    if (previous && x + HALF_WIDTH < C::PanelLeftBound && previous->GetTransform().Position().x > C::PanelLeftBound) {
        Vector3 p = GetTransform().LocalPosition();
        p.x = previous->GetTransform().LocalPosition().x + C::COLUMN_WIDTH;
        GetTransform().SetLocalPosition(p);
        columnID = previous->columnID + 1;
        UpdateColumnAnimals();
        return true;
    }
    return false;
}

// --- ScrollArea --------------------------------------------------------------------------------------

void ScrollArea::OnTouch(const std::shared_ptr<WrenTouch>& touch) {
    // A second finger is ignored while the first is still active, so lastScreenX_ follows a single
    // touch and the grid does not jump between two.
    if (!TouchAllowed || (activeTouch && activeTouch->active)) return;
    Touchable::OnTouch(touch);
    isTouching = true;
    lastScreenX_ = touch ? touch->screenPos.x : 0.0f;
}

void ScrollArea::Update() {
    if (!activeTouch || controller == nullptr) return;
    // While an arrow button is held, a drag is not processed at all, not even its end; that is
    // picked up on a later frame, once the button is released.
    if (controller->IsScrollingWithButtons || !TouchAllowed) return;
    const bool ended = !activeTouch->active || activeTouch->touch.phase == engine::TouchPhase::Ended ||
                       activeTouch->touch.phase == engine::TouchPhase::Canceled;
    if (ended) {
        isTouching = false;
        Touchable::OnTouchEnd(false);
        controller->OnScrollStop();
        return;
    }
    // The finger's sideways movement in screen pixels since the last step.
    const float d = -(activeTouch->screenPos.x - lastScreenX_);
    lastScreenX_ = activeTouch->screenPos.x;
    if (d == 0.0f) return;
    // Stops a running AutoScroll, which would otherwise pull the grid towards its column against
    // the finger.
    controller->StopAllCoroutines();
    if (d > 0.0f) {
        controller->ScrollSelectionLeft(d * SCROLL_SPEED_MOBILE);
    } else {
        controller->ScrollSelectionRight(-d * SCROLL_SPEED_MOBILE);
    }
}

// --- MaskAnimalSelectionController ---------------------------------------------------------------------

std::vector<BabyTypes> MaskAnimalSelectionController::AdultKinds() {
    std::vector<BabyTypes> kinds;
    const AnimalDataManager& records = AnimalDataManager::Instance();
    for (const auto& [kind, name] : EnumNames<BabyTypes>::entries) {
        if (kind == BabyTypes::None) continue;
        if (records.GetAnimalLifeType(kind) == BabyLifeTypes::Adult) kinds.push_back(kind);
    }
    return kinds;
}

const std::string& MaskAnimalSelectionController::RandomIdle() const {
    if (animalIdleAnimations.empty()) return animalIdleAnim;
    // The index is valid only because the integer Range leaves out its upper argument. The result
    // refers to a member string, so it must not outlive a change to the list.
    return animalIdleAnimations[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(animalIdleAnimations.size())))];
}

// The pointer leads into selectionBackgrounds and is meant for immediate use; an empty list gives
// null, which SetUpActive accepts.
const engine::PlaceholderLook* MaskAnimalSelectionController::RandomBackground() const {
    if (selectionBackgrounds.empty()) return nullptr;
    return &selectionBackgrounds[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(selectionBackgrounds.size())))];
}

void MaskAnimalSelectionController::SetArrowsVisible(bool visible) {
    if (leftButton) leftButton->GetGameObject().SetActive(visible);
    if (rightButton) rightButton->GetGameObject().SetActive(visible);
}

void MaskAnimalSelectionController::SetUpGrid() {
    // The parent's starting x is the rightmost position allowed, so this must be read before
    // anything scrolls.
    rightScrollBound = scrollParent ? scrollParent->LocalPosition().x : 0.0f;
    AvailableAnimals = AdultKinds();
    AnimalCount = static_cast<int>(AvailableAnimals.size());
    if (AnimalCount <= INITIAL_VISIBLE_TILES) {
        // With both bounds equal the content has no room to move, so a drag cannot shift it
        // either.
        SetArrowsVisible(false);
        leftScrollBound = rightScrollBound;
    } else {
        // Four columns are visible, and a partly filled column counts as a whole one. Creatures
        // filling five columns and part of a sixth give 6 - 4 = 2, so the content may travel two
        // column widths to the left.
        const int columnsPast = static_cast<int>(std::ceil(static_cast<float>(AnimalCount) / ROW_COUNT)) - 4;
        leftScrollBound = rightScrollBound - COLUMN_WIDTH * static_cast<float>(columnsPast);
    }
    engine::Log::Info("Postcard: the grid shows " + std::to_string(AnimalCount) + " adults");
    for (std::size_t i = 0; i < selectionAnimals.size(); ++i) {
        MaskSelectionAnimal* cell = selectionAnimals[i];
        if (cell == nullptr) continue;
        const std::string& idle = RandomIdle();
        const engine::PlaceholderLook* look = RandomBackground();
        if (static_cast<int>(i) < AnimalCount) {
            cell->SetUpActive(AvailableAnimals[i], idle, look);
        } else {
            // SetUpInactive takes no look, so an empty tile gets its background here before it is
            // dimmed.
            if (look && cell->background) cell->background->SetLook(*look);
            cell->SetUpInactive();
        }
    }
}

void MaskAnimalSelectionController::Start() { SetUpGrid(); }

// The arrows work against the content: the left one moves it right to show earlier columns, the
// right one moves it left. Holding scrolls, pressing stops a running snap, and releasing starts a
// new one. The handlers hold checked references, so an event arriving after the controller or
// button is gone does nothing.
void MaskAnimalSelectionController::OnEnable() {
    engine::Ref<MaskAnimalSelectionController> self(this);
    leftRef_ = leftButton;
    rightRef_ = rightButton;
    if (leftButton) {
        leftHold_ = leftButton->TouchHoldEvent += [self] {
            if (self) self->ScrollSelectionRight();
        };
        leftStart_ = leftButton->TouchStartEvent += [self, b = leftRef_] {
            if (self && b) self->OnButtonPress(b->GetTransform());
        };
        leftEnd_ = leftButton->TouchEndEvent += [self, b = leftRef_] {
            if (self && b) self->OnButtonRelease(b->GetTransform());
        };
    }
    if (rightButton) {
        rightHold_ = rightButton->TouchHoldEvent += [self] {
            if (self) self->ScrollSelectionLeft();
        };
        rightStart_ = rightButton->TouchStartEvent += [self, b = rightRef_] {
            if (self && b) self->OnButtonPress(b->GetTransform());
        };
        rightEnd_ = rightButton->TouchEndEvent += [self, b = rightRef_] {
            if (self && b) self->OnButtonRelease(b->GetTransform());
        };
    }
}

// Unsubscribes through the references saved in OnEnable, so the handlers come off the same buttons
// they were added to, even if the button members have been changed since.
void MaskAnimalSelectionController::OnDisable() {
    if (TouchableEvent* left = leftRef_.Get()) {
        left->TouchHoldEvent -= leftHold_;
        left->TouchStartEvent -= leftStart_;
        left->TouchEndEvent -= leftEnd_;
    }
    if (TouchableEvent* right = rightRef_.Get()) {
        right->TouchHoldEvent -= rightHold_;
        right->TouchStartEvent -= rightStart_;
        right->TouchEndEvent -= rightEnd_;
    }
}

void MaskAnimalSelectionController::CheckColumns() {
    for (ScrollColumn* column : columns) {
        if (column) column->CheckForReposition();
    }
}

void MaskAnimalSelectionController::ScrollSelectionLeft(float delta) {
    if (scrollParent == nullptr) return;
    Vector3 p = scrollParent->LocalPosition();
    // The frame time turns delta into a speed, so a held button covers the same distance per
    // second at different frame rates. Only the left bound matters in this direction; 99 merely
    // leaves the other side open, as -99 does when scrolling right.
    p.x = std::clamp(p.x - delta * engine::Time::DeltaTime(), leftScrollBound, 99.0f);
    scrollParent->SetLocalPosition(p);
    CheckColumns();
}

void MaskAnimalSelectionController::ScrollSelectionRight(float delta) {
    if (scrollParent == nullptr) return;
    Vector3 p = scrollParent->LocalPosition();
    p.x = std::clamp(p.x + delta * engine::Time::DeltaTime(), -99.0f, rightScrollBound);
    scrollParent->SetLocalPosition(p);
    CheckColumns();
}

void MaskAnimalSelectionController::OnScrollStop() {
    if (scrollParent == nullptr) return;
    const int n = static_cast<int>(std::ceil(static_cast<float>(AnimalCount) / ROW_COUNT)) - 4;
    const float current = scrollParent->LocalPosition().x;
    for (int i = 0; i <= n; ++i) {
        const float x = rightScrollBound + COLUMN_WIDTH * static_cast<float>(i);
        // Distances are compared without their sign, because the candidates count upwards while
        // the content moves to negative x. With rightScrollBound at 0 and the content at -1.9
        // column widths, i = 2 is 0.1 widths away, so the target becomes -2 widths. The first
        // column within HALF_WIDTH wins, and with fewer than four columns the loop does not run.
        if (std::fabs(std::fabs(x) - std::fabs(current)) <= ScrollColumn::HALF_WIDTH) {
            StopAllCoroutines();
            // A large start value keeps the first step of AutoScroll from looking as if it had
            // moved away from its target.
            lastScrollDist = 999.0f;
            engine::Log::Info("Postcard: the grid snaps to column " + std::to_string(i));
            StartCoroutine(AutoScroll(-x));
            return;
        }
    }
}

engine::Routine MaskAnimalSelectionController::AutoScroll(float target) {
    while (scrollParent != nullptr) {
        const float current = scrollParent->LocalPosition().x;
        const float distance = std::fabs(std::fabs(current) - std::fabs(target));
        if (distance <= 0.1f) break;
        // A step can carry the grid past its column. Close to the target, a distance that has
        // stopped shrinking ends the scroll: 0.15 followed by 0.17 stops here, while 0.15 followed
        // by 0.12 goes on. Without this test the grid could swing to and fro around the column.
        if (distance < 0.2f && distance >= lastScrollDist) {
            lastScrollDist = 999.0f;
            break;
        }
        lastScrollDist = distance;
        if (current < target) {
            ScrollSelectionRight();
        } else {
            ScrollSelectionLeft();
        }
        co_await engine::NextFrame();
    }
}

void MaskAnimalSelectionController::OnButtonPress(engine::Transform& button) {
    StopAllCoroutines();
    // ScrollArea checks this flag and ignores drags until OnButtonRelease clears it, so finger and
    // button do not move the grid together.
    IsScrollingWithButtons = true;
    Tweens::Kill(button);
    Tweens::Scale(button, BUTTON_CLICK_SCALE, BUTTON_PRESS_TIME);
}

void MaskAnimalSelectionController::OnButtonRelease(engine::Transform& button) {
    IsScrollingWithButtons = false;
    Tweens::Kill(button);
    Tweens::Scale(button, 1.0f, BUTTON_PRESS_TIME);
    OnScrollStop();
}

void MaskAnimalSelectionController::HideAllCells(BabyTypes selected) {
    for (MaskSelectionAnimal* cell : selectionAnimals) {
        // The chosen tile's border fades out, while borders of other kinds vanish at once.
        if (cell) cell->Hide(cell->AnimalType == selected);
    }
}

void MaskAnimalSelectionController::ShowAllCells() {
    for (MaskSelectionAnimal* cell : selectionAnimals) {
        if (cell) cell->Show();
    }
}

// Turns the tapped tile into a separate figure that flies to the end point. Input is blocked from
// here until the scale tween ends, or until the copy turns out to be null.
void MaskAnimalSelectionController::SelectAnimalForActivity(MaskSelectionAnimal& cell) {
    if (SelectedAnimalClone != nullptr || !cloneFigure || cell.animal == nullptr) return;
    PostcardSounds::UI(UISounds::ButtonClick);
    PostcardSounds::Animal(AnimalSounds::AnimalHappy);
    PostcardController::BlockInput(true);
    HideAllCells(cell.AnimalType);
    if (scrollArea) scrollArea->TouchAllowed = false;
    SetArrowsVisible(false);

    MaskAnimal* clone = cloneFigure(*cell.animal);
    if (clone == nullptr) {
        PostcardController::BlockInput(false);
        return;
    }
    // Stored before the calls below, since EmptySlot works on SelectedAnimalClone and not on the
    // local pointer.
    SelectedAnimalClone = clone;
    engine::Transform& t = clone->GetTransform();
    const Vector3 start = cell.animal->GetTransform().Position() + Vector3{0.0f, 0.0f, -0.2f};
    t.SetPosition(start);
    const Vector3 startScale = cell.animal->GetTransform().LossyScale() * 1.2f;
    t.SetLocalScale(startScale);
    clone->ApplySkin(cell.AnimalType, true);
    clone->HideExistingMask();
    // Has to follow ApplySkin, whose return to the setup pose would put the shadow back. The
    // shadow stays away during the jump and returns through ShowHiddenSlots once the figure has
    // landed.
    EmptySlot(SHADOW_SLOT_NAME);
    if (clone->skeletonAnimation) {
        clone->skeletonAnimation->SetVisible(true);
        // Slows the figure for the jump; PlayEndAnim sets the speed back to 1.
        clone->skeletonAnimation->SetTimeScale(0.45f);
    }
    if (engine::AnimationState* state = StateOf(clone)) {
        state->SetAnimation(0, animalJumpAnim, false);
        state->AddAnimation(0, animalIdleAnim, true, 0.0f);
        state->SetAnimation(1, animalNeutralAnim, true);
    }

    if (backgroundObject) {
        Tweens::LocalMoveY(*backgroundObject, backgroundObject->LocalPosition().y + TRANSITION_DISTANCE, 0.65f)
            .SetDelay(0.35f)
            .SetEase(engine::Ease::InSine);
    }
    const Vector3 end = selectedCharEndPoint;
    // The path arches 5 units above the end point. A start on the right bends it by a fixed 2, one
    // on the left by half its own x, so -3 gives -1.5. Using the end point twice in the curve lets
    // the figure slow down as it arrives.
    const Vector3 bend = end + Vector3{start.x > 0.0f ? 2.0f : start.x / 2.0f, 5.0f, 0.0f};
    engine::Ref<MaskAnimal> figure(clone);
    engine::Ref<MaskAnimalSelectionController> self(this);
    Tweens::Value(0.0f, 1.0f, TRANSITION_TIME, [figure, start, bend, end](float k) {
        if (figure) figure->GetTransform().SetPosition(Utility::Bezier::EvaluateCubic3D(start, bend, end, end, k));
    })
        .SetTarget(clone)
        .SetDelay(0.1f)
        .SetEase(engine::Ease::OutSine)
        .OnComplete([self] {
            if (self) self->ShowHiddenSlots();
        });
    // This tween has no delay and the flight waits 0.1 s, so the mask step begins about 0.1 s
    // before the shadow comes back.
    Tweens::Scale(t, charEndScale, TRANSITION_TIME).OnComplete([self] {
        if (!self) return;
        PostcardController::BlockInput(false);
        if (self->mainController) self->mainController->InitMaskSelection();
    });
}

// Slides the copy and the background down together and destroys the copy when the background
// arrives, or at once without a background. Until then SelectedAnimalClone stays set, so tiles
// shown again below cannot start a new pick.
void MaskAnimalSelectionController::ResetSelection() {
    engine::Ref<MaskAnimalSelectionController> self(this);
    if (SelectedAnimalClone) {
        engine::Transform& t = SelectedAnimalClone->GetTransform();
        Tweens::Kill(t);
        Tweens::MoveY(t, t.Position().y - TRANSITION_DISTANCE, TRANSITION_TIME).SetEase(engine::Ease::InSine);
    }
    auto finish = [self] {
        if (!self) return;
        if (self->scrollArea) self->scrollArea->TouchAllowed = true;
        if (self->AnimalCount > INITIAL_VISIBLE_TILES) self->SetArrowsVisible(true);
        if (self->SelectedAnimalClone) engine::Object::Destroy(&self->SelectedAnimalClone->GetGameObject());
        self->SelectedAnimalClone = nullptr;
    };
    if (backgroundObject) {
        Tweens::LocalMoveY(*backgroundObject, backgroundObject->LocalPosition().y - TRANSITION_DISTANCE, TRANSITION_TIME)
            .SetEase(engine::Ease::InSine)
            .OnComplete(finish);
    } else {
        finish();
    }
    ShowAllCells();
    // Dresses the tiles afresh by column number, so the grid comes back at the position it was
    // scrolled to.
    for (ScrollColumn* column : columns) {
        if (column) column->UpdateColumnAnimals();
    }
}

void MaskAnimalSelectionController::PlayEndAnim() {
    if (SelectedAnimalClone && SelectedAnimalClone->skeletonAnimation) SelectedAnimalClone->skeletonAnimation->SetTimeScale(1.0f);
    if (engine::AnimationState* state = StateOf(SelectedAnimalClone)) {
        state->SetAnimation(0, animalEndAnim, false);
        state->AddAnimation(0, animalNeutralAnim, true, 0.0f);
    }
}

void MaskAnimalSelectionController::ReactToMaskEquip() {
    engine::AnimationState* state = StateOf(SelectedAnimalClone);
    if (state == nullptr) return;
    const std::string& reaction = animalReactionAnimations.empty()
                                      ? animalIdleAnim
                                      : animalReactionAnimations[static_cast<std::size_t>(
                                            engine::Random::Range(0, static_cast<int>(animalReactionAnimations.size())))];
    state->SetAnimation(0, reaction, false);
    state->AddAnimation(0, animalIdleAnim, true, 0.0f);
    // The neutral animation on the second track is queued with the reaction's length as its delay,
    // so it does not start together with the reaction.
    state->AddAnimation(1, animalNeutralAnim, true, AnimationLength(SelectedAnimalClone, reaction));
    PostcardSounds::Animal(AnimalSounds::AnimalHappy);
}

void MaskAnimalSelectionController::PlayIdleAnim(bool restoreHiddenSlots) {
    if (restoreHiddenSlots) {
        engine::Ref<MaskAnimalSelectionController> self(this);
        StartCoroutine(Delayed(0.25f, [self] {
            if (self) self->ShowHiddenSlots();
        }));
    }
    if (engine::AnimationState* state = StateOf(SelectedAnimalClone)) {
        state->SetAnimation(0, animalIdleAnim, true);
        state->SetAnimation(1, animalNeutralAnim, true);
    }
}

void MaskAnimalSelectionController::HideTailWithDelay(float seconds) {
    engine::Ref<MaskAnimalSelectionController> self(this);
    // The extra 0.25 s matches the wait in PlayIdleAnim; a call with 0.5 empties the tail slot
    // after 0.75 s.
    StartCoroutine(Delayed(seconds + 0.25f, [self] {
        if (self) self->EmptySlot(TAIL_SLOT_NAME);
    }));
}

// Resets all slots together, so the shadow and the tail return at the same time; one cannot be
// restored alone here.
void MaskAnimalSelectionController::ShowHiddenSlots() {
    if (SelectedAnimalClone && SelectedAnimalClone->skeletonAnimation) {
        if (engine::Skeleton* skeleton = SelectedAnimalClone->skeletonAnimation->GetSkeleton()) skeleton->SetSlotsToSetupPose();
    }
}

void MaskAnimalSelectionController::EmptySlot(const char* slot) {
    if (!SelectedAnimalClone || !SelectedAnimalClone->skeletonAnimation) return;
    engine::Skeleton* skeleton = SelectedAnimalClone->skeletonAnimation->GetSkeleton();
    // The slot is looked up first, so a skeleton that lacks it is left unchanged.
    if (skeleton && skeleton->FindSlot(slot)) skeleton->SetAttachment(slot, "");
}

// The action is taken by value because the routine outlives the call that started it.
// StopAllCoroutines, used when scrolling or pressing an arrow, drops an action that is still
// waiting.
engine::Routine MaskAnimalSelectionController::Delayed(float seconds, std::function<void()> action) {
    co_await engine::WaitForSeconds(seconds);
    if (action) action();
}
