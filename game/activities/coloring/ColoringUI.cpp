/*
 * Runs the coloring book's interface: picture buttons with locks, palette and tool buttons, the
 * striped background, and the controller that connects them. A click travels from a button's own
 * event to ColoringUIController, which updates marks and tabs and then raises an event of its own
 * for its listeners; the painting itself is not done here. Init prepares the picture selection,
 * the SetUpPalette methods fill the palettes, and SelectFirstTool makes the first choice, so the
 * palettes must be filled before it. Locks depend on whether rewarded ads are available, and
 * picture locks are kept in PlayerDataManager.
 */
#include "game/activities/coloring/ColoringUI.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Screen.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/activities/coloring/ColoringPart.h"
#include "game/framework/PlayerDataManager.h"
#include "game/framework/coins/CoinsBar.h"
#include "game/framework/sound/SoundController.h"
#include "game/framework/ui/HoldButton.h"
#include "sdk/ads/AdServices.h"

namespace {

namespace ui = engine::ui;
using engine::Color;
using engine::Vector2;

void PlayClick() {
    if (SoundController* sounds = SoundController::Instance()) sounds->PlayUISound(UISounds::ButtonClick);
}

// This answer decides how locks look: with ads, pictures show the ad icon and palette entries may
// be locked; without them, pictures show a coin price and the palette is open.
bool AdsAvailable() { return Wrenfield::AdServices::RewardedAdsEnabled(); }

Color Scaled(const Color& c, float factor) { return {c.r * factor, c.g * factor, c.b * factor, c.a * factor}; }

// A palette button shows its colour through its states: brighter highlighted, darker
// pressed and disabled.
void TintStates(ui::Button& button, const Color& colour) {
    // Starting from the button's current block keeps the settings that are not replaced below.
    ui::ColorBlock colours = button.Colors();
    colours.normalColor = colour;
    colours.highlightedColor = Scaled(colour, 1.1f);
    colours.pressedColor = Scaled(colour, 0.9f);
    colours.disabledColor = Scaled(colour, 0.8f);
    button.SetColors(colours);
}

}  // namespace

// --- picture buttons -------------------------------------------------------------------

void DrawingSelectButton::SetData(int pictureIndex, const std::string& templateName, const engine::PlaceholderLook& drawing,
                                  const engine::PlaceholderLook& frame, bool lockedByDefault, Vector2 buttonSize,
                                  Vector2 offset, int cost) {
    index = pictureIndex;
    drawingName = templateName;
    GetGameObject().SetName("PictureButton" + std::to_string(pictureIndex));
    if (button) {
        // Init can call SetData again on a button it reuses; without removing the old
        // subscription, one click would then act twice.
        button->onClick.UnsubscribeAll(this);
        button->onClick.Subscribe(this, [this] { OnClick(); });
    }
    isLockedByDefault = lockedByDefault;
    if (drawingImage) drawingImage->SetLook(drawing);
    if (frameImage) frameImage->SetLook(frame);
    if (rect) rect->SetSizeDelta(buttonSize);
    if (drawingImage) ui::RectOf(drawingImage->GetGameObject()).SetAnchoredPosition(offset);
    PlayerDataManager& player = PlayerDataManager::Instance();
    const bool savedLock = player.GetPictureLock(index);
    // Both have to agree. A picture locked by default that the player has unlocked has savedLock
    // false and stays open, and one that is free by default is open whatever was saved.
    IsLocked = savedLock && isLockedByDefault;
    // A free picture never keeps a lock: the missing key reads locked, so it is cleared.
    if (!isLockedByDefault && savedLock) player.SetPictureLock(index, false);
    // At most one of the two icons shows: the ad icon while ads are available, otherwise the coins
    // icon with its price.
    if (adLockIcon) adLockIcon->SetActive(IsLocked && AdsAvailable());
    if (adCoinsIcon) adCoinsIcon->SetActive(IsLocked && !AdsAvailable());
    if (price) price->SetText(std::to_string(cost));
}

