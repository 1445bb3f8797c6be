/*
 * Runs the party's toys: a shared slide into the room, then each toy's own answer to a tap. Spawn
 * moves a toy to its place and calls Init on arrival; Despawn destroys it. The cannon and the
 * clown box lock themselves with canBeClicked_ and unlock after a countdown or a delayed step,
 * while the piñata stays locked after its one tap. The clown box chains its moves through After,
 * and the piñata drops its candy from a coroutine and clears it away in OnDestroy.
 */
#include "game/world/items/decorations/PartyDecorations.h"

#include "engine/animator/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Prefabs.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/render/ParticleSystem.h"
#include "engine/skeleton/SkeletonComponent.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tweens.h"
#include "game/framework/sound/SoundController.h"
#include "game/world/birthday/BirthdayCandy.h"
#include "game/world/rooms/RoomBase.h"

using engine::Tweens;
using engine::Vector3;

namespace {

void PlayClip(const std::shared_ptr<engine::AudioClip>& clip) {
    // A decoration without a sound has a null clip, which simply plays nothing.
    if (!clip) return;
    if (SoundController* sounds = SoundController::Instance()) sounds->PlayAudioClip(clip);
}

}  // namespace

// --- sliding in -----------------------------------------------------------------------------------

void ClickableSpawnableInteractiveItemBase::Spawn(const Vector3& spawnOffset, const Vector3& target, const Vector3& anchor) {
    Vector3 start = anchor + spawnOffset;
    Vector3 end = anchor + target;
    if (adjustZToWorldPos) {
        // Depth follows height, so start and end each get their own z; the tween then blends
        // between the two as the toy slides.
        start.z = RoomBase::GetZFromY(start.y);
        end.z = RoomBase::GetZFromY(end.y);
    }
    engine::Transform& t = GetTransform();
    t.SetPosition(start);
    engine::Ref<ClickableSpawnableInteractiveItemBase> self = this;
    // The random delay keeps toys spawned together from moving in lockstep. Init waits for the
    // arrival and is skipped when the toy was destroyed on the way.
    Tweens::Move(t, end, 1.0f)
        .SetEase(engine::Ease::InOutQuad)
        .SetDelay(engine::Random::Range(MIN_DELAY, MAX_DELAY))
        .OnComplete([self] {
            if (self) self->Init();
        });
}

void ClickableSpawnableInteractiveItemBase::Despawn() { engine::GameObject::Destroy(&GetGameObject()); }

// --- the cannon ---------------------------------------------------------------------------------

void CanonInteractiveItem::OnClick() {
    if (!canBeClicked_) return;
    canBeClicked_ = false;
    if (engine::Animator* a = animator.Get()) a->SetTrigger("Clicked");
    timer_ = timeToAllowClickAgain;
    if (engine::ParticleSystem* system = particles.Get()) system->Play(true);
    PlayClip(shootSound);
    const Vector3 scale = GetTransform().LocalScale();
    // Two yoyo loops make one swell and return: up to 1.15 times the size in 0.1 s and back in
    // another 0.1 s, ending at the scale it began with.
    Tweens::Scale(GetTransform(), scale * 1.15f, 0.1f).SetLoops(2, engine::LoopType::Yoyo);
}

void CanonInteractiveItem::ResetClick() {
    canBeClicked_ = true;
    if (engine::Animator* a = animator.Get()) a->SetTrigger("CanBeClicked");
}

void CanonInteractiveItem::Update() {
    // The countdown runs only while the cannon is locked, so timer_ means nothing once it can be
    // clicked.
    if (canBeClicked_) return;
    timer_ -= engine::Time::DeltaTime();
    if (timer_ <= 0.0f) ResetClick();
}

// --- the clown box --------------------------------------------------------------------------------

void ClownBoxInteractiveItem::Play(const Move& move, bool loop) {
    engine::SkeletonAnimation* spine = skeleton.Get();
    // An animation the skeleton lacks is skipped, leaving the current one running; callers go on
    // with their timed steps either way.
    if (spine == nullptr || !spine->IsValid() || spine->GetSkeleton()->Data().FindAnimation(move.name) == nullptr) return;
    spine->GetAnimationState()->SetAnimation(0, move.name, loop);
}

