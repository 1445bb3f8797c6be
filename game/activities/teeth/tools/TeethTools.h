// The teeth scene's tools: TeethCleaningTool is the common base of the toothbrushes and
// the toothpaste tubes (lock display, hover, selection outline, the moves home and out of
// view); ToothbrushTool and ToothpasteTool add what a finger does to them in each phase.
// During tool selection a tap or the start of a drag selects (the click events have a
// subscriber only then); later the tube is dragged along the brush to lay the paste and
// the brush is dragged over the teeth.
//
// ToothbrushCollider sits on the brush head's trigger and hands its contacts to the brush
// (the brush's own tap collider cleans nothing). The tube's tip is a child collider of the
// tube's body, so its contacts reach the tube itself and count like the tube's own.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/math/Vector3.h"
#include "engine/ui/EventHandlers.h"
#include "game/framework/ItemTypes.h"
#include "game/framework/sound/SoundHandle.h"

class ItemHover;
namespace engine {
class AudioSource;
class Camera;
class Collider2D;
class GameObject;
class ParticleSystem;
class SpriteRenderer;
class WorldText;
}  // namespace engine

namespace TeethCleaning {

class TeethController;
class TeethToolsController;
class ToothCleanArea;
class ToothpasteApplicationController;

class TeethCleaningTool : public engine::Behaviour,
                          public engine::ui::IPointerClickHandler,
                          public engine::ui::IBeginDragHandler,
                          public engine::ui::IDragHandler,
                          public engine::ui::IEndDragHandler {
public:
    static constexpr float MOVE_ANIM_DURATION = 0.73f;

    bool isCurrentlyActive = true;
    bool isAdLocked = false;
    int price = 0;
    bool isUnlocked = false;
    std::string toolName;
    engine::Ref<ItemHover> itemHover;
    engine::Ref<TeethToolsController> toolsController;
    engine::Ref<TeethController> teethController;
    engine::Vector3 hidePosition;
    engine::Ref<engine::SpriteRenderer> spriteRenderer;
    engine::Ref<engine::Camera> mainCamera;
    engine::Ref<engine::SpriteRenderer> selectedBGRenderer;
    float bgAlphaLerpTime = 0.5f;
    engine::Ref<engine::GameObject> coinsLock;
    engine::Ref<engine::GameObject> adLock;
    engine::Ref<engine::ParticleSystem> buyParticles;
    engine::Ref<engine::WorldText> coinPrice;
    engine::Ref<engine::GameObject> paintCollider;
    engine::Vector3 initialPos;
    float camOffsetZ = 0.0f;

    void EnableHover(float intensity, float speed, float noiseScale);
    void EnableHover();
    void DisableHover();
    void EnableOutline();
    void DisableOutline();
    void HideSelectionBackground();
    void MoveToInitialPosition();

    virtual void Show(bool show);
    virtual void CheckForHover();

    // Locks: the effective state is read on the first frame.
    void SetCoinsAndAdLocks();
    void PlayCoinLockAnimation();
    void UnlockTool();

    void Awake() override;

protected:
    // The unlock lists' answer for this tool.
    virtual bool IsSavedUnlocked() const = 0;
    void SettleLocks();
    // Follows the finger in the plane z = 4.4.
    void FollowPointer(const engine::Vector2& screen);
    void MoveTo(const engine::Vector3& position, float seconds, bool sine);
};

class ToothbrushTool : public TeethCleaningTool {
public:
    static constexpr const char* TOOTH_AREA_TAG = "ToothArea";
    static constexpr const char* TOOTH_AUDIO_AREA_TAG = "TeethCleaningAudioBounds";

    engine::Event<ToothbrushTool&> OnToothbrushClick;
    bool isCurrentlyDragging = false;
    engine::Ref<ToothpasteApplicationController> toothpasteApplicationController;
    ToothbrushType toothbrushType = ToothbrushType::Electro;
    float teethCleanAmount = 0.02f;
    engine::Ref<ToothCleanArea> currentToothCleanArea;
    bool cleaningStarted = false;
    SoundHandle brushingAudio;

    void Start() override;
    void Show(bool show) override;
    void CheckForHover() override;

    void EnableCleaning();
    void DisableCleaning();
    void EnableToothpasteDrawing(ToothpasteType type);
    void DisableToothpasteDrawing();
    engine::Vector3 GetPaintColliderLocation() const;
    void StopBrushingSound();

    void TriggerEnter(engine::Collider2D& other);
    void TriggerStay(engine::Collider2D& other);
    void TriggerExit(engine::Collider2D& other);

    void OnPointerClick(engine::ui::PointerEventData& e) override;
    void OnBeginDrag(engine::ui::PointerEventData& e) override;
    void OnDrag(engine::ui::PointerEventData& e) override;
    void OnEndDrag(engine::ui::PointerEventData& e) override;

protected:
    bool IsSavedUnlocked() const override;

private:
    bool Counts() const;
    void CleanStep(engine::Collider2D& other);
};

class ToothpasteTool : public TeethCleaningTool {
public:
    static constexpr const char* TOOTHPASTE_AREA_TAG = "PasteArea";

    engine::Event<ToothpasteTool&> OnToothpasteClick;
    bool canPaintPaste = false;
    ToothpasteType toothpasteType = ToothpasteType::Black;
    float maskMoveAmount = 0.02f;
    engine::Ref<engine::ParticleSystem> applicationParticleSystem;

    void Start() override;
    void Show(bool show) override;
    void CheckForHover() override;
    void DisableToothpasteParticles();
    // The drag end's work, also run by the tools controller when brushing begins.
    void EndDrag();
    // A contact of the tube or its tip.
    void PasteContact(engine::Collider2D& other);

    void OnTriggerEnter2D(engine::Collider2D& other) override { PasteContact(other); }
    void OnTriggerStay2D(engine::Collider2D& other) override { PasteContact(other); }

    void OnPointerClick(engine::ui::PointerEventData& e) override;
    void OnBeginDrag(engine::ui::PointerEventData& e) override;
    void OnDrag(engine::ui::PointerEventData& e) override;
    void OnEndDrag(engine::ui::PointerEventData& e) override;

protected:
    bool IsSavedUnlocked() const override;
};

class ToothbrushCollider : public engine::Behaviour {
public:
    engine::Ref<ToothbrushTool> tool;
    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void OnTriggerStay2D(engine::Collider2D& other) override;
    void OnTriggerExit2D(engine::Collider2D& other) override;
};

}  // namespace TeethCleaning