// The button only reports the click with its picture index. Unlocking or opening is up to the
// subscribers, and the lock stays until Unlock is called.
void DrawingSelectButton::OnClick() {
    PlayClick();
    if (IsLocked) {
        OnDrawingUnlock(index);
    } else {
        OnDrawingOpen(index);
    }
}

// Clears the lock in the saved data too, so the next SetData for this picture reads it as open.
void DrawingSelectButton::Unlock() {
    IsLocked = false;
    PlayerDataManager::Instance().SetPictureLock(index, false);
    if (adLockIcon) adLockIcon->SetActive(false);
    if (adCoinsIcon) adCoinsIcon->SetActive(false);
}

// Works through alpha and leaves the active flags alone, so making the icons visible again cannot
// bring back one that SetData or Unlock has switched off. The price has a colour of its own and is
// therefore faded separately.
void DrawingSelectButton::SetLockButtonVisibility(bool visible) {
    const float alpha = visible ? 1.0f : 0.0f;
    for (engine::GameObject* icon : {adLockIcon, adCoinsIcon}) {
        if (icon == nullptr) continue;
        if (auto* image = icon->GetComponent<ui::Image>()) {
            Color c = image->GetColor();
            c.a = alpha;
            image->SetColor(c);
        }
    }
    if (price) {
        Color c = price->GetColor();
        c.a = alpha;
        price->SetColor(c);
    }
}

// --- palette buttons -------------------------------------------------------------------

void PaletteButtonBase::OnEnable() {
    // Subscribing here and unsubscribing in OnDisable keeps a single subscription however often
    // SelectTab hides and shows the palette.
    if (btn) btn->onClick.Subscribe(this, [this] { OnButtonClick(); });
}

void PaletteButtonBase::OnDisable() {
    if (btn) btn->onClick.UnsubscribeAll(this);
}

// A locked button remains clickable; it is the isLocked test in each OnButtonClick that drops the
// click.
void PaletteButtonBase::SetLocked(bool locked) {
    isLocked = locked;
    if (lockIcon) lockIcon->SetActive(locked);
}

// The tint is taken from `color` once, so the colour has to be assigned before Start runs.
// PaletteEffect tints in SetData instead.
void PaletteColor::Start() {
    if (btn) TintStates(*btn, color);
}

void PaletteColor::OnButtonClick() {
    if (isLocked) return;
    OnColorButtonClick(color, rectTransform);
}

void PaletteEffect::OnButtonClick() {
    if (isLocked) return;
    OnEffectButtonClick(drawingMaterial, color, rectTransform);
}

// Fills an effect button and gives it a private copy of the material, so that its tiling does not
// alter the shared one or other buttons. With no material, drawingMaterial stays null and the
// click passes that null on.
void PaletteEffect::SetData(int buttonIndex, const Color& colour, Vector2 iconScale, Vector2 iconOffset,
                            const std::shared_ptr<engine::Material>& material, bool locked) {
    index = buttonIndex;
    color = colour;
    SetLocked(locked);
    drawingMaterial = material ? std::make_shared<engine::Material>(*material) : nullptr;
    if (drawingMaterial) {
        // The tiling of the button's own copy; a zero vector keeps the material's.
        if (iconScale.SqrMagnitude() >= 1e-10f) drawingMaterial->SetVector(TILED_TEX_TAG, {iconScale.x, iconScale.y, 0, 0});
        // The limit applies to the squared length, so 1e-10 stands for a vector 0.00001 long; it
        // treats tiny rounding remains as zero.
        if (iconOffset.SqrMagnitude() >= 1e-10f) {
            drawingMaterial->SetVector(std::string(TILED_TEX_TAG) + "_ST", {iconOffset.x, iconOffset.y, 0, 0});
        }
    }
    if (btn) TintStates(*btn, colour);
}

