/*
 * Answers taps on room decorations with animation, sound, particles or a change of the sky. A
 * touch goes through OnTouch, which stores where it landed before calling OnClick; the timed
 * decorations set a timer there, and their Update counts it down and brings them back to rest. The
 * cool-down items have one timer for the whole item, while balloons and path tiles have one each
 * and can run side by side. The sky's blend and the slide into the room are tweens instead.
 */
#include "game/world/items/decorations/RoomDecorations.h"

#include <algorithm>
#include <cmath>

#include "engine/animator/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tweens.h"
#include "game/framework/backgrounds/GradientBackground.h"
#include "game/framework/input/WrenTouch.h"
#include "game/framework/sound/SoundController.h"
#include "sdk/core/WrenLogger.h"

using engine::Tweens;
using engine::Vector3;

namespace {

// Linear blend per channel, alpha included: 0.2 and 0.6 at v 0.5 give 0.4. v is not clamped here,
// so the caller keeps it within 0 to 1.
engine::Color Mix(const engine::Color& a, const engine::Color& b, float v) {
    return {a.r + (b.r - a.r) * v, a.g + (b.g - a.g) * v, a.b + (b.b - a.b) * v, a.a + (b.a - a.a) * v};
}

// A small squash so a tap shows even without an animator.
void Punch(engine::Transform& t) {
    // A scale read in the middle of a punch would be taken as the rest size, and quick taps would
    // make the item grow. The two yoyo loops go up to 1.12 times and back, ending where they
    // began.
    if (Tweens::IsTweening(t)) return;
    const Vector3 scale = t.LocalScale();
    Tweens::Scale(t, scale * 1.12f, 0.12f).SetLoops(2, engine::LoopType::Yoyo);
}

void PlayClip(const std::shared_ptr<engine::AudioClip>& clip) {
    if (!clip) return;
    if (SoundController* sounds = SoundController::Instance()) sounds->PlayAudioClip(clip);
}

}  // namespace

void ClickableInteractiveItemBase::OnTouch(const std::shared_ptr<WrenTouch>& touch) {
    // Without a touch the item's own position stands in, so that OnClick still finds a point in
    // LastTouch.
    lastTouch_ = touch ? touch->pos : GetTransform().Position();
    OnClick();
}

// --- cool-down decorations ---------------------------------------------------------------------

void AnimationPlayInteractiveItem::SetTrigger(const std::string& name) {
    if (engine::Animator* a = animator.Get()) a->SetTrigger(name);
}

void AnimationPlayInteractiveItem::OnClick() {
    if (!canBeClicked_) return;
    // Closed before anything else happens; Update opens it again through ResetClick once the timer
    // has run out.
    canBeClicked_ = false;
    SetTrigger("Clicked");
    timer_ = timeToAllowClickAgain;
    if (!animator) Punch(GetTransform());
}

void AnimationPlayInteractiveItem::ResetClick() {
    canBeClicked_ = true;
    SetTrigger("CanBeClicked");
}

void AnimationPlayInteractiveItem::Update() {
    if (canBeClicked_) return;
    timer_ -= engine::Time::DeltaTime();
    // ResetClick is virtual: this is the moment when the worm picks its next pose.
    if (timer_ <= 0.0f) ResetClick();
}

void LightSwitchInteractiveItem::Init() {
    if (!sky) sky = engine::FindObjectOfType<GradientBackground>();
}

void LightSwitchInteractiveItem::OnClick() {
    if (!canBeClicked_) return;
    // A switch without gradients has nothing to cycle: the tap is ignored.
    if (gradients.empty()) {
        if (!warned_) Wrenfield::Logging::WrenLogger::LogError("LightSwitchInteractiveItem: no gradients to cycle");
        warned_ = true;
        return;
    }
    // Called after the check for gradients, so an empty switch starts no cool-down and plays no
    // animation.
    AnimationPlayInteractiveItem::OnClick();
    const auto current = gradients[static_cast<std::size_t>(index_)];
    // Wraps round: with three gradients, index 2 goes to (2 + 1) % 3 = 0. The index moves on at
    // once, while the colours follow over animTime.
    index_ = (index_ + 1) % static_cast<int>(gradients.size());
    const auto next = gradients[static_cast<std::size_t>(index_)];
    engine::Ref<GradientBackground> target = sky;
    // The lambda holds its own copies of both gradients and of the sky reference, so it does not
    // depend on the list or on index_ while it runs.
    tween_ = Tweens::Value(0.0f, 1.0f, animTime, [target, current, next](const float& value) {
        const float v = std::clamp(value, 0.0f, 1.0f);
        if (target) target->UpdateGradient(Mix(current.first, next.first, v), Mix(current.second, next.second, v));
    });
    // The target ties the tween to this item, which is how OnDestroy finds it to kill it. The last
    // call sets the exact end colours, whatever value the final step had.
    tween_.SetTarget(this).SetEase(engine::Ease::Linear).OnComplete([target, next] {
        if (target) target->UpdateGradient(next.first, next.second);
    });
}

void LightSwitchInteractiveItem::OnDestroy() { Tweens::Kill(*this); }

void WormInteractiveItem::ResetClick() {
    // The upper bound is excluded, giving poses 0 to 2. The base ResetClick is not called because
    // its trigger has no number; the flag must therefore be set here too.
    lastPose_ = engine::Random::Range(0, 3);
    engine::Log::Info("worm pose " + std::to_string(lastPose_));
    SetTrigger("CanBeClicked" + std::to_string(lastPose_));
    canBeClicked_ = true;
}

