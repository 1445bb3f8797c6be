/*
 * Builds the creature picker and carries the player's choice into the runner scene. BuildPopup
 * makes the popup, carousel and buttons from a layout; whenever the popup is enabled, the carousel
 * discards its slots and fills new ones. The first fill and the paging share currentBabyIndex, the
 * table row that entered last, and lastDirectionLeft, the edge it entered at. A page turn moves
 * that index first, and the inherited Animate runs only when a kind was found; ShowEntering fills
 * a slot from the index. Play hands over the kind in the middle slot through TempDataManager.
 */
#include "game/minigames/runner/picker/RunnerSelection.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Prefabs.h"
#include "engine/math/Quaternion.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/framework/AnimalDataManager.h"
#include "game/framework/GameLists.h"
#include "game/framework/PlayerDataManager.h"
#include "game/framework/TempDataManager.h"
#include "game/framework/analytics/AnalyticsTracker.h"
#include "game/framework/camera/CameraMovement.h"
#include "game/framework/input/InputManager.h"
#include "game/framework/popups/PopupsManager.h"
#include "game/framework/prefabs/PrefabLayout.h"
#include "game/framework/sound/MusicController.h"
#include "game/framework/sound/SoundController.h"
#include "game/framework/animation/AnimalAnimationsData.h"
#include "game/world/minigame/MinigameScreen.h"
#include "game/world/creatures/UiCreatureFigure.h"
#include "game/world/rooms/RoomBase.h"

namespace ui = engine::ui;
using engine::Vector3;
using nlohmann::json;

namespace {

constexpr const char* LAYOUT = "minigames/runner/RunnerSelection";

}  // namespace

// --- one slot -----------------------------------------------------------------------------------

void BabyAndShakerHolder::SetPosition(const Vector3& localPosition) {
    // The anchored position carries only x and y, so z is written separately. The local position
    // is read back after the move; read earlier, it would put the old x and y back.
    ui::RectOf(GetGameObject()).SetAnchoredPosition({localPosition.x, localPosition.y});
    Vector3 at = GetTransform().LocalPosition();
    GetTransform().SetLocalPosition({at.x, at.y, localPosition.z});
}

// Gives the slot a new kind and shaker picture. The tint is not a parameter: it belongs to the
// slot's place in the row and outlives the change of contents.
void BabyAndShakerHolder::Refresh(const engine::PlaceholderLook& shakerSprite, BabyTypes kind) {
    BabyType = kind;
    if (UiCreatureFigure* figure = skeletonGraphic.Get()) {
        figure->ShowPickerPortrait(kind, animationsData.get(), bodyAnimationNames);
    }
    if (ui::Image* shaker = shakerImage.Get()) {
        shaker->SetLook(MinigameScreen::CanvasLook(shakerSprite, ui::RectOf(shaker->GetGameObject()).SizeDelta().y));
        // The picture's own colour is kept apart from the tint, so that ApplyTint can start from
        // it each time.
        shakerColor_ = shakerSprite.color;
    }
    // shakerColor_ may just have changed, so the product with the tint has to be written again.
    ApplyTint();
}

void BabyAndShakerHolder::UpdateShakerRotationAndScale(bool owned) {
    ui::Image* shaker = shakerImage.Get();
    if (shaker == nullptr) {
        engine::Log::Error("BabyAndShakerHolder is null. Unable to update shaker rotation and scale.");
        return;
    }
    // The tilt about z tells the two cases apart: -16 degrees for an owned shaker, 10 for a
    // missing one.
    shaker->GetTransform().SetLocalRotation(engine::Quaternion::Euler(0.0f, 0.0f, owned ? OWNED_SHAKER_ANGLE : MISSING_SHAKER_ANGLE));
}

float BabyAndShakerHolder::ShakerAngle() const {
    const ui::Image* shaker = shakerImage.Get();
    if (shaker == nullptr) return 0.0f;
    float angle = shaker->GetTransform().LocalRotation().EulerAngles().z;
    // Angles above 180 are turned into negative ones, so a reading of 344 becomes -16 and can be
    // compared with OWNED_SHAKER_ANGLE.
    if (angle > 180.0f) angle -= 360.0f;
    return angle;
}

void BabyAndShakerHolder::SetColor(const engine::Color& color) {
    tint_ = color;
    ApplyTint();
}

// Multiplies channel by channel from the stored colours, not from what the image shows now, so
// repeated calls do not darken it further: a channel of 0.8 under a tint of 0.5 gives 0.4 however
// often this runs.
void BabyAndShakerHolder::ApplyTint() {
    const auto times = [](const engine::Color& a, const engine::Color& b) {
        return engine::Color(a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a);
    };
    if (UiCreatureFigure* figure = skeletonGraphic.Get()) figure->SetColor(tint_);
    if (ui::Image* shaker = shakerImage.Get()) shaker->SetColor(times(shakerColor_, tint_));
}

