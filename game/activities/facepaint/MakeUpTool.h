// MakeUpTool: one tool picture of the face-paint scene (brush, pencil, sponge, spray),
// filled by the panel with a tool's data. A tap on a locked tool asks for its unlock; a
// drag on an unlocked one starts a face-paint event and carries the tool under the finger
// at the creature's depth. While its paint tip is over an active paint area the drag
// paints: brush stamps (a disc, and a bar joining it to the previous one) are put in the
// world at the tip for a tenth of a second, on the paint layer, and the tool's draw
// camera, placed over the area, renders them into the area's mask without clearing it.
// For a FadeIn type each quick swipe near the area's centre raises its tint instead.
//
//   tool->SetData(data, row, unlocked);   // picture, rotations, colliders, locks
//   tool->PlayScaleInAnimation(0.1f);
//
// MakeUpToolCollider sits on the paint tip: each frame it finds the paint-area triggers
// (tag "MakeUpPaintArea") under the tip and tells the tool which it entered, stays in and
// left. MakeUpPaintAreaHolder, on a paint area's object, gives the area it stands for.
#pragma once

#include <memory>
#include <set>

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/text/WorldText.h"
#include "engine/ui/EventHandlers.h"
#include "game/appearance/makeup/MakeUpPaintArea.h"
#include "game/framework/LockBadgeItem.h"
#include "game/framework/sound/SoundHandle.h"

class MakeUpController;
class MakeUpSoundController;
class MakeUpTool;

class MakeUpPaintAreaHolder : public engine::Behaviour {
public:
    std::shared_ptr<MakeUpPaintArea> area;
};

class MakeUpToolCollider : public engine::Behaviour {
public:
    MakeUpTool* tool = nullptr;
    float radius = 0.05f;

    void Update() override;
    void OnDisable() override;

private:
    std::set<MakeUpPaintAreaHolder*> inside_;
};