// --- background ------------------------------------------------------------------------

void ColoringBackground::SetGradient(const Color& top, const Color& bottom) {
    if (backgroundRenderer == nullptr) return;
    backgroundRenderer->GetMaterial()->SetColor(BACKGROUND_TOP_COLOR, top);
    backgroundRenderer->GetMaterial()->SetColor(BACKGROUND_BOTTOM_COLOR, bottom);
}

// The value is remembered even when there are no stripes, so StripesAlpha still answers with the
// last one set.
void ColoringBackground::SetStripesAlpha(float alpha) {
    stripesAlpha_ = alpha;
    if (coloringTexture == nullptr) return;
    // The argument true includes inactive stripes, so those have the right alpha when they are
    // shown.
    for (auto* stripe : coloringTexture->GetComponentsInChildren<engine::SpriteRenderer>(true)) {
        stripe->GetMaterial()->SetFloat(BACKGROUND_TEXTURE_ALPHA, alpha);
    }
}

// Combines the two factors of the stripes' opacity: a material alpha of 0.5 gives half the default
// opacity.
float ColoringBackground::StripesAlpha() const { return stripesAlpha_ * DEFAULT_BACKGROUND_STRIPES_OPACITY; }

// A running fade has to be stopped first, or its next frame would set the stripes' alpha again and
// bring them back.
void ColoringBackground::HideTexture() {
    if (fade_) StopCoroutine(fade_);
    fade_ = {};
    SetStripesAlpha(0.0f);
}

// Stopping the old fade keeps two from running at once. fadeOutLerp is reset only at the end of a
// full fade, so one restarted midway carries on from where it was.
void ColoringBackground::PlayBackgroundStripesFadeOutAnim() {
    if (fade_) StopCoroutine(fade_);
    fade_ = StartCoroutine(FadeOutStripes());
}

engine::Routine ColoringBackground::FadeOutStripes() {
    // The stripes' look holds their opacity; the material's alpha runs from 1 to 0 over it.
    while (fadeOutLerp < 1.0f) {
        SetStripesAlpha(1.0f - std::min(fadeOutLerp, 1.0f));
        // Adding the frame time makes the fade last about one second at any frame rate: steps of
        // 0.1 s lower the alpha by 0.1 each.
        fadeOutLerp += engine::Time::DeltaTime();
        co_await engine::NextFrame();
    }
    // The loop sets the alpha before it advances, so its last value is still above 0; this line
    // finishes the fade exactly.
    SetStripesAlpha(0.0f);
    fadeOutLerp = 0.0f;
    fade_ = {};
}

void ColoringBackground::UpdateSize() {
    if (gameCam == nullptr || backgroundRenderer == nullptr) return;
    const float height = 2.0f * gameCam->OrthographicSize();
    const float width = height * gameCam->Aspect();
    engine::Transform& transform = GetTransform();
    const engine::Vector3 camera = gameCam->GetTransform().Position();
    transform.SetPosition({camera.x, camera.y, transform.Position().z});
    transform.SetLocalScale({width, height, 1.0f});
}

// --- the controller of the interface ---------------------------------------------------

void ColoringUIController::OnEnable() {
    // Subscriptions carry `this` as their owner, which is how OnDisable removes them. Buttons that
    // were not built are skipped.
    auto bind = [this](ui::Button* button, std::function<void()> action) {
        if (button) button->onClick.Subscribe(this, std::move(action));
    };
    bind(colorsTabButton, [this] { SelectColorsTab(); });
    bind(effectsTabButton, [this] { SelectEffectsTab(); });
    bind(pencilButton, [this] { SelectPaintingTool(PaintingTools::Pencil); });
    bind(brushButton, [this] { SelectPaintingTool(PaintingTools::Brush); });
    bind(bucketButton, [this] { SelectPaintingTool(PaintingTools::Bucket); });
    bind(adButton, [this] { ShowPaletteUnlockAd(); });
    if (scrollBackButton) scrollBackButton->SetWhilePointerDown([this] { OnScrollBackButtonPress(); });
    if (scrollForwardButton) scrollForwardButton->SetWhilePointerDown([this] { OnScrollForwardButtonPress(); });
}

