// ToyBathtub: the main room's bathtub, a room activity toy. A grown-up creature dropped in
// (or sent by the games popup's Bath entry) takes off its clothes and the room zooms onto
// the tub; the bath tray opens beside it. Every drag of a tray item is routed by its kind:
// a foam foams the water and the creature, shampoo tints the water, splats and paints the
// face, a sponge washes the face; a bath bomb dropped into the bomb area flies in and
// colours the water. The creature cheers while an item works on it and idles otherwise;
// the pinwheel blows wind at it and the shower head washes everything off. The exit
// control ends the bath: the creature gets its clothes back and jumps out, the water goes
// back to its default colour.
//
//   tub->EquipToy(creature, false, false);   // "Bath_isPlayed" = 1, then the toy's own rules
//   tub->OnItemDragging(item);               // the tray, every frame an item is dragged
//   tub->OnItemDragged(item);                // the tray, when the item is let go
#pragma once

#include <memory>
#include <vector>

#include "engine/core/Object.h"
#include "game/framework/animation/SpineAni.h"
#include "game/framework/animation/SpineAnimationsController.h"
#include "game/toys/base/ActivityToyBase.h"
#include "game/activities/bath/BathItem.h"
#include "game/activities/bath/BathItemData.h"
#include "game/framework/sound/SoundHandle.h"

namespace engine {
class AudioSource;
class BoxCollider2D;
class GameObject;
class Renderer;
class SkeletonAnimation;
}  // namespace engine

namespace Activity::Bathtub {

class BathFacePaintController;
class BathPinwheel;
class BathShowerHead;
class BathtubColorController;
class BubbleArea;
class ShampooSplatsController;

enum class BabyEmotionState : int { Happy = 0, Idle = 1, Wind = 2 };

class ToyBathtub : public ActivityToyBase {
public:
    bool StartsActivity(ActivitiesList activity) const override { return activity == ActivitiesList::Bath; }
    static constexpr int UNEQUIPPED_FRONT_ORDER = 0;
    static constexpr int EQUIPPED_FRONT_ORDER = 2;
    static constexpr float SHAMPOO_STEP = 0.01f;
    static constexpr int WIND_TRACK_1 = 3;
    static constexpr int WIND_TRACK_2 = 4;

    // --- set with the scene ---
    engine::Ref<BathItemManager> bathItemManager;
    std::vector<std::shared_ptr<BathItemData>> data;
    engine::Renderer* waterForeground = nullptr;
    engine::Renderer* tubFront = nullptr;
    engine::SkeletonAnimation* tubSkeleton = nullptr;  // optional: the tub's own animation
    AnimationReference tubIdleAnimation;
    SpineAni specialAnimation;  // the kinds goth and alien, looping on track 0
    SpineAni animation1;        // wind, track 3
    SpineAni animation2;        // wind, track 4, mixed by the pinwheel
    std::vector<SpineAni> idleAnims;
    std::vector<SpineAni> reactionAnims;
    BathtubColorController* bathtubColorController = nullptr;
    engine::BoxCollider2D* waterCollider = nullptr;
    engine::BoxCollider2D* bathBombCollider = nullptr;
    engine::GameObject* faceBubblesFollower = nullptr;
    engine::GameObject* bodyBubblesFollower = nullptr;
    std::string faceBone = "head front";
    std::string bodyBone = "body center";
    std::vector<BubbleArea*> faceFollowerBubbleAreas;
    BathPinwheel* bathPinwheel = nullptr;
    BathFacePaintController* bathFacePaintController = nullptr;
    BathShowerHead* bathShowerHead = nullptr;
    ShampooSplatsController* shampooSplatsController = nullptr;

    // --- run-time ---
    SoundHandle foamAudio;
    SoundHandle splashAudio;
    SoundHandle shampooAudio;
    SoundHandle spongeAudio;
    SoundHandle currentBabySound;
    SpineAnimationsController::Entry windMixEntry;
    BabyEmotionState babyEmotionState = BabyEmotionState::Idle;

    void Init() override;
    bool EquipToy(AnimalBehaviour* creature, bool selfEquipped, bool instant) override;
    void BeginEquip(AnimalBehaviour* creature, bool instant) override;
    void BeginRemove(AnimalBehaviour* creature) override;
    void EndActivity() override;
    void StartActivity() override;

    void OnItemDragging(BathItem& item);
    void OnItemDragged(Draggable::BaseWorldDraggable<BathItemData>& item);
    bool OverCreature(const engine::Vector3& world) const;
    bool OverWater(const engine::Vector3& world) const;
    bool InBombArea(const engine::Vector3& world) const;

    void TryPlayRandomIdle();
    void StartedDraggingPinwheel();
    void SetWindMix(float weight);
    void WindStop(bool leaving);
    void WashOff(float seconds);
    void ShowerDone();
    // Shower water over the creature pops its bubbles.
    void PopBubbles();

private:
    void CheerUp();
    void CalmDown();
    void PlayBabySound(AnimalSounds sound);
    void StartLoop(SoundHandle& loop, MinigameSounds sound, float x);
    void StopLoop(SoundHandle& loop);
    void SetBubbleFollowers(bool on);
    void SetCreatureSkin(AnimalBehaviour* creature, bool bare);
};

}  // namespace Activity::Bathtub
