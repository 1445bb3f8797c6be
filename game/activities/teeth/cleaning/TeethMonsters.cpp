/*
 * Paces, counts and ends the germ phase, while the germs look after their own entrance, drift and
 * death. The change to MonsterKilling arms spawning, and Update then calls Spawn when the counts
 * and the timer allow. A germ reports back through EnemyKilled once it has died, which frees its
 * place on screen and may bring on Complete. In the other direction, onEnoughEnemiesKilled reaches
 * the germs through the subscription made in their Initialize and ends in Pop, as a tap does. Bind
 * has to run before the phase begins, or the change goes unheard.
 */
#include "game/activities/teeth/cleaning/TeethMonsters.h"

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Prefabs.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/skeleton/SkeletonComponent.h"
#include "engine/tween/Tweens.h"
#include "game/activities/teeth/TeethCreature.h"
#include "game/activities/teeth/TeethTutorialController.h"
#include "game/framework/sound/SoundController.h"
#include "game/framework/view/SpriteTween.h"
#include "game/framework/view/ViewComponents.h"

namespace TeethCleaning {

namespace {

using States = TeethController::TeethCleaningStates;

void PlayGameSound(MinigameSounds sound) {
    if (SoundController* sounds = SoundController::Instance()) sounds->PlayMinigameSound(sound);
}

}  // namespace

// --- the controller -------------------------------------------------------------------

void TeethMonsterKillingController::Bind(TeethController& controller) {
    teethController = &controller;
    // The callback tests this Ref, so a state change that arrives after the component is gone does
    // nothing.
    engine::Ref<TeethMonsterKillingController> self(this);
    stateChanged_ = controller.OnCleaningStateChanged += [self](States state) {
        if (self && state == States::MonsterKilling) self->Initialize();
    };
}

void TeethMonsterKillingController::OnDestroy() {
    if (TeethController* teeth = teethController.Get(); teeth && stateChanged_ != 0) {
        teeth->OnCleaningStateChanged -= stateChanged_;
    }
}

void TeethMonsterKillingController::Initialize() {
    spawning = true;
    // A full timer brings the first germ on the next frame: 0.5 plus that frame's time is already
    // above 0.5.
    spawnTimer = spawnIntervals;
}

void TeethMonsterKillingController::Update() {
    if (!spawning) return;
    // The timer stands still while the screen is full, so the pause counts from the death that
    // frees a place. With the defaults of 1 on screen and 0.5 s, the second germ comes a little
    // over 0.5 s after the first has finished dying, however long it lived.
    if (spawnedCount >= totalNumberOfEnemies || totalKilledEnemies >= totalNumberOfEnemies ||
        currentActiveEnemies >= maxNumberOfEnemiesOnScreen) {
        return;
    }
    spawnTimer += engine::Time::DeltaTime();
    if (spawnTimer > spawnIntervals) Spawn();
}

void TeethMonsterKillingController::Spawn() {
    engine::GameObject* germ = engine::Prefabs::Instantiate(monsterTemplate, GetRandomPointInBounds(),
                                                            engine::Quaternion::Identity(), monsterHolder.Get());
    spawnTimer = 0.0f;
    TeethMonster* monster = germ ? germ->GetComponent<TeethMonster>() : nullptr;
    if (monster == nullptr) {
        engine::Log::Error("TeethMonsterKillingController: the germ template '" + monsterTemplate +
                           "' makes no germ; the germs are skipped");
        if (germ) engine::Object::Destroy(germ);
        // Without this, Update would try the same template again after the next interval. Complete
        // still runs, so a scene whose germs can't be made goes on to the finale.
        spawning = false;
        Complete();
        return;
    }
    monster->Initialize(appearTime, *this);
    ++currentActiveEnemies;
    ++spawnedCount;
    if (spawnedCount == 1) {
        if (TeethTutorialController* hints = TeethTutorialController::Instance()) hints->StartMonsterClickTutorial();
    }
}

void TeethMonsterKillingController::EnemyKilled() {
    // Deaths count here, not taps: a popped germ holds its place until its animation is over. With
    // a total of 3, the third call brings on Complete.
    ++totalKilledEnemies;
    --currentActiveEnemies;
    if (totalKilledEnemies >= totalNumberOfEnemies && spawning) {
        // Germs popped by the end itself die afterwards; the end runs once.
        Complete();
        spawning = false;
    }
}

void TeethMonsterKillingController::Complete() {
    onEnoughEnemiesKilled();
    TeethAnimalAnimationController* creature = teethAnimalAnimationController.Get();
    const engine::AnimationState::Entry closing = creature ? creature->CloseMouth() : nullptr;
    if (OrthographicCameraController* zoom = orthographicCameraController.Get()) zoom->CameraZoom(false, 1.0f);
    engine::Ref<TeethController> teeth = teethController;
    // With no creature or no closing animation there is nothing to wait for, so the finale starts
    // at once.
    if (closing == nullptr) {
        if (teeth) teeth->ChangeState(States::FinalizingAnimation);
        return;
    }
    closing->OnComplete() += [teeth](engine::TrackEntry&) {
        // Time has passed while the mouth closed, so the phase is tested again; a scene that has
        // already moved on is not pulled back to the finale.
        if (teeth && teeth->CurrentCleaningState() == States::MonsterKilling) teeth->ChangeState(States::FinalizingAnimation);
    };
}

// Draws x and y separately from the collider's bounding box, so a point can lie outside a shape
// that doesn't fill its box. A centre x of 2 with an extent of 3 gives x from -1 to 5. Without an
// area the controller's own position serves.
engine::Vector3 TeethMonsterKillingController::GetRandomPointInBounds() const {
    const engine::Collider2D* area = spawnBounds.Get();
    if (area == nullptr) return GetTransform().Position();
    const engine::Bounds bounds = area->GetBounds();
    const float x = engine::Random::Range(bounds.center.x - bounds.extents.x, bounds.center.x + bounds.extents.x);
    const float y = engine::Random::Range(bounds.center.y - bounds.extents.y, bounds.center.y + bounds.extents.y);
    return {x, y, area->GetTransform().Position().z};
}

// Gives the holder's first child, without a random draw, or null when there is no holder or no
// child.
engine::Transform* TeethMonsterKillingController::GetRandomEnemyTransform() const {
    engine::Transform* holder = monsterHolder.Get();
    return holder && holder->ChildCount() > 0 ? holder->GetChild(0) : nullptr;
}

// --- one germ -------------------------------------------------------------------------

void TeethMonster::Initialize(float appearanceTime, TeethMonsterKillingController& controller) {
    engine::Ref<TeethMonster> self(this);
    enough_ = controller.onEnoughEnemiesKilled += [self] {
        if (self) self->Pop();
    };
    scaleTime = appearanceTime;
    teethMonsterKillingController = &controller;
    // Size, bubble and skeleton start at nothing so that the tweens below, all scaleTime long,
    // bring them in together.
    GetTransform().SetLocalScale(engine::Vector3::Zero());
    if (engine::Rigidbody2D* body = rigidbody2D.Get()) body->SetBodyType(engine::RigidbodyType2D::Kinematic);
    if (engine::SpriteRenderer* bubble = bubbleRenderer.Get()) bubble->SetColor(engine::Color(1, 1, 1, 0));
    engine::SkeletonAnimation* skeleton = skeletonAnimation.Get();
    std::string skinName;
    if (skeleton != nullptr) {
        skeleton->Initialize(false);
        if (skeleton->IsValid()) {
            skeleton->GetSkeleton()->SetColor(engine::Color(1, 1, 1, 0));
            const auto& skins = skeleton->GetSkeletonData()->Skins();
            // Index 0 is left out of the draw, so with a single skin the skeleton keeps what it
            // has.
            if (skins.size() > 1) {
                skinName = skins[static_cast<std::size_t>(engine::Random::Range(1, static_cast<int>(skins.size())))]->Name();
                skeleton->GetSkeleton()->SetSkin(skinName);
                // Slots keep their old attachments when the skin changes; resetting them makes
                // those of the new skin appear.
                skeleton->GetSkeleton()->SetSlotsToSetupPose();
            }
        }
    }
    const float r = engine::Random::Range(minMaxScaleOffset.x, minMaxScaleOffset.y);
    engine::Tweens::Scale(GetTransform(), engine::Vector3{r, r, r}, scaleTime);
    if (engine::SpriteRenderer* bubble = bubbleRenderer.Get()) {
        SpriteTween::TintTo(*bubble, engine::Color(1, 1, 1, 1), scaleTime);
    }
    if (skeleton != nullptr) {
        for (const OffsetAndScale& place : offSetAndScales) {
            if (place.skinName != skinName) continue;
            skeleton->GetTransform().SetLocalPosition(place.offset);
            skeleton->GetTransform().SetLocalScale(place.scale);
            break;
        }
    }
    engine::Ref<engine::SkeletonAnimation> skeletonRef(skeleton);
    engine::Tweens::Value(0.0f, 1.0f, scaleTime,
                          [skeletonRef](float a) {
                              if (skeletonRef && skeletonRef->IsValid()) skeletonRef->GetSkeleton()->SetColor(engine::Color(1, 1, 1, a));
                          })
        .SetTarget(this)
        .OnComplete([self] {
            if (self) self->PerformIdleMovement();
        });
    PlayGameSound(MinigameSounds::TeethMonsterAppear);
    PlayGameSound(MinigameSounds::TeethBubbleAppear);
}

// Repeats itself through callbacks: a move to a random point, a pause of idleWaitTime, then the
// next call. isDead breaks the chain, also when a Pop comes during the fade-in, and the Ref tests
// break it once the germ is destroyed.
void TeethMonster::PerformIdleMovement() {
    if (isDead) return;
    TeethMonsterKillingController* controller = teethMonsterKillingController.Get();
    const engine::Vector3 next = controller ? controller->GetRandomPointInBounds() : GetTransform().Position();
    idling = true;
    engine::Ref<TeethMonster> self(this);
    const float wait = idleWaitTime;
    engine::Tweens::Move(GetTransform(), next, idleMovementSpeed).SetEase(engine::Ease::OutQuad).OnComplete([self, wait] {
        if (!self) return;
        engine::Tweens::DelayedCall(wait, [self] {
            if (!self) return;
            self->idling = false;
            self->PerformIdleMovement();
        }).SetTarget(self.Get());
    });
}

void TeethMonster::OnPointerClick(engine::ui::PointerEventData&) { Pop(); }

void TeethMonster::Pop() {
    // A dying germ stays in the scene during its animation, so a second tap or the end event must
    // stop here before it repeats the sounds.
    if (isDead) return;
    PlayGameSound(MinigameSounds::TeethMonsterKilled);
    PlayGameSound(MinigameSounds::TeethBubblePop);
    if (engine::ParticleSystem* particles = bubblePopParticles.Get()) particles->Play();
    if (TeethTutorialController* hints = TeethTutorialController::Instance()) {
        hints->CancelHint();
        hints->FinishTutorial();
    }
    isDead = true;
    engine::Tweens::Kill(GetGameObject());
    if (engine::SpriteRenderer* bubble = bubbleRenderer.Get()) bubble->SetEnabled(false);
    engine::Ref<TeethMonster> self(this);
    // The callback is copied into the event, so the flag sits behind a shared pointer that the
    // copies have in common; a repeated completion finds it true and the germ counts once.
    auto counted = std::make_shared<bool>(false);
    auto died = [self, counted] {
        if (!self || *counted) return;
        *counted = true;
        if (TeethMonsterKillingController* controller = self->teethMonsterKillingController.Get()) controller->EnemyKilled();
        engine::Object::Destroy(&self->GetGameObject());
    };
    engine::SkeletonAnimation* skeleton = skeletonAnimation.Get();
    engine::AnimationState* state = skeleton && skeleton->IsValid() ? skeleton->GetAnimationState() : nullptr;
    const engine::AnimationState::Entry entry = state ? state->SetAnimation(0, deathAnim, false) : nullptr;
    // No entry means no completion will come, so the germ is counted and destroyed now; otherwise
    // its place would stay taken and the phase could not reach its total.
    if (entry == nullptr) {
        died();
        return;
    }
    entry->OnComplete() += [died](engine::TrackEntry&) { died(); };
}

void TeethMonster::OnDestroy() {
    if (TeethMonsterKillingController* controller = teethMonsterKillingController.Get(); controller && enough_ != 0) {
        controller->onEnoughEnemiesKilled -= enough_;
    }
}

}  // namespace TeethCleaning