// Has to cover the same buttons as OnEnable: one left out here would be subscribed twice after the
// next enable.
void ColoringUIController::OnDisable() {
    for (ui::Button* button : {colorsTabButton, effectsTabButton, pencilButton, brushButton, bucketButton, adButton}) {
        if (button) button->onClick.UnsubscribeAll(this);
    }
    if (scrollBackButton) scrollBackButton->SetWhilePointerDown(nullptr);
    if (scrollForwardButton) scrollForwardButton->SetWhilePointerDown(nullptr);
}

// Silent until SelectFirstTool has set the flag, which it does after its own selections.
// Selections made from code afterwards sound just like clicks.
void ColoringUIController::ClickSound() const {
    if (isButtonClickSoundEnabled) PlayClick();
}

// Fills the selection with the available pictures, reusing existing buttons before making new
// ones. It then settles scrolling, puts the buttons in index order and decides whether the coins
// bar and the ad button show.
void ColoringUIController::Init(const std::vector<DrawingData>& drawings, int price) {
    if (coinsBar) coinsBar->UpdateCoins(PlayerDataManager::Instance().Coins());
    const bool secondRoomOpen = PlayerDataManager::Instance().CompletedTeleportingTutorial();
    std::size_t used = 0;
    for (std::size_t i = 0; i < drawings.size(); ++i) {
        const DrawingData& drawing = drawings[i];
        // Pictures of the second room are passed over until the teleporting tutorial is completed.
        // From then on `i` runs ahead of `used`, which counts the buttons really filled.
        if (drawing.drawingPlace == RoomID::Second && !secondRoomOpen) continue;
        DrawingSelectButton* button = used < pictureButtons.size() ? pictureButtons[used] : nullptr;
        if (button == nullptr && pictureButtonTemplate && drawingsContent) {
            button = pictureButtonTemplate(drawingsContent->GetTransform());
            if (button) pictureButtons.push_back(button);
        }
        if (button == nullptr) continue;
        ++used;
        button->SetData(drawing.paintingIndex, drawing.templateName, drawing.drawingSprite, drawing.frameSprite,
                        drawing.isLockedByDefault, drawing.buttonSize, drawing.positionOffset, price);
        engine::Transform& transform = button->GetTransform();
        // Buttons start at scale 0 and pop up one after another. The delay grows by 0.07 s per
        // position in the data, so the entry at i = 2 starts 0.14 s after the first one's delay.
        transform.SetLocalScale({0.0f, 0.0f, 0.0f});
        engine::Tweens::Scale(transform, 1.0f, 0.5f)
            .SetDelay(INITIAL_DRAWINGS_BUTTON_ANIM_DELAY + static_cast<float>(i) * 0.07f)
            .SetEase(engine::Ease::OutBounce);
    }
    // Surplus buttons from an earlier call are hidden before the resize, because afterwards the
    // list no longer leads to them.
    for (std::size_t i = used; i < pictureButtons.size(); ++i) pictureButtons[i]->GetGameObject().SetActive(false);
    pictureButtons.resize(std::min(used, pictureButtons.size()));

    scrollingEnabled_ = static_cast<int>(pictureButtons.size()) > DEFAULT_DRAWINGS_COUNT;
    if (scrollView) scrollView->SetHorizontal(scrollingEnabled_);
    if (scrollbar) scrollbar->SetActive(scrollingEnabled_);
    if (scrollBackButton) scrollBackButton->GetGameObject().SetActive(scrollingEnabled_);
    if (scrollForwardButton) scrollForwardButton->GetGameObject().SetActive(scrollingEnabled_);
    if (drawingsContent) {
        // A scrolled row starts at the view's left edge; a short one stands in its middle.
        const Vector2 pivot = scrollingEnabled_ ? Vector2{0.0f, 0.5f} : Vector2{0.5f, 0.5f};
        drawingsContent->SetAnchors(pivot, pivot);
        drawingsContent->SetPivot(pivot);
        drawingsContent->SetAnchoredPosition({0.0f, 0.0f});
    }
    // Sorting has to follow SetData, which assigns the indices. The sibling order set next makes
    // the grid show the same sequence that ButtonAt counts in.
    std::stable_sort(pictureButtons.begin(), pictureButtons.end(),
                     [](const DrawingSelectButton* a, const DrawingSelectButton* b) { return a->index < b->index; });
    for (std::size_t i = 0; i < pictureButtons.size(); ++i) {
        pictureButtons[i]->GetTransform().SetSiblingIndex(static_cast<int>(i));
    }

    const bool anyLocked = std::any_of(pictureButtons.begin(), pictureButtons.end(),
                                       [](const DrawingSelectButton* b) { return b->IsLocked; });
    // Coins matter here only while they can buy something: when ads are unavailable and at least
    // one shown picture is locked.
    if (coinsBar) coinsBar->GetGameObject().SetActive(!AdsAvailable() && anyLocked);
    if (adButton) adButton->GetGameObject().SetActive(AdsAvailable());
}