void CeilingDecorationInteractiveItem::Spawn(const Vector3& spawnOffset, const Vector3& target, const Vector3& anchor) {
    engine::Transform& t = GetTransform();
    // The item waits at its starting point during the random delay. With a delay of 0.5 to 1.5
    // seconds and a move of 1 second, Init comes 1.5 to 2.5 seconds after Spawn.
    t.SetPosition(anchor + spawnOffset);
    engine::Ref<CeilingDecorationInteractiveItem> self = this;
    Tweens::Move(t, anchor + target, 1.0f)
        .SetEase(engine::Ease::InOutQuad)
        .SetDelay(engine::Random::Range(MIN_DELAY, MAX_DELAY))
        .OnComplete([self] {
            if (self) self->Init();
        });
}

void CeilingDecorationInteractiveItem::Despawn() { engine::GameObject::Destroy(&GetGameObject()); }

// --- balloons -----------------------------------------------------------------------------------

void BaloonPopInteractiveItem::Init() {
    shapeModules_.clear();
    for (const auto& system : particles) shapeModules_.push_back(system ? system->Shape().position : Vector3{});
}

void BaloonPopInteractiveItem::Burst(const Vector3& at) {
    for (const auto& system : particles) {
        if (!system) continue;
        // The emitter's shape is set relative to this item: a balloon at x 3 on an item at x 1
        // gives 2, plus the offset.
        system->Shape().position = particleEmitOffset + (at - GetTransform().Position());
        system->Emit(particleAmount);
    }
}

void BaloonPopInteractiveItem::OnClick() {
    // Indices of the balloons that can still pop. The draw picks a place in this list, not in
    // baloons: if balloon 0 is popped and 1 and 2 are whole, a draw of 0 pops balloon 1.
    std::vector<std::size_t> whole;
    for (std::size_t i = 0; i < baloons.size(); ++i) {
        if (!baloons[i].popped && baloons[i].baloon) whole.push_back(i);
    }
    if (whole.empty()) return;
    // drawIndex, when set, replaces the random draw. Its result is used as an index directly, so
    // it must be at least 0 and below its second argument.
    const int pick = drawIndex ? drawIndex(0, static_cast<int>(whole.size())) : engine::Random::Range(0, static_cast<int>(whole.size()));
    BaloonObject& balloon = baloons[whole[static_cast<std::size_t>(pick)]];
    balloon.popped = true;
    balloon.timer = timeToUnpop;
    Burst(balloon.baloon->GetTransform().Position());
    balloon.baloon->SetActive(false);
    if (SoundController* sounds = SoundController::Instance()) sounds->PlayBirthdaySound(BirthdaySounds::BalloonPop);
}

void BaloonPopInteractiveItem::Update() {
    for (BaloonObject& balloon : baloons) {
        if (!balloon.popped || !balloon.baloon) continue;
        balloon.timer -= engine::Time::DeltaTime();
        if (balloon.timer > 0.0f) continue;
        balloon.baloon->SetActive(true);
        // Clearing the flag makes the balloon a candidate for OnClick again.
        balloon.popped = false;
        Burst(balloon.baloon->GetTransform().Position());
    }
}

// --- the musical path ----------------------------------------------------------------------------

void MusicalPathInteractiveItem::Init() {
    if (particles) shapeModule_ = particles->Shape().position;
}

int MusicalPathInteractiveItem::NearestTile(const Vector3& at) const {
    int best = -1;
    float bestDistance = 0.0f;
    for (std::size_t i = 0; i < pathTiles.size(); ++i) {
        const engine::SpriteRenderer* tile = pathTiles[i].tileRenderer.Get();
        if (tile == nullptr) continue;
        const Vector3 p = tile->GetTransform().Position();
        // The squared distance is enough for comparing, and z is left out so that a tile's depth
        // does not matter.
        const float d = (p.x - at.x) * (p.x - at.x) + (p.y - at.y) * (p.y - at.y);
        if (best < 0 || d < bestDistance) {
            best = static_cast<int>(i);
            bestDistance = d;
        }
    }
    return best;
}

void MusicalPathInteractiveItem::OnClick() {
    const int index = NearestTile(LastTouch());
    // NearestTile skips tiles without a renderer, so past this check tileRenderer can be used
    // directly.
    if (index < 0) return;
    PathTile& tile = pathTiles[static_cast<std::size_t>(index)];
    PlayClip(tile.clip);
    if (engine::ParticleSystem* system = particles.Get()) {
        system->Shape().position = particleEmitOffset + (tile.tileRenderer->GetTransform().Position() - system->GetTransform().Position());
        system->Emit(particleAmount);
    }
    // Starts the fade; a second tap on a tile that is still lit starts it again from full.
    tile.timer = fadeOutTime;
}

void MusicalPathInteractiveItem::Update() {
    for (PathTile& tile : pathTiles) {
        if (tile.timer <= 0.0f || !tile.tileRenderer) continue;
        // Stopping at exactly 0 makes the last step write alpha 0, after which the check above
        // leaves the tile alone. With a fade of 2 seconds and 0.5 left, alpha is 0.25.
        tile.timer = std::max(0.0f, tile.timer - engine::Time::DeltaTime());
        tile.tileRenderer->SetColor({1.0f, 1.0f, 1.0f, fadeOutTime > 0.0f ? tile.timer / fadeOutTime : 0.0f});
    }
}
