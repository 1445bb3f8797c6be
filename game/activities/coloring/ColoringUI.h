// The coloring scene's interface: the row of picture buttons with their locks, prices and
// star marks (two rows of buttons that scroll sideways once there are more than six), the
// tool buttons, the palette with its colours and effects tabs, the palette's ad button and
// the gradient background. ColoringUIController raises events the controller handles and
// changes no game state itself except the saved picture locks (through the buttons).
//
//   ui->Init(drawings->drawings, rewards->unlockDrawingCoins());
//   ui->OnPaintingToolSelect += [](PaintingTools tool) { ... };
//   ui->SetUpPaletteColorButtons(palette->drawingColors, camera);
//   ui->SelectFirstTool();                    // pencil and colours, then click sounds on
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "game/activities/coloring/ColoringData.h"
#include "game/framework/LockBadgeItem.h"

namespace engine {
class Camera;
class GameObject;
class Material;
class SpriteRenderer;
class Transform;
namespace ui {
class Button;
class GridLayoutGroup;
class Image;
class RectTransform;
class ScrollRect;
class Text;
}  // namespace ui
}  // namespace engine
class CoinsBar;
class HoldButton;
class PictureDrawArea;

class DrawingSelectButton : public engine::Behaviour, public LockBadgeItem {
public:
    engine::ui::Button* button = nullptr;
    engine::ui::RectTransform* rect = nullptr;
    engine::GameObject* adLockIcon = nullptr;
    engine::GameObject* adCoinsIcon = nullptr;
    engine::ui::Text* price = nullptr;
    engine::ui::Image* drawingImage = nullptr;
    engine::ui::Image* frameImage = nullptr;
    engine::GameObject* starImage = nullptr;
    int index = 0;
    bool isLockedByDefault = true;
    std::string drawingName;
    bool IsLocked = true;

    engine::Event<int> OnDrawingOpen;
    engine::Event<int> OnDrawingUnlock;

    // Also binds the button's click.
    void SetData(int pictureIndex, const std::string& templateName, const engine::PlaceholderLook& drawing,
                 const engine::PlaceholderLook& frame, bool lockedByDefault, engine::Vector2 buttonSize,
                 engine::Vector2 offset, int cost);
    void OnClick();
    void Unlock();
    // The debug command "locks on|off" shows or hides the lock icons and the price.
    void SetLockButtonVisibility(bool visible) override;
};

class PaletteButtonBase : public engine::Behaviour {
public:
    engine::ui::Button* btn = nullptr;
    engine::ui::RectTransform* rectTransform = nullptr;
    engine::GameObject* lockIcon = nullptr;
    int index = 0;
    engine::Color color = engine::Color::White();
    bool isLocked = false;

    virtual PaletteTypes PaletteType() const = 0;
    virtual void OnButtonClick() = 0;
    void OnEnable() override;
    void OnDisable() override;
    void SetLocked(bool locked);
};

class PaletteColor : public PaletteButtonBase {
public:
    engine::Event<engine::Color, engine::ui::RectTransform*> OnColorButtonClick;

    PaletteTypes PaletteType() const override { return PaletteTypes::Color; }
    void OnButtonClick() override;
    void Start() override;
};

class PaletteEffect : public PaletteButtonBase {
public:
    static constexpr const char* TILED_TEX_TAG = "_TiledTex";
    std::shared_ptr<engine::Material> drawingMaterial;
    engine::Event<std::shared_ptr<engine::Material>, engine::Color, engine::ui::RectTransform*> OnEffectButtonClick;

    PaletteTypes PaletteType() const override { return PaletteTypes::Effect; }
    void OnButtonClick() override;
    void SetData(int buttonIndex, const engine::Color& colour, engine::Vector2 iconScale, engine::Vector2 iconOffset,
                 const std::shared_ptr<engine::Material>& material, bool locked);
};

// The gradient behind the scene, with its stripes while a picture is being chosen. The
// stripes' opacity is the "_Alpha" of their material: hidden at once, or faded out over a
// second when a picture opens.
class ColoringBackground : public engine::Behaviour {
public:
    static constexpr float DEFAULT_BACKGROUND_STRIPES_OPACITY = 0.315f;
    static constexpr const char* BACKGROUND_TOP_COLOR = "_TopColor";
    static constexpr const char* BACKGROUND_BOTTOM_COLOR = "_BottomColor";
    static constexpr const char* BACKGROUND_TEXTURE_ALPHA = "_Alpha";
    static constexpr const char* BACKGROUND_TEXTURE_SCALE_X = "_ScaleX";
    static constexpr const char* BACKGROUND_TEXTURE_SCALE_Y = "_ScaleY";
    engine::SpriteRenderer* backgroundRenderer = nullptr;
    engine::GameObject* coloringTexture = nullptr;  // the stripes
    engine::Camera* gameCam = nullptr;
    float fadeOutLerp = 0.0f;  // how far the stripes' fade has gone (0..1)

    void SetGradient(const engine::Color& top, const engine::Color& bottom);
    void HideTexture();
    void PlayBackgroundStripesFadeOutAnim();
    float StripesAlpha() const;
    void UpdateSize();

private:
    void SetStripesAlpha(float alpha);
    engine::Routine FadeOutStripes();
    engine::RoutineHandle fade_{};
    float stripesAlpha_ = 1.0f;
};