// --- the carousel -------------------------------------------------------------------------------

bool RunnerBabySelectionManager::Usable(BabyTypes kind) const {
    // An owned kind counts only if one of its animals is an adult; ignoreUnlockStatus skips the
    // question altogether.
    return ignoreUnlockStatus || AnimalDataManager::Instance().AnimalExistsWithLifeType(kind, BabyLifeTypes::Adult);
}

std::vector<BabyTypes> RunnerBabySelectionManager::ShownKinds() const {
    std::vector<BabyTypes> kinds;
    // A lost slot yields None instead of being left out, so entry i still belongs to slot i. A
    // slot not filled yet reports None too, the holder's default.
    for (const auto& item : currentItems) kinds.push_back(item ? item->BabyType : BabyTypes::None);
    return kinds;
}

// The slots must exist before they are filled, and the scale and alpha steps work on those same
// slots, so this order has to stay.
void RunnerBabySelectionManager::Initialize() {
    InitializeItems();
    UpdateItemPositions();
    SetSideScaleForItems();
    SetSideAlphaForItems();
}

BabyAndShakerHolder* RunnerBabySelectionManager::MakeSlot(int index) {
    engine::GameObject* go = ui::CreateUiObject("BabyAndShakerHolder" + std::to_string(index), &GetTransform());
    ui::RectOf(*go).SetSizeDelta(slotSize);
    auto* holder = go->AddComponent<BabyAndShakerHolder>();
    UiCreatureFigure* figure = UiCreatureFigure::Create("Figure", go->GetTransform(), pixelsPerUnit);
    ui::RectOf(figure->GetGameObject()).SetAnchoredPosition(figurePosition);
    holder->skeletonGraphic = figure;
    // Refresh passes these two to the figure, so they must be set before UpdateItem first fills
    // the slot.
    holder->animationsData = animationsData;
    holder->bodyAnimationNames = bodyAnimationNames;
    engine::GameObject* shaker = ui::CreateUiObject("Shaker", &go->GetTransform());
    // The width follows the height: the default 130 gives 71.5.
    ui::RectOf(*shaker).SetSizeDelta({shakerHeight * 0.55f, shakerHeight});
    ui::RectOf(*shaker).SetAnchoredPosition(shakerPosition);
    holder->shakerImage = shaker->AddComponent<ui::Image>();
    return holder;
}

void RunnerBabySelectionManager::InitializeItems() {
    // The popup initializes the carousel on every enable, so without this a second showing would
    // add another row to the old one.
    DestroyItems();
    currentBabyIndex = 0;
    // One slot per page position, so the layout alone decides how many kinds are shown at once.
    for (int i = 0; i < static_cast<int>(pagePositions.size()); ++i) currentItems.emplace_back(MakeSlot(i));
}

void RunnerBabySelectionManager::UpdateItemPositions() {
    const int n = static_cast<int>(currentItems.size());
    for (int i = 0; i < n; ++i) {
        // Index 0 is taken without a search, so it is left here when strawberry cannot be used.
        if (currentBabyIndex == 0 && !Usable(BabyTypes::strawberry)) FindNextUnlockedBaby(true);
        UpdateItem(currentItems[static_cast<std::size_t>(i)].Get());
        if (BabyAndShakerHolder* holder = currentItems[static_cast<std::size_t>(i)].Get()) holder->SetPosition(GetPos(i));
        // There is no step after the last slot: the index has to rest on the kind at the right
        // edge, where paging goes on from. A search that finds nothing leaves the index alone, so
        // with two usable kinds and three slots the third repeats the second.
        if (i < n - 1) FindNextUnlockedBaby(true);
    }
}

Vector3 RunnerBabySelectionManager::GetPos(int slot) const {
    if (slot < 0 || slot >= static_cast<int>(pagePositions.size())) return {};
    return pagePositions[static_cast<std::size_t>(slot)];
}

