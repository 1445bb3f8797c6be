/*
 * Runs a shelf that is a scrolling display, a zoomable panel and a toy for one creature. Init
 * builds the lines once through the looping list, and each new line is stored for the height pass
 * in Update. A touch without a creature goes through BeginEquip to the zoom controller, whose
 * zoom-out event comes back to OnZoomedOut. A creature's stay reaches EndEquip, which plays one
 * animation and lets LeaveAfter start the removal. The stay counter visit_ is shared by LeaveAfter
 * and TryForceRemove, so a callback from an ended stay does nothing. Awake must claim the instance
 * first, since Init returns at once without it.
 */
#include "game/toys/scenes/shelf/ToyShakerDisplay.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/SortingLayers.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Raycasters.h"
#include "engine/ui/RectTransform.h"
#include "game/framework/PlayerDataManager.h"
#include "game/framework/SavedDataHelper.h"
#include "game/framework/hints/DragHints.h"
#include "game/framework/hints/HintManager.h"
#include "game/world/minigame/MinigameScreen.h"
#include "game/toys/scenes/RunnerBedBehaviour.h"
#include "game/toys/scenes/shelf/ShakerLineDisplay.h"
#include "game/world/activities/ActivityManager.h"
#include "game/world/creatures/AnimalBehaviour.h"
#include "game/world/rooms/MainRoom.h"

