// MergeBackgroundController: shows the merge game's climb. Decorations belong to camera
// heights: each comes in at its height, scrolls down a little at every climb and hides
// once low enough. Behind them a room fades into the sky: the room's and the sky's colours
// follow the height along two gradients, the roof rises while it is shown, and the wall's
// pattern grows stronger at every climb. Past a roof height of 0.9 only the sky changes.
//
//   background->Init(camera, sky, room, 0.02f, 0.0f);
//   background->SpawnOrMoveObjects(0);
//   ...on every climb:
//   background->SpawnOrMoveObjects(h);
//   background->AdjustBackgroundGradient(true, h);
//
// The quads stand in for a shader: `skyRenderer` and `roomRenderer` take "_TopColor" and
// "_BottomColor", the sky takes "_AngleHeight" of the view from its top (the room quad the
// rest), and the wall
// pattern's sprite shows "_Alpha" as its opacity.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "engine/math/Gradient.h"
#include "engine/math/Vector3.h"
#include "game/minigames/merge/screen/MergePowerUpEffect.h"

namespace engine {
class Camera;
class SpriteRenderer;
}  // namespace engine

struct HeightAndPosition {
    int cameraHeight = 0;
    engine::Vector3 spawnPosition;
    float zRotation = 0.0f;
    bool isAlignedWithCamBottom = false;
};

// A decoration of the climb.
class MergeBackgroundObject : public engine::Behaviour {
public:
    static constexpr float PARTICLES_FADE_OUT_DURATION = 6.0f;

    std::vector<HeightAndPosition> heightsAndPositions;
    bool hasParticles = false;  // hidden, it stays while its particles die out
    float scrollSpeed = 1.0f;
    float yPositionToHide = -10.0f;
    bool isRespawned = true;
    bool wasSpawned = false;
    float MovePositionY = 0.0f;

    bool IsNonRespawnable() const { return !isRespawned && wasSpawned; }
    void SetActive(bool active);

    void OnDestroy() override;

private:
    unsigned hideCall_ = 0;
};

// A decoration that also goes back and forth toward `moveToPosition` (local), flipping at
// each end, or disappears after one trip when it does not repeat.
class MergeBackgroundObjectAnimated : public MergeBackgroundObject {
public:
    engine::Ref<engine::SpriteRenderer> movedObject;
    engine::Vector3 moveToPosition;
    float speed = 50.0f;
    bool isRepeating = true;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    bool IsSpriteFlipped() const { return isSpriteFlipped_; }

private:
    engine::Vector3 initialPosition_;
    float interpolation_ = 0.0f;
    bool isSpriteFlipped_ = false;
};

class MergeBackgroundController : public engine::Behaviour {
public:
    enum class Background { Room = 0, Sky = 1 };

    static constexpr const char* ROOF_ANGLE_HEIGHT_OFFSET = "_AngleHeight";
    static constexpr const char* ROOM_WALL_TEXTURE_OPACITY = "_Alpha";
    static constexpr float DEFAULT_CAMERA_SIZE = 5.82f;
    static constexpr float INIT_ROOF_HEIGHT_OFFSET = 0.025f;
    static constexpr float ROOF_HEIGHT_REDUCTION = 0.0299f;
    static constexpr float ROOM_VISIBILITY_THRESHOLD = 0.9f;
    static constexpr float GRADIENT_BASE_MULTIPLIER = 3.0f;
    static constexpr float OPACITY_INCREMENT_FIRST_TIME = 0.004f;
    static constexpr float OPACITY_INCREMENT_REPEATED = 0.0081f;

    struct Colors {
        engine::Color top = engine::Color::White();
        engine::Color bottom = engine::Color::White();
    };

    engine::Ref<engine::SpriteRenderer> skyRenderer;
    engine::Ref<engine::SpriteRenderer> roomRenderer;
    engine::Ref<engine::SpriteRenderer> wallPattern;
    engine::Ref<MergeBackgroundObject> roof;
    engine::Ref<MergePowerUpBackgroundEffect> powerUpEffect;  // the rainbow over the sky
    std::vector<engine::Ref<MergeBackgroundObject>> backgroundObjects;
    float initialRoofHeight = 0.0f;  // the sky's first share of the view, from its top
    float initialTextureOpacity = 0.0f;

    void Init(engine::Camera* camera, engine::Gradient skyGradient, engine::Gradient roomGradient, float skyGradientMultiplier,
              float skyHeightOffset);
    void SpawnOrMoveObjects(int cameraHeight);
    void AdjustBackgroundGradient(bool animate, int cameraHeight);
    void ResetReferences();

    void PlayPowerUpEffect(engine::Vector3 from, engine::Vector3 to, PowerUpTypes type);
    bool IsRoomVisible() const { return roofHeightOffset_ <= ROOM_VISIBILITY_THRESHOLD; }
    bool IsRoofSpawned() const;
    float RoofHeight() const;
    float RoofHeightOffset() const { return roofHeightOffset_; }
    float TextureOpacity() const { return textureOpacity_; }
    const Colors& Computed(Background which) const { return computed_.at(which); }

    // A gradient of colours spread evenly over 0..1 (one colour holds everywhere).
    static engine::Gradient EvenGradient(const std::vector<std::string>& colours);

    void Update() override;

private:
    int GetRoofAppearanceHeight() const;
    void AdjustRoomBackground(int cameraHeight);
    void AdjustSkyBackground(int cameraHeight);
    Colors EvaluateGradient(const engine::Gradient& gradient, int height) const;
    bool TryGetObjectPositionAndRotation(int cameraHeight, const MergeBackgroundObject& object, engine::Vector3& position,
                                         float& rotation) const;
    void WriteColors(engine::SpriteRenderer* renderer, const Colors& colors) const;
    Colors ReadColors(engine::SpriteRenderer* renderer) const;
    void WriteRoofHeight(float height);
    void WriteOpacity();

    engine::Ref<engine::Camera> gameCamera_;
    engine::Gradient skyGradient_;
    engine::Gradient roomGradient_;
    float skyGradientMultiplier_ = 1.0f;
    float skyGradientOffset_ = 0.0f;
    bool isRepeated_ = false;
    int roofObjectHeight_ = 0;
    float roofHeight_ = 0.0f;
    float roofHeightOffset_ = 0.0f;
    float textureOpacity_ = 0.0f;
    std::map<Background, Colors> computed_{{Background::Room, {}}, {Background::Sky, {}}};
    // The running colour blend: about a second from the colours shown to the computed ones.
    bool blending_ = false;
    float gradientLerp_ = 0.0f;
    float blendStartRoof_ = 0.0f;
    Colors roomFrom_;
    Colors skyFrom_;
};