// Steps from the row that entered last to the one just beyond the wanted edge, then walks on in
// the same direction past kinds that are unusable or already shown. Index and direction change
// together or not at all.
bool RunnerBabySelectionManager::FindNextUnlockedBaby(bool forward) {
    const int m = shakerDisplayData ? shakerDisplayData->GetMemberCount() : 0;
    if (m == 0) return false;
    const int n = static_cast<int>(currentItems.size());
    const int startIndex = currentBabyIndex;
    const bool startLeft = lastDirectionLeft;
    int index = currentBabyIndex;
    if (forward) {
        // The index marks one edge of the row, so turning round means crossing all n slots. With
        // three slots showing rows 4, 5 and 6 and the index at 6, going back gives 6 - 3 = 3;
        // going forward again gives 3 + 3 = 6.
        index += lastDirectionLeft ? n : 1;
        lastDirectionLeft = false;
    } else {
        index += lastDirectionLeft ? -1 : -n;
        lastDirectionLeft = true;
    }
    // In C++ the remainder keeps the sign of i, hence the added m: with ten rows, -1 becomes 9. It
    // also copes with steps longer than the table.
    const auto wrap = [m](int i) { return ((i % m) + m) % m; };
    index = wrap(index);
    // With ignoreUnlockStatus the row reached is accepted as it is, shown already or not, so a
    // table shorter than the carousel repeats kinds.
    if (!ignoreUnlockStatus) {
        const std::vector<BabyTypes> shown = ShownKinds();
        const auto taken = [&](BabyTypes kind) {
            return !Usable(kind) || std::find(shown.begin(), shown.end(), kind) != shown.end();
        };
        int steps = 0;
        while (taken(shakerDisplayData->GetCachedBabyByIndex(index))) {
            // Gives up after m rows have been tested, which is the whole table. The direction was
            // already flipped above and must be put back, or the next call would measure from the
            // wrong edge.
            if (++steps >= m) {
                currentBabyIndex = startIndex;
                lastDirectionLeft = startLeft;
                return false;
            }
            index = wrap(index + (forward ? 1 : -1));
        }
    }
    currentBabyIndex = index;
    return true;
}

void RunnerBabySelectionManager::UpdateItem(BabyAndShakerHolder* holder) {
    if (holder == nullptr) {
        engine::Log::Error("BabyAndShakerHolder is null. Unable to update item.");
        return;
    }
    if (!shakerDisplayData) {
        engine::Log::Error("ShakerDisplayData is null. Unable to get shaker sprite.");
        return;
    }
    const BabyTypes kind = shakerDisplayData->GetCachedBabyByIndex(currentBabyIndex);
    bool owned = false;
    // The call also fills in `owned`, which then picks the tilt.
    const engine::PlaceholderLook& shaker = shakerDisplayData->GetAssociatedShakerSprite(kind, owned);
    holder->Refresh(shaker, kind);
    holder->UpdateShakerRotationAndScale(owned);
    UpdateSelectedBaby();
}

void RunnerBabySelectionManager::UpdateSelectedBaby() {
    // Integer division finds the centre: slot 1 of three, slot 2 of five. An empty row fails the
    // range test and selects None.
    const std::size_t middle = currentItems.size() / 2;
    BabyAndShakerHolder* holder = middle < currentItems.size() ? currentItems[middle].Get() : nullptr;
    currentlySelectedBaby = holder ? holder->BabyType : BabyTypes::None;
}

void RunnerBabySelectionManager::NextPage() {
    // isAnimating is tested first because the search moves the index; a click during a page turn
    // must not advance it without a slot to show the result.
    if (isAnimating || !FindNextUnlockedBaby(true)) return;
    Animate(true);
}

void RunnerBabySelectionManager::PreviousPage() {
    if (isAnimating || !FindNextUnlockedBaby(false)) return;
    Animate(false);
}

// The slot number is not needed: the page turn has already moved currentBabyIndex to the kind that
// enters.
void RunnerBabySelectionManager::ShowEntering(BabyAndShakerHolder& holder, std::size_t) { UpdateItem(&holder); }

void RunnerBabySelectionManager::PlayButtonSelected() {
    // Stored before the scene change is requested, so the choice is in place for the runner.
    // Without a room, the camera step and the scene change are skipped.
    TempDataManager::instance().SelectedAnimalForRunner = currentlySelectedBaby;
    RoomBase* room = RoomBase::instance();
    if (room && room->camMovement) room->camMovement->SetEnabled(true);
    InputManager::EnableInput();
    PlayerDataManager::Instance().SetIsMinigamePlayed(GamesList::Runner);
    if (SoundController* sounds = SoundController::Instance()) sounds->PlayUISound(UISounds::ButtonClick);
    engine::Log::Info("RunnerSelection: " + EnumName(currentlySelectedBaby) + " rides");
    if (room) room->ToScene(Scenes::Runner);
    AnalyticsTracker::TrackActivityEnter("Runner", "UI");
    if (MusicController* music = MusicController::Instance()) music->StopCurrentTrack();
}

// --- the popup ----------------------------------------------------------------------------------

void RunnerSelectionPopup::OnEnable() {
    PopupsManager* popups = PopupsManager::Instance();
    // Read before the base class's OnEnable, so nothing done there can alter which popup is
    // remembered.
    lastShownPopup = popups ? popups->LastShownPopup() : nullptr;
    PopupController::OnEnable();
    if (RunnerBabySelectionManager* carousel = runnerBabySelectionManager.Get()) carousel->Initialize();
}

