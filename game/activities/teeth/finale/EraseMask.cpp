/*
 * Prepares a sprite's erase mask and turns finger movement into stamps for it. When the sprite
 * component is enabled it builds a private material and an empty mask. The brush's Update moves it
 * to the finger and then calls PaintUpdate, which reads that new position to lay the stamps.
 * Touching an erasable sprite makes SetupCamera point the draw camera at that sprite's mask, so
 * the mask must exist before the brush arrives. The brush also tells the finale whether wiping is
 * going on, which holds back the end of the scene.
 */
#include "game/activities/teeth/finale/EraseMask.h"

#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefabs.h"
#include "engine/input/Input.h"
#include "engine/math/Quaternion.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "game/activities/teeth/finale/TeethFinalizationAnimationController.h"
#include "game/framework/sound/SoundController.h"

namespace TeethCleaning {

namespace {

// The id is looked up by name on the first call and kept in the static, so later calls skip the
// lookup; the two helpers below work the same way.
int IsFlippedId() {
    static const int id = engine::Material::PropertyToID(EraseTextureInitialization::MATERIAL_IS_FLIPPED_FIELD);
    return id;
}
int ReplaceTexId() {
    static const int id = engine::Material::PropertyToID(EraseTextureInitialization::REPLACE_TEXTURE_PROPERTY_NAME);
    return id;
}
int MaskTexId() {
    static const int id = engine::Material::PropertyToID(EraseTextureInitialization::MASK_TEXTURE_PROPERTY_NAME);
    return id;
}

}  // namespace

// --- the erasable sprite --------------------------------------------------------------

void EraseTextureInitialization::OnEnable() {
    engine::SpriteRenderer* sprite = spriteToErase.Get();
    if (sprite == nullptr) return;
    spriteTexture = sprite->GetTexture();
    // The copy keeps the mask and its settings off drawMaterial, which other sprites may share.
    // Enabling the component again builds a new material and mask, so earlier wiping is lost.
    temporaryMaterial = drawMaterial ? std::make_shared<engine::Material>(*drawMaterial) : std::make_shared<engine::Material>();
    temporaryMaterial->SetName(GetGameObject().Name() + "_Material");
    // Stamped texels hide the sprite.
    temporaryMaterial->SetFloat("_MaskInvert", 1.0f);
    if (spriteTexture) temporaryMaterial->SetTexture(ReplaceTexId(), spriteTexture);
    sprite->SetSharedMaterial(temporaryMaterial);
    SetRenderTexture(spriteTexture, *temporaryMaterial, false);
}

void EraseTextureInitialization::SetRenderTexture(std::shared_ptr<engine::Texture> source, engine::Material& material,
                                                  bool flipped) {
    int width = source ? source->Width() : 0;
    int height = source ? source->Height() : 0;
    if (width <= 0 || height <= 0) {
        // A sprite drawn from its look: a mask of its size at a hundred pixels per unit.
        const engine::SpriteRenderer* sprite = spriteToErase.Get();
        const engine::Vector2 size = sprite ? sprite->Size() : engine::Vector2{1.0f, 1.0f};
        // A look of 2.56 by 1.28 units gives a mask of 256 by 128. The lower limit of 1 keeps a
        // tiny size, such as 0.004 units rounding to 0, from asking for an empty texture.
        width = std::max(1, static_cast<int>(std::lround(size.x * PIXELS_PER_UNIT)));
        height = std::max(1, static_cast<int>(std::lround(size.y * PIXELS_PER_UNIT)));
    }
    mask_ = std::make_shared<engine::RenderTexture>(width, height, 0);
    texture = std::move(source);
    material.SetTexture("_MainTex", nullptr);
    // A new render texture has no defined content, so it is cleared before use; a clear mask means
    // nothing has been wiped yet.
    mask_->Clear(engine::Color::Clear());
    material.SetTexture(MaskTexId(), mask_);
    if (flipped) material.SetFloat(IsFlippedId(), 1.0f);
    if (texture) material.SetTexture(ReplaceTexId(), texture);
    const engine::SpriteRenderer* sprite = spriteToErase.Get();
    material.SetFloat(IsFlippedId(), sprite && sprite->FlipX() ? 1.0f : 0.0f);
}

// --- the wipe brush -------------------------------------------------------------------

void RevealTextureCollider::OnEnable() {
    lastClickPosition = engine::Vector3::Zero();
    // Forgetting the name lets the next contact aim the camera again, even at the same sprite as
    // before.
    previousSpriteGoName.clear();
}

void RevealTextureCollider::OnDisable() {
    StopWipeSound();
    // Ending the stroke here keeps the next one from being joined to it by a bar.
    wasDrawing = false;
}

void RevealTextureCollider::StopWipeSound() {
    if (!cleaningAudioSource) return;
    if (SoundController* sounds = SoundController::Instance()) sounds->StopAudioSource(cleaningAudioSource);
    // Update starts a new sound when the handle is empty, so the handle must be dropped once its
    // sound is stopped.
    cleaningAudioSource.Reset();
}

void RevealTextureCollider::Update() {
    if (!RevealTextureEnabled) return;
    currentInputState = engine::Input::GetMouseButton(0);
    TeethFinalizationAnimationController* finale = finalizationAnimationController.Get();
    if (!currentInputState) {
        StopWipeSound();
        if (engine::ParticleSystem* particles = colParticles.Get()) particles->Stop();
        wasDrawing = false;
        if (finale) finale->wiping = false;
        return;
    }
    if (finale) finale->wiping = true;
    // Play is called when the particles are not emitting, so a held finger doesn't call it again
    // frame after frame.
    if (engine::ParticleSystem* particles = colParticles.Get(); particles && !particles->IsEmitting()) particles->Play();
    engine::Camera* camera = engine::Camera::Main();
    if (camera == nullptr) return;
    const engine::Vector3 mouse = engine::Input::MousePosition();
    // The depth passed in is the camera's distance from the plane z = 0: a camera at z = -10 gives
    // 10.
    engine::Vector3 point = camera->ScreenToWorldPoint({mouse.x, mouse.y, -camera->GetTransform().Position().z});
    point.z = CAM_OFFSET_Z;
    // A finger held still lays no new stamps. After OnEnable the stored point has z = 0 while this
    // one has -0.6, so the squared distance is at least 0.36 and the first press passes even at
    // the origin.
    if ((point - lastClickPosition).SqrMagnitude() < 1e-10f) return;
    if (!cleaningAudioSource) {
        if (SoundController* sounds = SoundController::Instance()) {
            cleaningAudioSource = sounds->PlayMinigameSound(
                MinigameSounds::ScreenCleaning,
                {.volume = 2.0f, .isSpatial = true, .positionX = GetTransform().Position().x, .isLooping = true});
        }
    }
    const engine::Vector3 own = GetTransform().Position();
    GetTransform().SetPosition({point.x, point.y, own.z});
    lastClickPosition = point;
    PaintUpdate();
}

void RevealTextureCollider::PaintUpdate() {
    const engine::Transform* at = paintCollider ? paintCollider.Get() : &GetTransform();
    const engine::Vector3 p = at->Position();
    const float dx = p.x - lastDrawPos.x;
    const float dy = p.y - lastDrawPos.y;
    const float d = std::sqrt(dx * dx + dy * dy);
    // Moves of 0.01 units or less are passed over, but lastDrawPos stays where it was, so slow
    // small moves add up until they give a stamp.
    if (d * 100.0f <= 1.0f) return;
    if (!wasDrawing) lastDrawPos = p;
    // 48 / 128 gives a scale of 0.375.
    const float stampScale = DRAW_SIZE / DRAW_TEXTURE_SIZE;
    if (engine::GameObject* dot = engine::Prefabs::Instantiate(drawCircleTemplate, p, engine::Quaternion::Identity())) {
        dot->GetTransform().SetLocalScale({stampScale, stampScale, stampScale});
        engine::Object::Destroy(dot, STAMP_LIFETIME);
    }
    // The bar fills the gap between the last dot and this one, so a fast finger still wipes an
    // unbroken path. The first dot of a stroke has nothing to be joined to.
    if (wasDrawing) {
        if (engine::GameObject* bar = engine::Prefabs::Instantiate(drawRectTemplate, lastDrawPos, engine::Quaternion::Identity())) {
            const engine::Vector3 step = p - lastDrawPos;
            const float length = step.Magnitude();
            // A step of 0.64 units gives a length scale of 0.5; a bar 128 pixels long at 100
            // pixels per unit then spans just those 0.64 units.
            bar->GetTransform().SetLocalScale({length * RECT_LENGTH_INCREASE / DRAW_TEXTURE_SIZE, stampScale, 1.0f});
            if (length > 1e-5f) {
                // The factor turns radians into degrees: a step of (0.3, 0.3) gives 45.
                const float degrees = std::atan2(step.y, step.x) * 57.29578f;
                bar->GetTransform().SetRotation(engine::Quaternion::Euler(0.0f, 0.0f, degrees));
            }
            engine::Object::Destroy(bar, STAMP_LIFETIME);
        }
    }
    lastDrawPos = p;
    wasDrawing = true;
}

void RevealTextureCollider::OnTriggerEnter2D(engine::Collider2D& other) {
    engine::GameObject& object = other.GetGameObject();
    auto* erasable = object.GetComponent<EraseTextureInitialization>();
    // Sprites are told apart by object name, so those to be wiped one after another need different
    // names; a second one with the same name would not get the camera.
    if (erasable == nullptr || object.Name() == previousSpriteGoName) return;
    previousSpriteGoName = object.Name();
    const engine::Vector3 at = object.GetTransform().Position();
    SetupCamera(at.x, at.y, 0.0f, erasable->GetRenderTexture());
}

void RevealTextureCollider::SetupCamera(float x, float y, float rotation, std::shared_ptr<engine::RenderTexture> target) {
    engine::Camera* camera = drawCamera.Get();
    if (camera == nullptr) return;
    // The height has to be read before the target is moved into the camera, which leaves the
    // pointer empty.
    const int height = target ? target->Height() : 0;
    camera->SetTargetTexture(std::move(target));
    if (!automaticCameraSetup) return;
    // A mask 1000 texels high gives a size of 2.
    camera->SetOrthographicSize(static_cast<float>(height) / DRAW_CAM_SIZE_OFFSET);
    camera->GetTransform().SetPosition({x, y, -11.0f});
    camera->GetTransform().SetRotation(engine::Quaternion::Euler(0.0f, 0.0f, rotation));
}

}  // namespace TeethCleaning