// `position` is the place in the sorted list, not the picture's index; the two differ as soon as a
// picture is left out. Outside the list the answer is null.
DrawingSelectButton* ColoringUIController::ButtonAt(int position) const {
    if (position < 0 || position >= static_cast<int>(pictureButtons.size())) return nullptr;
    return pictureButtons[static_cast<std::size_t>(position)];
}

// Pairs colours with the prebuilt buttons by position. If the numbers differ, the smaller one
// counts: spare buttons are hidden and spare colours get none.
void ColoringUIController::SetUpPaletteColorButtons(const std::vector<PaletteColorData>& colours, engine::Camera* camera) {
    const std::size_t count = std::min(colours.size(), paletteColors.size());
    for (std::size_t i = 0; i < count; ++i) {
        PaletteColor* button = paletteColors[i];
        button->index = static_cast<int>(i);
        button->color = colours[i].color;
        // A lock can be lifted only through the ad button, so without ads the colour is offered
        // unlocked.
        button->SetLocked(colours[i].isLocked && AdsAvailable());
        // The button's colour states carry the colour; the image itself stays white.
        if (auto* image = button->GetGameObject().GetComponent<ui::Image>()) image->SetColor(Color::White());
        button->OnColorButtonClick.UnsubscribeAll(this);
        button->OnColorButtonClick.Subscribe(
            this, [this](Color colour, ui::RectTransform* rect) { SetDrawingColor(colour, rect); });
    }
    for (std::size_t i = count; i < paletteColors.size(); ++i) paletteColors[i]->GetGameObject().SetActive(false);
    if (colorGrid) SetUpPalleteLayoutGroup(*colorGrid, camera);
}

void ColoringUIController::SetUpPaletteEffectsButtons(const std::vector<PaletteEffectData>& effects, engine::Camera* camera) {
    const std::size_t count = std::min(effects.size(), paletteEffects.size());
    for (std::size_t i = 0; i < count; ++i) {
        PaletteEffect* button = paletteEffects[i];
        const PaletteEffectData& effect = effects[i];
        button->SetData(static_cast<int>(i), effect.color, effect.iconScale, effect.iconOffset, effect.material,
                        effect.isLocked && AdsAvailable());
        if (auto* image = button->GetGameObject().GetComponent<ui::Image>()) image->SetColor(Color::White());
        // Removing the old subscription first lets this method run again without one click
        // reporting the effect twice.
        button->OnEffectButtonClick.UnsubscribeAll(this);
        button->OnEffectButtonClick.Subscribe(
            this, [this](std::shared_ptr<engine::Material> material, Color colour, ui::RectTransform* rect) {
                SetDrawingEffect(material, colour, rect);
            });
    }
    for (std::size_t i = count; i < paletteEffects.size(); ++i) paletteEffects[i]->GetGameObject().SetActive(false);
    if (effectsGrid) SetUpPalleteLayoutGroup(*effectsGrid, camera);
}