class ColoringUIController : public engine::Behaviour {
public:
    static constexpr float DEFAULT_PALETTE_WIDTH = 210.0f;
    static constexpr float CUSTOM_GRID_CELL_SIZE = 49.0f;
    static constexpr float DEFAULT_GRID_CELL_SIZE = 57.0f;
    static constexpr float CUSTOM_GRID_PADDING_TOP = 23.0f;
    static constexpr float DEFAULT_GRID_PADDING_TOP = 20.0f;
    static constexpr float CUSTOM_GRID_SPACING_X = 2.07f;
    static constexpr float CUSTOM_GRID_SPACING_Y = 16.86f;
    static constexpr float DEFAULT_GRID_SPACING_Y = 9.19f;
    static constexpr float MAX_GRID_SPACING_X = 22.9f;
    static constexpr float SCROLL_SPEED_MULTIPLIER = 80.0f;
    static constexpr float INITIAL_DRAWINGS_BUTTON_ANIM_DELAY = 0.5f;
    static constexpr int DEFAULT_DRAWINGS_COUNT = 6;

    engine::Event<PaletteTypes> OnPaletteTabClick;
    engine::Event<engine::Color> OnPaletteColorButtonClick;
    engine::Event<std::shared_ptr<engine::Material>, engine::Color> OnPaletteEffectButtonClick;
    engine::Event<PaintingTools> OnPaintingToolSelect;
    engine::Event<> OnAdButtonClick;

    // --- set with the scene --------------------------------------------------------------
    std::vector<PaletteColor*> paletteColors;
    std::vector<PaletteEffect*> paletteEffects;
    engine::GameObject* drawingUI = nullptr;
    engine::Ref<engine::GameObject> selectionUI;
    // Makes one picture button under the content (the button template).
    std::function<DrawingSelectButton*(engine::Transform& content)> pictureButtonTemplate;
    engine::ui::RectTransform* drawingsContent = nullptr;
    engine::ui::ScrollRect* scrollView = nullptr;
    engine::GameObject* scrollbar = nullptr;
    HoldButton* scrollBackButton = nullptr;
    HoldButton* scrollForwardButton = nullptr;
    std::vector<DrawingSelectButton*> pictureButtons;
    engine::ui::Button* homeButton = nullptr;
    engine::ui::Button* doneButton = nullptr;
    engine::ui::Button* pencilButton = nullptr;
    engine::ui::Button* brushButton = nullptr;
    engine::ui::Button* bucketButton = nullptr;
    engine::GameObject* pencilMark = nullptr;
    engine::GameObject* brushMark = nullptr;
    engine::GameObject* bucketMark = nullptr;
    engine::ui::Button* colorsTabButton = nullptr;
    engine::ui::Button* effectsTabButton = nullptr;
    engine::ui::Button* adButton = nullptr;
    engine::ui::RectTransform* paletteMark = nullptr;
    engine::ui::GridLayoutGroup* colorGrid = nullptr;
    engine::ui::GridLayoutGroup* effectsGrid = nullptr;
    engine::ui::RectTransform* colorParent = nullptr;
    engine::ui::RectTransform* effectsParent = nullptr;
    CoinsBar* coinsBar = nullptr;
    engine::ui::RectTransform* picturePosition = nullptr;

    // --- state ---------------------------------------------------------------------------
    bool isButtonClickSoundEnabled = false;
    engine::ui::RectTransform* lastColorBtnTransform = nullptr;
    engine::ui::RectTransform* lastEffectBtnTrasform = nullptr;
    engine::Vector2 markBtnSizeOffset{7.0f, 7.0f};

    void OnEnable() override;
    void OnDisable() override;

    void Init(const std::vector<DrawingData>& drawings, int price);
    void SetUpPaletteColorButtons(const std::vector<PaletteColorData>& colours, engine::Camera* camera);
    void SetUpPaletteEffectsButtons(const std::vector<PaletteEffectData>& effects, engine::Camera* camera);
    void SetDrawingColor(const engine::Color& colour, engine::ui::RectTransform* button);
    void SetDrawingEffect(const std::shared_ptr<engine::Material>& material, const engine::Color& colour,
                          engine::ui::RectTransform* button);
    void SelectColorsTab();
    void SelectEffectsTab();
    void SelectPaintingTool(PaintingTools tool);
    void ShowPaletteUnlockAd();
    void UnlockPaletteEffects();
    void SetPaintingPosition(PictureDrawArea& picture, engine::Camera& camera);
    void UnloadUISelection();
    void OnScrollBackButtonPress();
    void OnScrollForwardButtonPress();
    void MarkSelectedPaletteButton(engine::ui::RectTransform* button);
    void SetGameUIStatus(bool on);
    void SelectFirstTool();
    void SetUpPalleteLayoutGroup(engine::ui::GridLayoutGroup& grid, engine::Camera* camera);
    void DebugResetGridLayoutGroups(engine::Camera* camera);
    // The picture button at a position of the shown list, or null.
    DrawingSelectButton* ButtonAt(int position) const;
    bool ScrollingEnabled() const { return scrollingEnabled_; }

private:
    void ClickSound() const;
    void SelectTab(PaletteTypes type);
    bool scrollingEnabled_ = false;
};