class MakeUpTool : public engine::Behaviour,
                   public LockBadgeItem,
                   public engine::ui::IPointerClickHandler,
                   public engine::ui::IBeginDragHandler,
                   public engine::ui::IDragHandler,
                   public engine::ui::IEndDragHandler {
public:
    static constexpr float MOVE_ANIM_DURATION = 0.73f;
    static constexpr float ROTATION_ON_DRAG_END = 45.0f;
    static constexpr const char* MAKEUP_AREA_TAG = "MakeUpPaintArea";
    static constexpr int PAINT_LAYER = 30;  // stamps: seen by the draw cameras only

    // --- scene references ----------------------------------------------------------------
    MakeUpController* makeUpController = nullptr;
    engine::Camera* mainCamera = nullptr;
    engine::Camera* drawCamera = nullptr;
    engine::BoxCollider2D* touchable = nullptr;
    MakeUpToolCollider* paintCollider = nullptr;
    engine::SpriteRenderer* spriteRenderer = nullptr;
    engine::Transform* hidingPosition = nullptr;
    engine::Transform* eyeTargetTransform = nullptr;
    engine::GameObject* paintParticles = nullptr;
    engine::GameObject* blushParticles = nullptr;
    bool clockwise = false;
    float rotationZOffset = 10.0f;
    engine::PlaceholderLook drawRectTemplate;    // a white bar, drawTextureSize pixels across
    engine::PlaceholderLook drawCircleTemplate;  // a white disc, drawTextureSize pixels across
    engine::GameObject* coinsLock = nullptr;
    engine::SpriteRenderer* coinsLockSpriteRenderer = nullptr;
    engine::SpriteRenderer* adLock = nullptr;
    engine::WorldText* coinPrice = nullptr;
    engine::GameObject* buyParticles = nullptr;
    std::shared_ptr<const MakeUpSlotAttachmentData> attachmentData;
    MakeUpSoundController* soundsController = nullptr;

    engine::Event<MakeUpTool&, bool> OnToolClick;

    // --- state -------------------------------------------------------------------------
    float soundCheckTimer = 0.0f;
    SoundHandle currentAudioSource;
    MakeUpSounds toolSound = MakeUpSounds::ToolSelection;
    std::shared_ptr<const MakeUpToolData> data;
    engine::Vector3 initialPos;
    engine::Vector3 initialScale{1.0f, 1.0f, 1.0f};
    engine::Vector3 coinsLockInitScale{1.0f, 1.0f, 1.0f};
    engine::Vector3 adLockInitScale{1.0f, 1.0f, 1.0f};
    engine::Vector3 worldPoint;
    engine::Vector3 lastDrawPos;
    engine::Vector3 initEyeTargetPosition;
    engine::Vector2 applyStartPosition;
    engine::Vector3 prevPosition;
    int swipeCount = 0;
    float swipeDistance = 0.0f;
    float swipeTimer = 0.0f;
    bool wasDrawing = false;
    bool isUnlocked = false;
    float drawSize = 48.0f;
    float drawTextureSize = 128.0f;
    float rotationZ = 0.0f;
    float applyRotationZ = 90.0f;
    float camOffsetZ = 0.0f;
    float endDragZRotation = 0.0f;
    float marginX = 1.0f;
    float marginY = 1.0f;
    bool enableEyeFollow = false;
    float eyePositionY = 0.0f;
    std::shared_ptr<MakeUpPaintArea> currentPaintArea;
    MakeUpApplyMode currentMakeUpApplyMode = MakeUpApplyMode::Paint;
    bool isCurrentlyActive = false;
    bool isCurrentlyDragging = false;
    int stampsMade = 0;  // every stamp since the scene began (tests and logs)

    // --- operations ------------------------------------------------------------------------
    void SetData(std::shared_ptr<const MakeUpToolData> toolData, int rowCount, bool unlocked);
    void PlayScaleInAnimation(float delay);
    void Show(bool isEnabled);
    void MoveToInitialPosition();
    void ResetSwipeCounter();
    void InvertApplyZPosition(bool isAnimated);
    void EnableEyeTarget(bool isEnabled);
    void UnlockTool();
    void PlayCoinLockAnimation();
    void SetLockButtonVisibility(bool visible) override;
    void SetupCamera(const engine::Vector2& position, const engine::Quaternion& rotation, MakeUpPaintArea& area);
    void DrawMakeUp(const engine::Vector2& screenPosition);
    void PaintUpdate(float hintHideDelay);
    bool IsCurrentlySwiping() const;
    void PlayPaintingSound(float fadeDuration);
    void StopPaintingSound(float fadeDuration);
    static void PlayPaintParticles(engine::GameObject* system, bool isEnabled);

    bool IsCurrentlyDragging() const { return isCurrentlyDragging; }
    const std::shared_ptr<const MakeUpToolData>& Data() const { return data; }
    bool IsUnlocked() const { return isUnlocked; }
    bool CoinLockShown() const;
    bool AdLockShown() const;

    // --- input -------------------------------------------------------------------------------
    void OnPointerClick(engine::ui::PointerEventData& e) override;
    void OnBeginDrag(engine::ui::PointerEventData& e) override;
    void OnDrag(engine::ui::PointerEventData& e) override;
    void OnEndDrag(engine::ui::PointerEventData& e) override;
    // The same steps with a screen position, for callers without the event system.
    void BeginDragAt(const engine::Vector2& screen);
    void DragAt(const engine::Vector2& screen);
    void EndDrag();
    void OnTipEnter(MakeUpPaintAreaHolder& holder);
    void OnTipStay(MakeUpPaintAreaHolder& holder);
    void OnTipExit(MakeUpPaintAreaHolder& holder);

    void Awake() override;

private:
    void SetCoinsAndAdLocks();
    void SetCoinsAdLockPosition();
    engine::Vector3 TipPosition() const;
    void Stamp(const engine::PlaceholderLook& look, const engine::Vector3& at, const engine::Vector3& scale,
               float angleDegrees, const engine::Vector2& pivot);

    bool created_ = false;
};