// The button is remembered so that SelectTab can put the mark back on it when the player returns
// to the colours.
void ColoringUIController::SetDrawingColor(const Color& colour, ui::RectTransform* button) {
    lastColorBtnTransform = button;
    MarkSelectedPaletteButton(button);
    OnPaletteColorButtonClick(colour);
}

void ColoringUIController::SetDrawingEffect(const std::shared_ptr<engine::Material>& material, const Color& colour,
                                            ui::RectTransform* button) {
    lastEffectBtnTrasform = button;
    MarkSelectedPaletteButton(button);
    OnPaletteEffectButtonClick(material, colour);
}

void ColoringUIController::SelectColorsTab() { SelectTab(PaletteTypes::Color); }
void ColoringUIController::SelectEffectsTab() { SelectTab(PaletteTypes::Effect); }

// Shows one palette and disables its tab button, so the open tab cannot be clicked again. The
// first visit chooses an entry automatically; every call ends by reporting the tab to the
// listeners.
void ColoringUIController::SelectTab(PaletteTypes type) {
    const bool colours = type == PaletteTypes::Color;
    if (colorParent) colorParent->GetGameObject().SetActive(colours);
    if (effectsParent) effectsParent->GetGameObject().SetActive(!colours);
    if (colorsTabButton) colorsTabButton->SetInteractable(!colours);
    if (effectsTabButton) effectsTabButton->SetInteractable(colours);
    if (colours) {
        // Nothing has been chosen yet, so the first entry that is unlocked and not hidden as a
        // spare is taken. If there is none, the pointer stays null and the mark does not move.
        if (lastColorBtnTransform == nullptr) {
            for (PaletteColor* button : paletteColors) {
                if (button->isLocked || !button->GetGameObject().ActiveSelf()) continue;
                SetDrawingColor(button->color, button->rectTransform);
                break;
            }
        }
        // On a return visit only the mark moves: the colour event is not raised again, and
        // listeners learn of the change through OnPaletteTabClick.
        MarkSelectedPaletteButton(lastColorBtnTransform);
    } else {
        if (lastEffectBtnTrasform == nullptr) {
            for (PaletteEffect* button : paletteEffects) {
                if (button->isLocked || !button->GetGameObject().ActiveSelf()) continue;
                SetDrawingEffect(button->drawingMaterial, button->color, button->rectTransform);
                break;
            }
        }
        MarkSelectedPaletteButton(lastEffectBtnTrasform);
    }
    OnPaletteTabClick(type);
}

void ColoringUIController::SelectPaintingTool(PaintingTools tool) {
    // The order has to match the values of PaintingTools, as the loop compares the enum's number
    // with the position in this array.
    const std::pair<ui::Button*, engine::GameObject*> tools[] = {
        {pencilButton, pencilMark}, {brushButton, brushMark}, {bucketButton, bucketMark}};
    for (int i = 0; i < 3; ++i) {
        const bool chosen = static_cast<int>(tool) == i;
        if (tools[i].first) tools[i].first->SetInteractable(!chosen);
        if (tools[i].second) tools[i].second->SetActive(chosen);
    }
    OnPaintingToolSelect(tool);
    ClickSound();
}

// Only passes the wish on; the locks stay until UnlockPaletteEffects is called.
void ColoringUIController::ShowPaletteUnlockAd() {
    OnAdButtonClick();
    ClickSound();
}

