// MakeUpPaintArea: one paintable face region of the make-up activity, for one make-up
// type, one face side and one slot. The creature's make-up attachment there is drawn with
// a material that shows the tool's texture ("_ReplaceTex") only where the area's mask
// ("_MaskTex", a render texture the tool's draw camera stamps into) is opaque. Once a
// second the activity counts the mask's uncovered pixels and completes the area when
// fewer than `completionThreshold` remain. A FadeIn type has no mask: swipes raise the
// alpha of the material's "_Color" tint from 0.35 to 1 instead.
//
//   area->SetRenderTexture(tex, material, MakeUpApplyMode::Paint, false);   // empty mask
//   area->Initialize();                       // counts once: initTransparentPixels
//   if (area->CheckIfAreaIsCompleted()) ...   // recounts; fills the mask on completion
//
// The area's scene parts (its object, hint line, moving hint picture and path points)
// are optional: without them it paints and completes and shows no hint.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/render/Material.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture2D.h"
#include "game/appearance/makeup/MakeUpData.h"

namespace engine {
class LineRenderer;
class SpriteRenderer;
}  // namespace engine

class MakeUpPaintArea {
public:
    static constexpr const char* MATERIAL_COLOR_FIELD = "_Color";
    static constexpr const char* MATERIAL_MASK_FIELD = "_MaskTex";
    static constexpr const char* MATERIAL_IS_FLIPPED_FIELD = "_IsFlipped";
    static constexpr const char* MATERIAL_REPLACE_FIELD = "_ReplaceTex";
    static constexpr float HINT_HIDE_THRESHOLD = 1.9f;
    static constexpr float INIT_MATERIAL_TRANSPARENCY = 0.35f;
    static constexpr int ALPHA_THRESHOLD = 245;

    // --- scene values ----------------------------------------------------------------
    MakeUpSlot slot = MakeUpSlot::Main;
    FaceDirection faceSide = FaceDirection::Front;
    int completionThreshold = 0;
    engine::Vector3 drawCameraOffset{};
    engine::Vector3 drawCameraRotation{};
    engine::Ref<engine::GameObject> areaObject;  // activated per pass; its position is the area's centre
    engine::Ref<engine::LineRenderer> hintRenderer;
    engine::Ref<engine::GameObject> toolHintObject;
    engine::Ref<engine::SpriteRenderer> toolHintSprite;
    std::vector<engine::Vector3> toolHintMovePoints;  // world positions, in path order
    float hintToolMoveLocalX = 0.0f;

    // --- state -----------------------------------------------------------------------
    bool isCompleted = false;
    int texWidth = 0;
    int texHeight = 0;
    int pixels = 0;
    int transparentPixels = 0;
    int initTransparentPixels = 0;
    int lastFramePixels = 0;
    float hintShowTimer = 0.0f;
    bool isInitiated = false;
    bool isHintShown = false;
    std::vector<engine::Color32> colors;
    float currentMaterialAlpha = 0.0f;

    // --- set up by the paint skin ------------------------------------------------------
    void SetRenderTexture(const std::shared_ptr<engine::Texture>& texture, const std::shared_ptr<engine::Material>& material,
                          MakeUpApplyMode applyMode, bool flipTexture);
    void SetSpineTintMaterial(const std::shared_ptr<engine::Material>& material, MakeUpApplyMode applyMode);
    void SetMaterialColor(const engine::Color& color);

    // --- the activity's questions --------------------------------------------------------
    void Initialize();
    void UpdateCounter();
    bool CheckIfAreaIsCompleted();
    bool CheckIfMaterialIsOpaque();
    void CompleteArea();
    void FillMask();
    void ClearIsCompleted() { isCompleted = false; }
    bool IsDrawn();
    bool IsAreaSideEqualTo(const std::vector<FaceDirection>& directions) const;

    // --- hints -------------------------------------------------------------------------
    void TryShowHint(float timerDelay);
    bool CheckLastFrameProgress() const;
    void ShowHint(bool isEnabled, float hideDelay);
    // Stops the moving hint's tweens and puts it away at once (the line stays).
    void HideHintNow();

    // Where the draw camera looks from and how it is turned.
    engine::Vector3 PaintPosition() const;
    engine::Quaternion PaintRotation() const;
    // The area object's position (its centre), or the paint position without an object.
    engine::Vector3 Position() const;
    void SetActive(bool active);
    bool IsActive() const { return active_; }

    FaceDirection AreaSide() const { return faceSide; }
    MakeUpSlot Slot() const { return slot; }
    bool IsInitiated() const { return isInitiated; }
    bool IsHintShown() const { return isHintShown; }
    bool IsCompleted() const { return isCompleted; }
    const std::shared_ptr<engine::RenderTexture>& RenderTex() const { return rt_; }
    const std::shared_ptr<engine::Texture>& Texture() const { return texture_; }
    const std::shared_ptr<engine::RenderTexture>& Mask() const { return rt_; }
    const std::shared_ptr<engine::Texture2D>& ReadableMask() const { return readTexture_; }
    const std::shared_ptr<engine::Material>& PaintMaterial() const { return material_; }
    const std::shared_ptr<engine::Material>& TintMaterial() const { return spineTintMaterial_; }
    MakeUpApplyMode Mode() const { return makeUpApplyMode_; }
    // The tint's alpha (FadeIn), 0 without a tint material.
    float TintAlpha() const;

private:
    std::shared_ptr<engine::RenderTexture> rt_;
    std::shared_ptr<engine::Texture> texture_;
    std::shared_ptr<engine::Texture2D> readTexture_;
    std::shared_ptr<engine::Material> material_;
    std::shared_ptr<engine::Material> spineTintMaterial_;
    MakeUpApplyMode makeUpApplyMode_ = MakeUpApplyMode::Paint;
    bool active_ = false;
};

struct MakeUpPaintAreaData {
    MakeUpType type = MakeUpType::Blush;
    std::vector<std::shared_ptr<MakeUpPaintArea>> areas;

    MakeUpType Type() const { return type; }
    const std::vector<std::shared_ptr<MakeUpPaintArea>>& MakeUpAreas() const { return areas; }
};
