// Everyday life: spawning, showing affection, idling, walking and the walk/crawl and
// pacifier transitions.
#include <cmath>
#include <optional>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/math/Vector3.h"
#include "game/appearance/AnimalSkinsManager.h"
#include "game/framework/AnimalDataManager.h"
#include "game/framework/PlayerDataManager.h"
#include "game/framework/data/ToyData.h"
#include "game/framework/view/GlitterParticleController.h"
#include "game/world/creatures/particles/BabyParticlesPlayer.h"
#include "game/world/items/ItemsDisplayBase.h"
#include "game/world/rooms/RoomBase.h"
#include "game/world/states/AdultStates.h"
#include "game/world/states/adult/AdultStateHelpers.h"
#include "sdk/core/SavedData.h"

namespace StateMachine::AnimalStateBehaviours {

using namespace adult;

namespace {

// Measured in all three dimensions between ball and creature. A ball exactly this far away is
// already out of reach.
constexpr float BALL_INTEREST_DISTANCE = 4.0f;

// Maps one draw onto the range: for 1.0 to 1.5, a draw of 0.5 gives 1.25.
float Uniform(AnimalBehaviour& host, float min, float max) { return min + (max - min) * host.drawValue(); }

// The creature's lists and controller, made once per creature on its own object.
void BuildAnimations(AnimalBehaviour& host) {
    // Without a Spine skeleton the host keeps no controller, which is why users of animController
    // in these states check it first.
    if (!host.skeletonAnimation) return;
    auto* skeleton = dynamic_cast<engine::SkeletonAnimation*>(host.skeletonAnimation);
    if (skeleton == nullptr) return;
    AnimalAnimationsList* lists = host.animList.Get();
    if (lists == nullptr) {
        lists = host.GetGameObject().AddComponent<AnimalAnimationsList>();
        host.animList = lists;
    }
    // The data and the skeleton must be in place before Init. Afterwards the controller is moved
    // out of the list into the host, which owns it from then on, so lists->actions must not be
    // used again.
    lists->animationsData = host.animationsData;
    lists->skeletonAnimation = skeleton;
    lists->Init(*skeleton);
    host.animController = std::move(lists->actions);
}

}  // namespace

// --- AnimalInitState ------------------------------------------------------------------------

void AnimalInitState::OnStateEnter(AnimalBehaviour& host) {
    StateBehaviour::OnStateEnter(host);
    // A creature cannot be set up without knowing its kind, so this overload builds nothing and
    // leaves the host as it was.
    engine::Log::Error("Called the wrong OnStateEnter(), use the one with two parameters");
}

void AnimalInitState::OnStateEnter(AnimalBehaviour& host, BabyTypes kind) {
    StateBehaviour::OnStateEnter(host);
    // 1. The record. The switch to ShowAffection below frees this state object, so
    // everything after it works on locals only.
    std::optional<AnimalData> record;
    // A fake creature takes its data from the fake source even when a real record of the same kind
    // is stored.
    if (host.IsFake) {
        record = AnimalDataManager::GetFakeAnimalData(kind);
    } else if (const AnimalData* stored = AnimalDataManager::Instance().GetAnimalData(kind)) {
        record = *stored;
    }
    const bool saved = record.has_value();
    if (!saved) {
        // A creature placed without a record (a test room, a scene's own creature): a fresh
        // adult of its kind, and nothing is written back.
        record = AnimalData{};
        record->Type = kind;
        record->LifeType = BabyLifeTypes::Adult;
        // Marks the appearance as already seen, which makes firstAppearance false further down and
        // so keeps this invented record out of the save.
        record->HasAdultAppeared = true;
    }
    // A damaged save may hold a stage this host cannot show: the creature is left out of the
    // room (its record untouched) instead of standing frozen half made.
    if (record->LifeType != BabyLifeTypes::Baby && record->LifeType != BabyLifeTypes::Adult) {
        engine::Log::Error("Creature " + EnumName(kind) + " has the life stage " + EnumName(record->LifeType) +
                           ", which a grown creature cannot have; it is left out of the room");
        host.GetGameObject().SetActive(false);
        return;
    }

    // 2. The body, on the floor.
    engine::Transform& transform = host.GetTransform();
    engine::Vector3 position = transform.Position();
    // Floor height depends on depth, so y is derived from z. Both the transform and the rigid body
    // are set; otherwise the body could carry the creature back to its old position at the next
    // physics step.
    position.y = RoomBase::GetYFromZ(position.z);
    transform.SetPosition(position);
    if (host.rb) host.rb->SetPosition(position);

    // 3. Trash countdown and mass.
    host.trashTimer = Uniform(host, host.trashTimeMin, host.trashTimeMax);
    if (host.rb) host.defaultMass = host.rb->Mass();

    // 4. Clothing and make-up wrappers.
    if (!host.animalClothingWrapper) {
        host.animalClothingWrapper = host.GetGameObject().AddComponent<AnimalClothingWrapper>()->Init(host);
    }
    if (!host.animalMakeupWrapper) {
        host.animalMakeupWrapper = host.GetGameObject().AddComponent<AnimalMakeUpWrapper>()->Init(host);
    }

    // 5. Data, skin and animations.
    if (RoomBase* room = RoomBase::instance()) {
        if (ItemsDisplayBase* display = room->itemsDisplay.Get()) {
            // Kept on the host for the walking state, whose FollowBall does nothing while there is
            // no ball.
            host.SetBallReference(display->GetUnlockedItemByType<IBallToy>());
        }
    }
    host.animalType = record->Type;
    host.lifeType = record->LifeType;
    host.spawnId = record->SpawnId;
    // Must be known before the default clothes are considered: they are added only to a creature
    // with no saved clothing.
    host.SetHasClothes(!PlayerDataManager::Instance().GetBabyClothing(kind).empty());
    host.TryInitSkin();
    if (!host.HasClothes() && PlayerDataManager::Instance().GetShouldHaveDefaultClothes(kind, true)) {
        if (AnimalClothingWrapper* clothes = host.animalClothingWrapper.Get()) clothes->AddDefaultClothes(true);
    }
    // Data already assigned to the creature wins over the shared asset. It has to be loaded before
    // BuildAnimations, which hands it to the lists.
    if (!host.animationsData) host.animationsData = AnimalAnimationsData::Load(AnimalBehaviour::ANIMATIONS_DATA_PATH);
    BuildAnimations(host);
    if (host.animController) {
        if (AnimalAnimationsList* lists = host.animList.Get(); lists && !lists->DefaultIdleAnimations().empty()) {
            host.animController->LoopPlayAnimationList(lists->DefaultIdleAnimations());
        }
        host.PlayAnimation(Anims(host).neutral, true);
        // These two kinds get an extra looping accent on top of the neutral face.
        if (kind == BabyTypes::goth || kind == BabyTypes::alien) host.PlayAnimation(Anims(host).accentAnim, true);
    }

    // 7. Size.
    host.babyScale = host.lifeType == BabyLifeTypes::Baby ? -20.0f : 0.0f;
    host.ScaleBy(host.babyScale);

    // 8. In love first; a real creature's first grown-up appearance is noted.
    const bool fake = host.IsFake;
    const bool firstAppearance = !record->HasAdultAppeared;
    // By now skin, clothes and controller exist, which the new state needs because it plays an
    // animation as soon as it is entered.
    host.SetState(AnimalState::ShowAffection);
    if (firstAppearance && !fake) AnimalDataManager::Instance().SetIfAdultHasAppeared(kind, true);

    // 9. Hunger.
    if (host.lifeType == BabyLifeTypes::Adult) {
        host.adultHungerTime = Uniform(host, host.minAdultEatTime, host.maxAdultEatTime);
    } else {
        // The key joins the name and the spawn id, for example babyFeedCounter7 for id 7.
        // AnimalEatingState writes the same key, so the two must change together or a Baby loses
        // its count of meals.
        host.babyFeedCounter = Wrenfield::SavedData::GetInt("babyFeedCounter" + std::to_string(host.spawnId), 0);
        host.babyHungerTime = Uniform(host, host.minBabyEatTime, host.maxBabyEatTime);
    }

    // 10. Face-paint glitter of an adult.
    if (host.lifeType == BabyLifeTypes::Adult) {
        if (auto* glitter = host.GetGameObject().GetComponent<GlitterParticleController>()) glitter->UpdateParticleStatus();
    }

    // 11. Toys only after a short wait.
    host.BeginStartupWait();
}

// --- AnimalShowAffectionState ---------------------------------------------------------------

void AnimalShowAffectionState::OnStateEnter(AnimalBehaviour& host) {
    StateBehaviour::OnStateEnter(host);
    host.PlayAnimation(Pacified(host, Anims(host).inLovePacifier, Anims(host).inLove), true);
    ShowBubble(host, MindBubbleState::Heart, 1.5f);
    // Kinematic, so the creature stands still and cannot be pushed about during the display.
    SetKinematic(host, true);
}

void AnimalShowAffectionState::UpdateState() {
    behaviour->affectionTimer += engine::Time::DeltaTime();
    if (behaviour->affectionTimer >= behaviour->affectionTime) behaviour->SetState(AnimalState::Waiting);
}

// --- AnimalWaitingState -----------------------------------------------------------------------

void AnimalWaitingState::OnStateEnter(AnimalBehaviour& host) {
    StateBehaviour::OnStateEnter(host);
    SetKinematic(host, true);
    host.timer = 0.0f;
    // The creature must be touchable while it waits, even if an earlier step switched its collider
    // off.
    if (host.collideableCollider) host.collideableCollider->SetEnabled(true);
    ResetTrack(host, AnimationTrack::Movement);
    SpineAnimationsController::Entry idle;
    // A crawling creature sits in a loop; one on its feet plays a single random idle that suits
    // its kind and pacifier. With no list or an empty one, idle stays unset.
    if (host.IsCrawling()) {
        idle = host.PlayAnimation(Pacified(host, Anims(host).sitPacifier, Anims(host).sit), true);
    } else if (AnimalAnimationsList* lists = host.animList.Get()) {
        const std::vector<SpineAni> idles = lists->GetIdleAnimations(host.AnimalType(), host.IsUsingPacifier);
        if (!idles.empty()) {
            idle = host.PlayAnimation(idles[static_cast<std::size_t>(host.drawIndex(0, static_cast<int>(idles.size())))],
                                      false);
        }
    }
    const float timeScale = host.animController ? host.animController->TimeScale() : 1.0f;
    // Waits for as long as the animation really takes on screen: 3 seconds at a time scale of 1.5
    // gives 2. The check avoids dividing by a zero scale. With no entry the wait is 0, and the
    // creature walks on at its first update.
    host.waitTime = idle && timeScale > 0.0f ? idle->Duration() / timeScale : 0.0f;
    PlayRandom(host, CommunicationEmotions(host), true);
    // Standing creatures get a third of the normal grace period for collisions.
    host.ignoreCollisionTimer = host.ignoreCollisionTime / 3.0f;
}

void AnimalWaitingState::UpdateState() {
    AnimalBehaviour& host = *behaviour;
    host.timer += engine::Time::DeltaTime();
    if (host.timer >= host.waitTime) host.SetWalkstate();
    // In the same frame, whether the walk began or not.
    if (host.trashTimer <= 0.0f) host.AddTrash(false);
}

// Removes the idle or sitting pose, so that it does not run on under the next state's animation.
void AnimalWaitingState::OnStateExit() { ResetTrack(*behaviour, AnimationTrack::Movement); }

// --- AnimalWalkingState -------------------------------------------------------------------------

void AnimalWalkingState::OnStateEnter(AnimalBehaviour& host) {
    StateBehaviour::OnStateEnter(host);
    // Has to come before the lines that read lastPos, start and destination, which describe the
    // new walk.
    BeginWalk(host);
    host.walkingDistance = engine::Vector2::Distance(host.lastPos, host.destination);
    host.timer = 0.0f;
    host.runForce = host.moveForce * Uniform(host, 1.0f, 1.5f);
    Use3DPhysics(host);
    SetKinematic(host, false);
    // This helper reads the behaviour field instead of a parameter, so the base OnStateEnter must
    // have run already. It also clears the Movement track, so it comes before the neutral face is
    // played.
    PlayWalkingAnimation(host.destination.x - host.start.x);
    host.PlayAnimation(Pacified(host, Anims(host).neutralPacifier, Anims(host).neutral), true);
}

// Chooses the walk for one side: negative means left, while zero counts as right. It runs on entry
// and again when FollowBall turns the creature round.
void AnimalWalkingState::PlayWalkingAnimation(float directionX) {
    AnimalBehaviour& host = *behaviour;
    ResetTrack(host, AnimationTrack::Movement);
    const Direction side = directionX < 0.0f ? Direction::Left : Direction::Right;
    // The cast is null for a creature with another particle player or none, so only ember
    // creatures are affected. Their embers run on foot and stop while crawling.
    const bool embers = dynamic_cast<EmberParticlesPlayer*>(host.ParticlesPlayer()) != nullptr;
    if (host.IsCrawling()) {
        if (embers) host.StopParticlesPlayer(false);
        host.PlayAnimation(Anims(host).crawlDirectional.GetDirectionAnimation(side), true);
        return;
    }
    if (embers) {
        host.ForceParticlesPlayer();
        host.SetParticlesStartRotation(0, side == Direction::Left ? 0.0f : 3.14f);
    }
    // Drawn anew on each call, so a creature that turns for the ball may raise or lower its arms
    // at that moment.
    const bool armsUp = host.drawValue() > AnimalBehaviour::ARMS_UP_WALK_THRESHOLD;
    if (AnimalAnimationsList* lists = host.animList.Get()) {
        host.PlayAnimation(armsUp ? lists->GetDirectionalWalkingArmsUpAnimation(host.AnimalType(), side)
                                  : lists->GetDirectionalWalkingAnimation(host.AnimalType(), side),
                           true);
    } else {
        host.PlayAnimation((armsUp ? Anims(host).walkDirectionalArmsUp : Anims(host).walkDirectional).GetDirectionAnimation(side),
                           true);
    }
}

void AnimalWalkingState::UpdateState() {
    AnimalBehaviour& host = *behaviour;
    // Counts down until it drops just below zero and then rests there.
    if (host.ignoreCollisionTimer >= 0.0f) host.ignoreCollisionTimer -= engine::Time::DeltaTime();
    const engine::Vector3 here = host.GetTransform().Position();
    const float toGo = engine::Vector2::Distance({here.x, here.z}, host.destination);
    const float speed = host.rb ? host.rb->Velocity().Magnitude() : 0.0f;
    // A switch below replaces this object but keeps it alive until the frame's call
    // returns; the ball rule only touches the host.
    if (toGo <= ARRIVE_DISTANCE || speed <= STOPPED_SPEED) {
        static constexpr AnimalState next[] = {AnimalState::Walking, AnimalState::Waiting};
        // Walking may follow Walking. That is a fresh state entry, which begins a new walk.
        host.SelectRandomState(next);
    }
    FollowBall();
}

void AnimalWalkingState::FollowBall() {
    AnimalBehaviour& host = *behaviour;
    IBallToy* ball = host.ball;
    // Interest takes two updates: the first sees a lively ball nearby and sets the flag, and only
    // the next ones move the destination. When the ball goes quiet or leaves the range the flag is
    // dropped, but the last destination stays, so the creature finishes walking there.
    if (ball == nullptr) return;
    const engine::Vector3 here = host.GetTransform().Position();
    const engine::Vector3 at = ball->BallPosition();
    const bool near = engine::Vector3::Distance(at, here) < BALL_INTEREST_DISTANCE;
    const bool interesting = ball->InterestTimer() > 0.0f;
    if (host.interestedInBall && interesting && near) {
        // The signs of the old and new x distance show whether the creature must turn. At x = 2
        // with a destination at 5 the distance is 3; a ball at x = 0 makes it -2, so the left
        // animation is started. With equal signs the running animation is not restarted.
        const float before = host.destination.x - here.x;
        host.destination = {at.x, at.z};
        const float after = host.destination.x - here.x;
        // UpdateState may have switched state just before this call. Checking for Walking alone is
        // not enough, since a new walking object may have replaced this one and already chosen its
        // own animation.
        if ((before < 0.0f) != (after < 0.0f) && host.State() == AnimalState::Walking &&
            host.CurrentStateBehaviour() == this) {
            PlayWalkingAnimation(after);
        }
    } else if (host.interestedInBall) {
        host.interestedInBall = false;
    } else if (interesting && near) {
        host.interestedInBall = true;
    }
}

void AnimalWalkingState::FixedUpdateState() {
    AnimalBehaviour& host = *behaviour;
    PushTowardDestination(host);
    engine::Transform& transform = host.GetTransform();
    const engine::Vector3 here = transform.Position();
    // The push can carry the creature past the front or back of the floor. It is put back on the
    // nearest limit, in the transform and the body alike, so that the two do not disagree.
    if (here.z < MIN_DEPTH || here.z > MAX_DEPTH) {
        engine::Vector3 clamped = here;
        clamped.z = std::clamp(here.z, MIN_DEPTH, MAX_DEPTH);
        transform.SetPosition(clamped);
        if (host.rb) host.rb->SetPosition(clamped);
    }
}

void AnimalWalkingState::OnStateExit() {
    // Runs on every way out of the walk, including being picked up, so embers do not go on behind
    // a creature that no longer walks.
    if (dynamic_cast<EmberParticlesPlayer*>(behaviour->ParticlesPlayer()) != nullptr) behaviour->StopParticlesPlayer(false);
}

// --- transitions ------------------------------------------------------------------------------------

void AnimalTransitioningWalkState::OnStateEnter(AnimalBehaviour& host) {
    StateBehaviour::OnStateEnter(host);
    Use3DPhysics(host);
    SetKinematic(host, true);
    const bool right = FacingRight(host);
    // The pair is chosen from the old way of moving, before walkingType changes below: a crawler
    // gets sitEnd and becomes a walker, a walker gets sitStart and becomes a crawler. Swapping the
    // two steps would play the wrong one.
    const AnimalDirectionalAnimationData& pair =
        host.IsCrawling() ? Anims(host).sitEndDirectional : Anims(host).sitStartDirectional;
    host.walkingType = host.IsCrawling() ? WalkTypes::Walk : WalkTypes::Crawl;
    SpineAnimationsController::Entry entry = host.PlayAnimation(Side(pair, right), false);
    // UpdateState polls this entry and starts walking once it has completed, so the one-shot
    // animation sets the length of the state.
    if (host.animController) host.animController->trackableEntry = entry;
}

void AnimalTransitioningWalkState::UpdateState() {
    if (behaviour->animController && Completed(behaviour->animController->trackableEntry)) {
        behaviour->SetState(AnimalState::Walking);
    }
}

void AnimalTransitionPacifierState::OnStateEnter(AnimalBehaviour& host) {
    StateBehaviour::OnStateEnter(host);
    Use3DPhysics(host);
    SetKinematic(host, true);
    const bool right = FacingRight(host);
    const AnimalAnimationsData& anims = Anims(host);
    const AnimalDirectionalAnimationData* pair = nullptr;
    if (host.IsUsingPacifier) {
        // A pacifier in use goes from mouth to back, otherwise from back to mouth, each with a
        // sitting variant for crawlers.
        pair = host.IsCrawling() ? &anims.pacifierMouthToBackDirectionalSitting : &anims.pacifierMouthToBackDirectional;
    } else {
        pair = host.IsCrawling() ? &anims.pacifierBackToMouthDirectionalSitting : &anims.pacifierBackToMouthDirectional;
    }
    // Flipped at the start and not when the animation ends, so an interrupted transition still
    // leaves the new value. It must follow the choice above, which needs the old one.
    host.IsUsingPacifier = !host.IsUsingPacifier;
    SpineAnimationsController::Entry entry = host.PlayAnimation(Side(*pair, right), false);
    if (host.animController) host.animController->trackableEntry = entry;
}

void AnimalTransitionPacifierState::UpdateState() {
    if (behaviour->animController && Completed(behaviour->animController->trackableEntry)) {
        behaviour->SetState(AnimalState::Walking);
    }
}

}  // namespace StateMachine::AnimalStateBehaviours