// Opens the effects in this interface and saves nothing. The ad button disappears with the locks
// it was offering to lift.
void ColoringUIController::UnlockPaletteEffects() {
    for (PaletteEffect* effect : paletteEffects) {
        if (effect->isLocked) effect->SetLocked(false);
    }
    if (adButton) adButton->GetGameObject().SetActive(false);
}

// Centres the picture on the reserved rectangle and zooms the camera so that it fits. Position and
// zoom depend on each other, which is why the picture is placed twice.
void ColoringUIController::SetPaintingPosition(PictureDrawArea& picture, engine::Camera& camera) {
    if (picturePosition == nullptr) return;
    // Screen-space canvases measure in pixels: the rectangle's centre is a screen point.
    const engine::Rect area = picturePosition->WorldRect();
    // The third value is the distance from the camera to the plane z = 0, where the picture lies:
    // a camera at z = -10 gives 10.
    const engine::Vector3 centre = camera.ScreenToWorldPoint(
        {area.x + area.width / 2.0f, area.y + area.height / 2.0f, -camera.GetTransform().Position().z});
    picture.GetTransform().SetPosition({centre.x, centre.y, 0.0f});
    const Vector2 frame = picture.FrameSize();
    const float screenWidth = static_cast<float>(engine::Screen::Width());
    const float screenHeight = static_cast<float>(engine::Screen::Height());
    const float uiWidth = drawingUI ? ui::RectOf(*drawingUI).Size().x : screenWidth;
    // The part of the interface's width given to the picture: a rectangle 600 wide in an interface
    // of 1200 gives 0.5.
    const float share = uiWidth > 0.0f ? picturePosition->Size().x / uiWidth : 1.0f;
    // The larger size wins, so both limits hold. A frame of 8 x 6 on a 1200 x 800 screen with
    // share 0.5 needs 8 * 800 / 1200 * 0.7 / 0.5 = 7.47 for its width and 6 * 0.6 = 3.6 for its
    // height. At 7.47 the view is 22.4 wide and the picture fills about 71% of its 11.2 wide
    // rectangle.
    const float size = std::max(frame.x * screenHeight / screenWidth * 0.7f / (share > 0.0f ? share : 1.0f), frame.y * 0.6f);
    // An empty frame gives 0, and the camera then keeps its size.
    if (size > 0.0f) camera.SetOrthographicSize(size);
    // The camera's size moved the picture's screen point: place it again at the new size.
    const engine::Vector3 again = camera.ScreenToWorldPoint(
        {area.x + area.width / 2.0f, area.y + area.height / 2.0f, -camera.GetTransform().Position().z});
    picture.GetTransform().SetPosition({again.x, again.y, 0.0f});
}

void ColoringUIController::UnloadUISelection() {
    // Everything of the selection goes with it: nothing may point there afterwards.
    if (scrollBackButton) scrollBackButton->SetWhilePointerDown(nullptr);
    if (scrollForwardButton) scrollForwardButton->SetWhilePointerDown(nullptr);
    scrollBackButton = nullptr;
    scrollForwardButton = nullptr;
    scrollView = nullptr;
    scrollbar = nullptr;
    drawingsContent = nullptr;
    // With the list empty, ButtonAt returns null for every position from here on.
    pictureButtons.clear();
    if (engine::GameObject* selection = selectionUI.Get()) engine::Object::Destroy(selection);
}

void ColoringUIController::OnScrollBackButtonPress() {
    if (drawingsContent == nullptr) return;
    Vector2 at = drawingsContent->AnchoredPosition();
    // Runs while the button is held. Scaling by the frame time makes the speed 10 *
    // SCROLL_SPEED_MULTIPLIER per second at any frame rate; moving the content right reveals the
    // earlier pictures.
    at.x += engine::Time::DeltaTime() * 10.0f * SCROLL_SPEED_MULTIPLIER;
    drawingsContent->SetAnchoredPosition(at);
}

