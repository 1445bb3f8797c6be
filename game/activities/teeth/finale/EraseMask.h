// Wiping a sprite away through an erase mask. EraseTextureInitialization gives its sprite
// a material of its own that hides the sprite wherever a mask render texture has been
// stamped; RevealTextureCollider is the finger-following brush that lays short-lived dot
// and bar stamps along the finger's path, which a draw camera that never clears renders
// into the mask, so the wiped path adds up frame after frame.
//
//   splash->AddComponent<EraseTextureInitialization>()->spriteToErase = sprite;
//   brush->drawCamera = drawCamera;     // renders only the stamps' layer into the mask
#pragma once

#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Vector3.h"
#include "game/framework/sound/SoundHandle.h"

namespace engine {
class AudioSource;
class Camera;
class Material;
class ParticleSystem;
class RenderTexture;
class SpriteRenderer;
class Texture;
class Transform;
}  // namespace engine

namespace TeethCleaning {

class TeethFinalizationAnimationController;

class EraseTextureInitialization : public engine::Behaviour {
public:
    static constexpr const char* REPLACE_TEXTURE_PROPERTY_NAME = "_ReplaceTex";
    static constexpr const char* MASK_TEXTURE_PROPERTY_NAME = "_MaskTex";
    static constexpr const char* MATERIAL_MASK_FIELD = "_MaskTex";
    static constexpr const char* MATERIAL_IS_FLIPPED_FIELD = "_IsFlipped";
    // A sprite drawn from a look has no texture: its mask has this many pixels per unit.
    static constexpr float PIXELS_PER_UNIT = 100.0f;

    engine::Ref<engine::SpriteRenderer> spriteToErase;
    std::shared_ptr<engine::Material> drawMaterial;
    std::shared_ptr<engine::Material> temporaryMaterial;
    std::shared_ptr<engine::Texture> spriteTexture;
    std::shared_ptr<engine::Texture> texture;

    const std::shared_ptr<engine::RenderTexture>& GetRenderTexture() const { return mask_; }
    void SetRenderTexture(std::shared_ptr<engine::Texture> source, engine::Material& material, bool flipped);
    void OnEnable() override;

private:
    std::shared_ptr<engine::RenderTexture> mask_;
};

class RevealTextureCollider : public engine::Behaviour {
public:
    static constexpr float DRAW_SIZE = 48.0f;
    static constexpr float DRAW_TEXTURE_SIZE = 128.0f;
    static constexpr float CAM_OFFSET_Z = -0.6f;
    static constexpr float DRAW_CAM_SIZE_OFFSET = 500.0f;
    static constexpr float RECT_LENGTH_INCREASE = 100.0f;
    static constexpr float STAMP_LIFETIME = 0.1f;

    engine::Ref<TeethFinalizationAnimationController> finalizationAnimationController;
    // Prefab names of the two stamps (a dot, and a bar whose pivot is its left end).
    std::string drawCircleTemplate;
    std::string drawRectTemplate;
    engine::Ref<engine::Transform> paintCollider;
    engine::Ref<engine::Camera> drawCamera;
    bool automaticCameraSetup = true;
    engine::Ref<engine::ParticleSystem> colParticles;
    bool RevealTextureEnabled = false;
    engine::Vector3 lastDrawPos;
    bool wasDrawing = false;
    engine::Vector3 lastClickPosition;
    std::string previousSpriteGoName;
    bool currentInputState = false;
    SoundHandle cleaningAudioSource;

    void OnEnable() override;
    void Start() override { RevealTextureEnabled = true; }
    void Update() override;
    void OnDisable() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;

    void SetupCamera(float x, float y, float rotation, std::shared_ptr<engine::RenderTexture> target);
    void PaintUpdate();

private:
    void StopWipeSound();
};

}  // namespace TeethCleaning