namespace Toys {

namespace {

// Depth is ignored, so a line and the markers may lie at different z without changing the line's
// height.
float Distance2D(const engine::Vector3& a, const engine::Vector3& b) { return std::hypot(a.x - b.x, a.y - b.y); }

// Corners 0 and 2 are diagonally opposite, so their mean is the centre even when the rect is
// rotated.
engine::Vector3 CentreOf(const engine::ui::RectTransform& rect) {
    engine::Vector3 corners[4];
    rect.GetWorldCorners(corners);
    return (corners[0] + corners[2]) * 0.5f;
}

}  // namespace

// --- the zoom -----------------------------------------------------------------------------------

std::string ShakerDisplayZoomController::GetHintShowedString() const {
    throw std::logic_error("ShakerDisplayZoomController starts no zoom hint");
}

// Sets the canvas and the panels together, so that their drawing order stays consistent in both
// states. A missing canvas or renderer is passed over and the rest still change.
void ShakerDisplayZoomController::ApplySorting(bool zoomedIn) {
    if (canvas != nullptr) {
        canvas->SetSortingLayer(
            engine::SortingLayers::GetLayerValueFromName(zoomedIn ? zoomedInSortingLayerName : zoomedOutSortingLayerName));
        canvas->SetSortingOrder(zoomedIn ? zoomedInSortingOrder : zoomedOutSortingOrder);
    }
    for (const SortedPanel* panel : {&innerShadow, &outsidePanel, &backPanel}) {
        if (panel->renderer == nullptr) continue;
        panel->renderer->SetSortingLayerName(zoomedIn ? panel->zoomedInLayerName : panel->zoomedOutLayerName);
        panel->renderer->SetSortingOrder(static_cast<int>(zoomedIn ? panel->order.y : panel->order.x));
    }
}

void ShakerDisplayZoomController::ZoomedIn() {
    ApplySorting(true);
    ZoomInItemBase::OnClick();
}

void ShakerDisplayZoomController::ZoomedOut() { ApplySorting(false); }

void ShakerDisplayZoomController::ZoomOutAndGoBack() {
    // Tweens still running on the body, such as an unfinished zoom in, are stopped first so that
    // they do not pull against the way back.
    engine::Tweens::Kill(GetGameObject());
    if (ActivityManager* activities = ActivityManager::Instance()) activities->ShowUI(false);
    GoBack(nullptr);
}

// --- the shelf: set-up ------------------------------------------------------------------------

void ToyShakerDisplay::Awake() {
    ToyBase::Awake();
    // The first shelf keeps the instance. A later one returns before it touches instance_ or
    // MainRoom::ShakerShelf, so both go on pointing to the first.
    if (ToyShakerDisplay* existing = instance_.Get(); existing != nullptr && existing != this) {
        engine::Log::Info("ShakerDisplay: the scene has its shelf already; the new one is removed");
        engine::Object::Destroy(&GetGameObject());
        return;
    }
    instance_ = this;
    MainRoom::ShakerShelf = this;
}

// May be called more than once: setUp_ keeps the lines from being built twice and listening_ keeps
// the events from being subscribed twice, while the base set-up, the depth and the zoom
// controller's Init are run again each time.
void ToyShakerDisplay::Init() {
    if (instance_.Get() != this) return;
    ToyBase::Init();
    if (!setUp_) {
        // Set before the attempt, so a set-up that failed is not tried again by a later Init.
        setUp_ = true;
        SetupShakers();
    }
    engine::Transform& transform = GetTransform();
    const engine::Vector3 at = transform.Position();
    transform.SetPosition({at.x, at.y, INITIAL_Z});
    if (zoomController != nullptr) zoomController->Init();  // the zoom target is the controller's own body
    if (!listening_) {
        listening_ = true;
        // The callbacks hold a Ref and test it, so an event that arrives after the shelf is gone
        // does nothing.
        engine::Ref<ToyShakerDisplay> self(this);
        if (zoomController != nullptr) {
            listenedZoom_ = zoomController;
            zoomController->onZoomedOut.Subscribe(this, [self] {
                if (self) self->OnZoomedOut();
            });
        }
        RunnerBedBehaviour::OnRunnerBedEntered().Subscribe(this, [self] {
            if (self) self->HideHint();
        });
    }
}

// Failures end here as a log entry, so Init carries on and the shelf can still zoom and take a
// creature without its lines. Looping, the minimum count and the cell maker are all set before
// Initialize, which uses them.
void ToyShakerDisplay::SetupShakers() {
    try {
        if (uiInfiniteScroll == nullptr || contentHolder == nullptr || !shakerLineHolder) {
            throw std::runtime_error("the shelf has no scrolling content or no line template");
        }
        uiInfiniteScroll->loop = true;
        uiInfiniteScroll->minimumCellCount = initialNumberOfCells;
        // The list makes the lines (each filled as it is made) and loops them.
        uiInfiniteScroll->createCell = [this](engine::Transform& content) -> engine::GameObject* {
            UI::ShakerLineDisplay* line = shakerLineHolder(content);
            if (line == nullptr) throw std::runtime_error("the line template made no line");
            line->Setup();
            // Update walks this list to set the heights, so a line that is not entered here would
            // never be rescaled.
            shakerLineHolders.emplace_back(line, line->rectTransform);
            return &line->GetGameObject();
        };
        uiInfiniteScroll->Initialize(&lines_);
    } catch (const std::exception& error) {
        engine::Log::Error(std::string("An error occurred during shaker setup: ") + error.what());
    }
}

// Uses the full cell size for each line, whatever height it is scaled to later: 9 lines give 9 *
// 177 = 1593. A negative count is taken as zero.
float ToyShakerDisplay::Lines::GetInitialContentSize() {
    return static_cast<float>(std::max(0, shelf_.initialNumberOfCells)) * CELL_SIZE;
}

int ToyShakerDisplay::Lines::GetItemCount() { return std::max(0, shelf_.initialNumberOfCells); }

// Only reports the size. Filling the cell again here would move lastShakerIndex on and give a
// recycled line other kinds.
float ToyShakerDisplay::Lines::SetCell(engine::GameObject&, int) { return CELL_SIZE; }

// lastShakerIndex carries over from call to call, so the order of the calls decides which line
// shows which kinds. Kinds run from 1 to the member count inclusive. With 5 kinds and 4 images per
// call, the first call places 1 to 4; the second places 5, which moves the index to 6, and makes
// its other three images transparent.
void ToyShakerDisplay::SetNextShakerSprites(const std::vector<engine::ui::Image*>& images) {
    if (!shakerDisplayData) {
        engine::Log::Error("shakerDisplayData is null. Cannot set box sprites.");
        return;
    }
    const int count = shakerDisplayData->GetMemberCount();
    for (engine::ui::Image* image : images) {
        if (lastShakerIndex == 0 || lastShakerIndex > count) {
            if (image != nullptr) image->SetColor(engine::Color{0.0f, 0.0f, 0.0f, 0.0f});
            continue;
        }
        // A null image does not advance the index, so its kind goes to the next image instead of
        // being lost.
        if (image == nullptr) {
            engine::Log::Error("Encountered null shaker image. Skipping sprite assignment.");
            continue;
        }
        bool owned = false;
        const engine::PlaceholderLook& look =
            shakerDisplayData->GetAssociatedShakerSprite(static_cast<BabyTypes>(lastShakerIndex), owned);
        // The pictures are drawn in room units: outline and label grow to the slot.
        image->SetLook(MinigameScreen::CanvasLook(look, image->Rect().Size().y));
        SetRotation(image->Rect(), owned);
        ++lastShakerIndex;
    }
}

// The enlargement multiplies the scale the slot already has, so a slot should come here once: a
// second call for an owned one would bring 1.2 to 1.44. A slot that is not owned has its rotation
// reset but keeps its scale.
void ToyShakerDisplay::SetRotation(engine::ui::RectTransform& slot, bool owned) {
    engine::Transform& transform = slot.GetTransform();
    if (!owned) {
        transform.SetLocalRotation(engine::Quaternion::Identity());
        return;
    }
    transform.SetLocalRotation(engine::Quaternion::Euler(0.0f, 0.0f, -30.0f));
    transform.SetLocalScale(transform.LocalScale() * 1.2f);
}

// --- the shelf: each frame ------------------------------------------------------------------------

float ToyShakerDisplay::LineHeight(const engine::Vector3& line, const engine::Vector3& top, const engine::Vector3& bottom) {
    const float span = Distance2D(top, bottom);
    float v = 0.0f;
    // A line level with a marker or beyond it keeps v at 0 and so gets the lowest height.
    if (bottom.y < line.y && line.y < top.y) {
        const float d = std::min(Distance2D(line, top), Distance2D(line, bottom));
        const float middle = MIDDLE_POINT_HEIGHT_MODIFIER * span;
        const float t = middle == 0.0f ? 0.0f : std::min(d / middle, 1.0f);
        // This smoothstep curve is flat at both ends, so the height changes gently where t nears 0
        // or 1.
        v = 3.0f * t * t - 2.0f * t * t * t;
    }
    // Both bounds grow with the marker distance while v never exceeds 1, so the branch a line
    // takes depends on the span in world units as well as on its relative place.
    const float lower = MINIMUM_HEIGHT_MODIFIER * span;
    const float upper = MAXIMUM_HEIGHT_MODIFIER * span;
    const float rise = CELL_SIZE - LOWEST_CELL_SIZE;
    if (v <= lower) {
        // Markers at one point leave no band: the line stays lowest.
        const float share = lower == 0.0f ? 0.0f : v / lower;
        return LOWEST_CELL_SIZE + rise * std::clamp(share, 0.0f, 1.0f);
    }
    if (v >= upper) {
        // Where the band above ends at 1 it has no width: the line takes the full height.
        const float width = 1.0f - upper;
        if (width == 0.0f) return CELL_SIZE;
        return LOWEST_CELL_SIZE + rise * std::clamp(1.0f - (v - upper) / width, 0.0f, 1.0f);
    }
    return CELL_SIZE;
}

void ToyShakerDisplay::ScaleRectTransform(engine::ui::RectTransform& rect, UI::ShakerLineDisplay& line) {
    if (topRectTransform == nullptr || bottomRectTransform == nullptr) return;
    line.ScaleBoxesAndShakers(LineHeight(CentreOf(rect), topRectTransform->GetTransform().Position(),
                                         bottomRectTransform->GetTransform().Position()));
}

void ToyShakerDisplay::Update() {
    ToyBase::Update();
    // Heights are refreshed while zoomed too; only the scrolling below stops then.
    for (const auto& [line, rect] : shakerLineHolders) {
        if (line != nullptr && rect != nullptr) ScaleRectTransform(*rect, *line);
    }
    if (contentHolder != nullptr && (zoomController == nullptr || !zoomController->IsZoomedIn())) {
        const engine::Vector2 at = contentHolder->AnchoredPosition();
        // The step is per frame and not scaled by time: at 0.25 a distance of 177 units takes 708
        // frames. The position is read afresh each time, so a shift made elsewhere is kept.
        contentHolder->SetAnchoredPosition({at.x, at.y + notZoomedScrollSpeed});
    }
}

// --- the shelf as a toy -------------------------------------------------------------------------

void ToyShakerDisplay::OnTouch(const std::shared_ptr<WrenTouch>& touch) {
    Touchable::OnTouch(touch);
    // Without a creature the tap is a request to zoom. With one it never zooms, and only sets the
    // timer back to zero while the creature is equipped.
    if (!animal) {
        BeginEquip(nullptr, false);
        return;
    }
    if (state == ToyState::Equipped) equipedTimer = 0.0f;
}

// A null creature means zoom in, and a real one takes the normal toy path, always with instant
// off. The zoom request is dropped when the shelf is already zoomed.
void ToyShakerDisplay::BeginEquip(AnimalBehaviour* creature, bool /*instant*/) {
    if (creature != nullptr) {
        ToyBase::BeginEquip(creature, false);
        return;
    }
    if (zoomController == nullptr || zoomController->IsZoomedIn()) return;
    zoomController->ZoomedIn();
    // Must follow ZoomedIn, because it reads the zoom flag to decide whether taps and the button
    // are turned on.
    OnZoomedIn();
}

void ToyShakerDisplay::OnZoomedIn() {
    // Lines take taps only while the shelf is zoomed; a refused zoom leaves them off.
    const bool zoomed = zoomController != nullptr && zoomController->IsZoomedIn();
    if (graphicRaycaster != nullptr) graphicRaycaster->SetEnabled(zoomed);
    if (zoomOutButton != nullptr) zoomOutButton->SetActive(zoomed);
    if (zoomed) engine::Log::Info("ShakerDisplay: zoomed in");
}

// Reached through the controller's event, not called by ZoomOut directly, so any way out that
// raises the event also restores the sorting and turns off line taps and the button.
void ToyShakerDisplay::OnZoomedOut() {
    if (zoomController != nullptr) zoomController->ZoomedOut();
    if (graphicRaycaster != nullptr) graphicRaycaster->SetEnabled(false);
    if (zoomOutButton != nullptr) zoomOutButton->SetActive(false);
}

void ToyShakerDisplay::ZoomOut() {
    if (zoomController != nullptr) zoomController->ZoomOut();
}

// Chooses the reaction by whether the player has this kind's shaker. Without animation data the
// entry stays empty, and LeaveAfter then sends the creature off at once instead of leaving it on
// the shelf.
void ToyShakerDisplay::EndEquip() {
    ToyBase::EndEquip();
    AnimalBehaviour* creature = animal.Get();
    if (creature == nullptr) return;
    const AnimalAnimationsData* animations = creature->animationsData.get();
    const BabyTypes kind = creature->AnimalType();
    const std::string name(EnumName(kind));
    if (PlayerDataManager::Instance().HasShaker(kind)) {
        engine::Log::Info("ShakerDisplay: " + name + " rattles its shaker");
        SpineAnimationsController::Entry entry;
        if (animations != nullptr) entry = creature->PlayAnimation(animations->GetRandomRattleAnimation().Right(), true);
        LeaveAfter(entry, *creature);
        return;
    }
    engine::Log::Info("ShakerDisplay: " + name + " has no shaker yet");
    SpineAnimationsController::Entry entry;
    if (animations != nullptr) entry = creature->PlayAnimation(animations->sad, true);
    LeaveAfter(entry, *creature);
    // The hint needs the saved runner bed flag to be unset and no hint to be running, so a second
    // sad creature does not start another over the first.
    if (!SavedDataHelper::GetBool(RunnerBedBehaviour::RUNNER_BED_SAVED_DATA_KEY, false) && hintIndex == -1) {
        StartHint(*creature);
    }
}

// Each call takes a new visit number and the callback keeps it. If a stay gets number 3 and
// TryForceRemove raises the counter to 4, the late end of animation 3 no longer matches and is
// ignored. The shelf and creature are held as Refs, since either may be destroyed before the
// animation ends.
void ToyShakerDisplay::LeaveAfter(const SpineAnimationsController::Entry& entry, AnimalBehaviour& creature) {
    const int visit = ++visit_;
    engine::Ref<ToyShakerDisplay> self(this);
    engine::Ref<AnimalBehaviour> who(&creature);
    auto leave = [self, who, visit] {
        ToyShakerDisplay* shelf = self.Get();
        AnimalBehaviour* creature = who.Get();
        if (shelf == nullptr || creature == nullptr || shelf->visit_ != visit) return;
        // The number alone is not enough: the creature may have begun to leave by another route,
        // so it must still be the equipped one.
        if (shelf->state != ToyState::Equipped || shelf->animal.Get() != creature) return;
        if (creature->animController) creature->animController->ResetTrack(0);
        shelf->BeginRemove(creature);
    };
    if (!entry) {
        leave();
        return;
    }
    // A looping animation completes once per cycle, and only the first may start the leaving. The
    // flag is shared by pointer, so copies of the callback see the same value.
    auto done = std::make_shared<bool>(false);
    entry->OnComplete() += [leave, done](engine::TrackEntry&) {
        if (*done) return;
        *done = true;
        leave();
    };
}

void ToyShakerDisplay::BeginRemove(AnimalBehaviour* creature) { ToyBase::BeginRemove(creature); }

// Ends a stay at once, without the leaving steps of BeginRemove. Whatever could still act on the
// creature is cancelled before EndRemove: delayed calls, the pending animation end and the
// creature's own tweens.
void ToyShakerDisplay::TryForceRemove() {
    engine::Tweens::Kill(*this);
    // The hint's own end was one of the calls just cancelled: it ends now.
    HideHint();
    // Makes the callback of an animation still playing stale, as killing tweens does not detach
    // it.
    ++visit_;
    if (AnimalBehaviour* creature = animalObject.Get()) {
        // Tweens are bound to their target, so those on the transform and those on the game object
        // are stopped separately.
        engine::Tweens::Kill(creature->GetTransform());
        engine::Tweens::Kill(creature->GetGameObject());
        if (creature->animController) {
            creature->animController->ResetTrack(static_cast<int>(AnimationTrack::Movement));
            creature->animController->ResetTrack(static_cast<int>(AnimationTrack::Emotion));
        }
    }
    squatTimer = 0.34f;
    EndRemove();
}

// --- the runner bed hint ----------------------------------------------------------------------------

void ToyShakerDisplay::StartHint(AnimalBehaviour& creature) {
    // The bed is looked up by tag on first need and then kept. If the Ref is empty, because none
    // was found or the bed was destroyed, the next hint searches again.
    if (!runnerBedTransformLazy) {
        if (engine::GameObject* bed = engine::GameObject::FindWithTag(RUNNER_BED_TAG)) {
            runnerBedTransformLazy = &bed->GetTransform();
        }
    }
    HintManager* hints = HintManager::Instance();
    // Leaving here keeps hintIndex at -1, so a later sad creature can try again.
    if (hints == nullptr || !runnerBedTransformLazy) return;
    hintIndex = hints->StartHint(std::make_shared<Hint::DragWorldToWorldHint>(&creature.GetTransform(), runnerBedTransformLazy.Get(),
                                                                        engine::Vector3{0.0f, 1.0f, -5.0f},
                                                                        engine::Vector3{0.0f, 1.5f, -5.0f}, 1.0f));
    engine::Log::Info("ShakerDisplay: the runner bed hint starts");
    engine::Ref<ToyShakerDisplay> self(this);
    // The shelf is set as the call's target so that Tweens::Kill(*this) in TryForceRemove cancels
    // it too.
    engine::Tweens::DelayedCall(HINT_SECONDS, [self] {
        if (self) self->HideHint();
    }).SetTarget(this);
}

// Can be called at any time, by the timer, the runner bed event or a forced removal: -1 means no
// hint is running and nothing is stopped. The index is cleared even when the manager is gone, so
// it cannot block the next hint.
void ToyShakerDisplay::HideHint() {
    if (hintIndex != -1) {
        if (HintManager* hints = HintManager::Instance()) hints->StopHint(hintIndex, true);
    }
    hintIndex = -1;
}

void ToyShakerDisplay::OnDestroy() {
    // Uses the controller that was actually subscribed to, as the public zoomController pointer
    // may have been changed or left dangling since.
    if (ShakerDisplayZoomController* zoom = listenedZoom_.Get()) zoom->onZoomedOut.UnsubscribeAll(this);
    RunnerBedBehaviour::OnRunnerBedEntered().UnsubscribeAll(this);
    // A surplus shelf that is destroyed must not clear the instance held by the first one.
    if (instance_.Get() == this) instance_ = nullptr;
}

}  // namespace Toys