void ColoringUIController::OnScrollForwardButtonPress() {
    if (drawingsContent == nullptr) return;
    Vector2 at = drawingsContent->AnchoredPosition();
    at.x -= engine::Time::DeltaTime() * 10.0f * SCROLL_SPEED_MULTIPLIER;
    drawingsContent->SetAnchoredPosition(at);
}

void ColoringUIController::MarkSelectedPaletteButton(ui::RectTransform* button) {
    if (paletteMark == nullptr || button == nullptr) return;
    // As a child of the button the mark follows it through layout changes and is hidden along with
    // its palette.
    paletteMark->GetTransform().SetParent(&button->GetTransform(), false);
    paletteMark->GetTransform().SetLocalPosition({0.0f, 0.0f, 0.0f});
    // The first sibling is drawn before the others, so the mark stays beneath the button's lock or
    // sparkle.
    paletteMark->GetTransform().SetSiblingIndex(0);
    // With both anchors in one point the size delta is the full size, so the mark measures the
    // button's size plus the offset.
    paletteMark->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    paletteMark->SetAnchoredPosition({0.0f, 0.0f});
    paletteMark->SetSizeDelta(button->Size() + markBtnSizeOffset);
    ClickSound();
}

void ColoringUIController::SetGameUIStatus(bool on) {
    if (drawingUI) drawingUI->SetActive(on);
}

// Makes the opening choice: the pencil, the colours tab and, through SelectTab, the first
// available colour. The sound flag comes last so that this call does not switch the sound on for
// its own selections.
void ColoringUIController::SelectFirstTool() {
    SelectPaintingTool(PaintingTools::Pencil);
    SelectColorsTab();
    isButtonClickSoundEnabled = true;
}

// Adapts a palette grid to the screen's proportions. 1024 x 768 has an aspect of 1.33 and takes
// the custom cells; 1920 x 1080 has 1.78 and takes the default ones.
void ColoringUIController::SetUpPalleteLayoutGroup(ui::GridLayoutGroup& grid, engine::Camera* camera) {
    const float aspect = camera ? camera->Aspect()
                                : static_cast<float>(engine::Screen::Width()) / std::max(1, engine::Screen::Height());
    // The padding is read, changed at the top and written back, so the other sides keep their
    // values.
    ui::Padding padding = grid.GetPadding();
    if (aspect <= 1.35f) {
        grid.SetCellSize({CUSTOM_GRID_CELL_SIZE, CUSTOM_GRID_CELL_SIZE});
        padding.top = CUSTOM_GRID_PADDING_TOP;
        grid.SetSpacing({CUSTOM_GRID_SPACING_X, CUSTOM_GRID_SPACING_Y});
    } else {
        grid.SetCellSize({DEFAULT_GRID_CELL_SIZE, DEFAULT_GRID_CELL_SIZE});
        padding.top = DEFAULT_GRID_PADDING_TOP;
        // The colour palette's width is used for both grids; they are built from the same layout
        // part.
        const float width = colorParent ? colorParent->Size().x : DEFAULT_PALETTE_WIDTH;
        // Extra width goes into the gaps between the cells: 29.5 more than the default gives a
        // spacing of 10, up to MAX_GRID_SPACING_X.
        grid.SetSpacing({std::min((width - DEFAULT_PALETTE_WIDTH) / 2.95f, MAX_GRID_SPACING_X), DEFAULT_GRID_SPACING_Y});
    }
    grid.SetPadding(padding);
    grid.SetLayout();
}

// Applies the layout choice again to both grids, for use after the camera's aspect has changed;
// the buttons and their data stay untouched.
void ColoringUIController::DebugResetGridLayoutGroups(engine::Camera* camera) {
    if (colorGrid) SetUpPalleteLayoutGroup(*colorGrid, camera);
    if (effectsGrid) SetUpPalleteLayoutGroup(*effectsGrid, camera);
}