void RunnerSelectionPopup::BackToGamesMenu() {
    PopupsManager* popups = PopupsManager::Instance();
    // Closing names no popup, only the active one, so it has to come before the games menu is
    // shown. The menu returns only if it was the popup remembered in OnEnable.
    if (popups) popups->CloseActivePopup();
    if (popups && lastShownPopup && lastShownPopup->PopupType() == Popups::Games) popups->ShowPopup(Popups::Games);
}

namespace {

void BuildPopup(engine::GameObject& root) {
    const json layout = PrefabLayout::Load(LAYOUT);
    ui::RectTransform* rect = root.AddComponent<ui::RectTransform>();
    rect->SetSizeDelta(PrefabLayout::Vec(layout, "size", {500, 640}));
    root.AddComponent<ui::Image>()->SetLook(PrefabLayout::Look(layout, "look"));
    auto* popup = root.AddComponent<RunnerSelectionPopup>();
    popup->popupType = Popups::RunnerSelection;
    PrefabLayout::UiPart("Title", root.GetTransform(), PrefabLayout::Part(layout, "title"));

    const json& carouselPart = PrefabLayout::Part(layout, "carousel");
    engine::GameObject* holder = ui::CreateUiObject("Carousel", &root.GetTransform());
    // With no size of its own, the carousel is just the point that the page positions are measured
    // from.
    ui::RectOf(*holder).SetSizeDelta({0.0f, 0.0f});
    ui::RectOf(*holder).SetAnchoredPosition(PrefabLayout::Vec(carouselPart, "position", {0.0f, 40.0f}));
    auto* carousel = holder->AddComponent<RunnerBabySelectionManager>();
    carousel->shakerDisplayData = Data::ShakerDisplayData::Load();
    for (const auto& point : carouselPart.value("pagePositions", json::array())) {
        // Vec3 reads a named member, so each bare point is wrapped in an object under "p" first.
        carousel->pagePositions.push_back(PrefabLayout::Vec3(json{{"p", point}}, "p"));
    }
    // Here and below, the member's current value is passed as the fallback, so a key absent from
    // the layout keeps the default from the class.
    carousel->animateTime = PrefabLayout::Number(carouselPart, "animateTime", carousel->animateTime);
    carousel->slotSize = PrefabLayout::Vec(carouselPart, "slotSize", carousel->slotSize);
    carousel->pixelsPerUnit = PrefabLayout::Number(carouselPart, "pixelsPerUnit", carousel->pixelsPerUnit);
    carousel->figurePosition = PrefabLayout::Vec(carouselPart, "figurePosition", carousel->figurePosition);
    for (const auto& name : carouselPart.value("bodyAnimationNames", json::array())) {
        // Entries that are not strings are skipped, since get<std::string> would throw on them.
        if (name.is_string()) carousel->bodyAnimationNames.push_back(name.get<std::string>());
    }
    carousel->animationsData = AnimalAnimationsData::Load(
        carouselPart.value("animationsData", std::string("data/animations/AnimalAnimationsData")));
    carousel->shakerHeight = PrefabLayout::Number(carouselPart, "shakerHeight", carousel->shakerHeight);
    carousel->shakerPosition = PrefabLayout::Vec(carouselPart, "shakerPosition", carousel->shakerPosition);
    carousel->ignoreUnlockStatus = carouselPart.value("ignoreUnlockStatus", false);
    popup->runnerBabySelectionManager = carousel;

    // The button actions hold Refs and test them, so a click that arrives after the component is
    // gone does nothing.
    engine::Ref<RunnerSelectionPopup> owner = popup;
    engine::Ref<RunnerBabySelectionManager> pages = carousel;
    const auto button = [&](const char* name, const char* key, std::function<void()> action) {
        const json& part = PrefabLayout::Part(layout, key);
        MinigameScreen::AnchoredButton(name, root.GetTransform(), part)->onClick += std::move(action);
    };
    button("RunnerSelectionPrevious", "previousButton", [pages] { if (pages) pages->PreviousPage(); });
    button("RunnerSelectionNext", "nextButton", [pages] { if (pages) pages->NextPage(); });
    button("RunnerSelectionPlay", "playButton", [pages] { if (pages) pages->PlayButtonSelected(); });
    button("RunnerSelectionBack", "backButton", [owner] { if (owner) owner->BackToGamesMenu(); });
}

}  // namespace

void RegisterRunnerSelectionPopup() {
    // The check lets this be called more than once; the first registration stays.
    if (!engine::Prefabs::Has("RunnerSelectionPopup")) engine::Prefabs::Register("RunnerSelectionPopup", BuildPopup);
}