void ClownBoxInteractiveItem::After(const Move& move, std::function<void()> then) {
    engine::Ref<ClownBoxInteractiveItem> self = this;
    Tweens::DelayedCall(move.seconds, [self, then = std::move(then)] {
        // The steps passed in capture a bare this, so this check is what keeps them from running
        // on a destroyed box.
        if (self) then();
    }).SetTarget(this);
}

void ClownBoxInteractiveItem::Init() {
    isInitialized_ = true;
    isOpen_ = false;
    if (lid) lid->SetActive(false);
    Play(idleClosed, true);
}

void ClownBoxInteractiveItem::OnClick() {
    if (!canBeClicked_) return;
    canBeClicked_ = false;
    // Every accepted tap restarts the countdown. On the opening tap it stays at its full value
    // until the move ends, because Update counts only while isOpen_ is true.
    timer_ = timeToClose;
    if (isOpen_) {
        Play(tap, false);
        PlayClip(tapSound);
        After(tap, [this] {
            Play(idleOpen, true);
            canBeClicked_ = true;
        });
        return;
    }
    // Emptying the track first leaves no idle entry for the opening move to blend from.
    if (engine::SkeletonAnimation* spine = skeleton.Get(); spine && spine->IsValid()) spine->GetAnimationState()->ClearTrack(0);
    Play(open, false);
    PlayClip(openSound);
    After(open, [this] {
        isOpen_ = true;
        if (lid) lid->SetActive(true);
        Play(idleOpen, true);
        canBeClicked_ = true;
    });
}

void ClownBoxInteractiveItem::Update() {
    if (!isOpen_) return;
    timer_ -= engine::Time::DeltaTime();
    if (timer_ >= 0.0f) return;
    // Locked and marked closed at once, so the closing starts a single time and taps are ignored
    // until the closed idle is back.
    canBeClicked_ = false;
    isOpen_ = false;
    if (lid) lid->SetActive(false);
    Play(close, false);
    PlayClip(closeSound);
    After(close, [this] {
        Play(idleClosed, true);
        canBeClicked_ = true;
    });
}

// --- the piñata -------------------------------------------------------------------------------------

void PinataInteractiveItem::OnClick() {
    if (!canBeClicked_) return;
    canBeClicked_ = false;  // it breaks once a party
    if (engine::Animator* a = animator.Get()) a->SetTrigger("Clicked");
    PlayClip(breakSound);
    StartCoroutine(DropCandy(candySpawnDelay, candyAmount));
}

engine::Routine PinataInteractiveItem::DropCandy(float delay, float amount) {
    co_await engine::WaitForSeconds(delay);
    // With a delay of 0.5, an interval of 0.2 and an amount of 3, candies fall at about 0.5, 0.7
    // and 0.9 s. The amount is a float, so 2.5 also gives three; zero or less gives none.
    for (int i = 0; static_cast<float>(i) < amount; ++i) {
        const Vector3 at = GetTransform().Position();
        engine::GameObject* object = engine::Prefabs::Has(candyTemplate) ? engine::Prefabs::Instantiate(candyTemplate, &GetTransform()) : nullptr;
        BirthdayCandy* candy = object ? object->GetComponent<BirthdayCandy>() : nullptr;
        if (candy == nullptr) {
            engine::Log::Error("PinataInteractiveItem: the template '" + candyTemplate + "' gives no candy");
            if (object) engine::GameObject::Destroy(object);
            co_return;
        }
        object->GetTransform().SetPosition({at.x, at.y, spawnZ});
        // The sideways push lies between -strength and strength, while the downward part is fixed
        // at -1 whatever the strength.
        candy->Fling({engine::Random::Range(-1.0f, 1.0f) * strength, -1.0f, 0.0f});
        if (!candySprites.empty()) {
            candy->SetSprite(candySprites[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(candySprites.size())))]);
        }
        spawnedCandy_.emplace_back(candy);
        co_await engine::WaitForSeconds(candySpawnInterval);
    }
}

void PinataInteractiveItem::OnDestroy() {
    for (const auto& candy : spawnedCandy_) {
        // A candy that is already gone leaves an empty Ref here and is passed over.
        if (candy) engine::GameObject::Destroy(&candy->GetGameObject());
    }
    spawnedCandy_.clear();
}
