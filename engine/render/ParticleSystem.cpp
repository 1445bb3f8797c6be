/*
 * Runs a particle emitter from birth to drawing. Update scales the frame time and hands it to
 * Step, which ages and moves the live particles, then advances the cycle clock and lets EmitDue
 * spawn what the rate and bursts owe; Collect later turns each particle into a draw item. Emission
 * and particle life are separate: a stopped or finished system emits nothing by itself, but its
 * particles live on. The stop action waits until both have ended.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"

namespace engine {

namespace {

constexpr float GRAVITY = 9.81f;
// Frame times add up with rounding errors; a particle or an emission this close to due is due.
constexpr float TIME_EPSILON = 1e-5f;

// Repeated subtraction can leave a tiny remainder instead of zero, which would otherwise keep a
// particle alive for one more frame.
bool Dead(const Particle& p) { return p.remainingLifetime <= TIME_EPSILON; }

}  // namespace

// Multiplying by an odd constant maps different counts to different 64-bit values, so systems
// created one after another get distinct, widely spread seeds. Counting starts at 1, so the first
// seed is not zero.
std::int64_t ParticleSystem::NextSeed() {
    static std::uint64_t created = 0;
    return static_cast<std::int64_t>(++created * 0x9E3779B97F4A7C15ull);
}

template <typename Fn>
void ParticleSystem::ForTree(bool withChildren, Fn fn) {
    if (!withChildren) {
        fn(*this);
        return;
    }
    for (ParticleSystem* system : GetGameObject().GetComponentsInChildren<ParticleSystem>(true)) fn(*system);
}

void ParticleSystem::Awake() {
    // Only this system is started, whatever its children hold; each system decides by its own
    // playOnAwake.
    if (main_.playOnAwake) Play(false);
}

// A paused system resumes where it was, and one still in its cycle is left alone. Otherwise the
// clock, the emission carry and the delay start afresh, even if a finished run still has particles
// alive; those are kept.
void ParticleSystem::Play(bool withChildren) {
    ForTree(withChildren, [](ParticleSystem& s) {
        if (s.paused_) {
            s.paused_ = false;
            return;
        }
        if (s.playing_ && !s.finished_) return;
        s.playing_ = true;
        s.stopPending_ = true;
        s.finished_ = false;
        s.time_ = 0.0f;
        s.emitCarry_ = 0.0f;
        s.delayLeft_ = std::max(s.main_.startDelay, 0.0f);
        // Bursts at time 0 fire at once, as the system starts.
        if (s.delayLeft_ <= 0.0f) s.EmitDue(-1.0f, 0.0f);
    });
}

// With StopEmitting the live particles go on ageing in Step. stopPending_ is left set, so the stop
// action still follows once the last of them is gone.
void ParticleSystem::Stop(bool withChildren, ParticleStopBehavior behavior) {
    ForTree(withChildren, [behavior](ParticleSystem& s) {
        s.playing_ = false;
        s.paused_ = false;
        s.finished_ = false;
        s.time_ = 0.0f;
        if (behavior == ParticleStopBehavior::StopEmittingAndClear) s.particles_.clear();
    });
}

void ParticleSystem::Pause(bool withChildren) {
    ForTree(withChildren, [](ParticleSystem& s) {
        if (s.playing_) s.paused_ = true;
    });
}

void ParticleSystem::Clear(bool withChildren) {
    ForTree(withChildren, [](ParticleSystem& s) { s.particles_.clear(); });
}

void ParticleSystem::Emit(int count) {
    for (int i = 0; i < count; ++i) Spawn();
}

void ParticleSystem::Spawn() {
    // The cap is tested before any random number is drawn, so a full system does not advance its
    // random stream. A negative cap counts as zero.
    if (static_cast<int>(particles_.size()) >= std::max(main_.maxParticles, 0)) return;
    Vector3 offset;
    // Upwards is the direction for edges, boxes and a disabled shape, unless randomDirection
    // replaces it.
    Vector3 direction{0.0f, 1.0f, 0.0f};
    if (shape_.enabled) {
        switch (shape_.shape) {
            case ParticleEmitterShape::Point: {
                const Vector2 d = rng_.InsideUnitCircle();
                direction = d.Magnitude() > 1e-6f ? Vector3(d.Normalized()) : Vector3{0.0f, 1.0f, 0.0f};
                break;
            }
            case ParticleEmitterShape::Circle: {
                const Vector2 p = rng_.InsideUnitCircle() * shape_.radius;
                offset = Vector3(p);
                const float angle = rng_.Range(0.0f, 6.2831853f);
                // Particles fly outwards from the centre. A point on the centre itself, as with
                // radius 0, has no outward direction, so the random angle supplies one.
                direction = p.Magnitude() > 1e-6f ? Vector3(p.Normalized()) : Vector3{std::cos(angle), std::sin(angle), 0.0f};
                break;
            }
            case ParticleEmitterShape::Edge:
                offset = {rng_.Range(-shape_.radius, shape_.radius), 0.0f, 0.0f};
                break;
            case ParticleEmitterShape::Box:
                offset = {rng_.Range(-0.5f, 0.5f) * shape_.scale.x, rng_.Range(-0.5f, 0.5f) * shape_.scale.y, 0.0f};
                break;
        }
        offset = offset + shape_.position;
        if (shape_.randomDirection) {
            const Vector2 d = rng_.InsideUnitCircle();
            if (d.Magnitude() > 1e-6f) direction = Vector3(d.Normalized());
        }
    }
    Particle p;
    p.position = offset;
    p.velocity = direction * main_.startSpeed.Pick(rng_);
    if (main_.simulationSpace == ParticleSimulationSpace::World) {
        const Transform& t = GetTransform();
        p.position = t.TransformPoint(offset);
        // The velocity is only rotated, so the object's scale does not change the speed. Position
        // and velocity are fixed in world space at birth, and later moves of the object do not
        // drag the particle along.
        p.velocity = t.Rotation() * p.velocity;
    }
    p.startLifetime = std::max(main_.startLifetime.Pick(rng_), 0.0f);
    p.remainingLifetime = p.startLifetime;
    p.startSize = main_.startSize.Pick(rng_);
    p.startColor = main_.startColor.Pick(rng_);
    p.rotation = main_.startRotation.Pick(rng_);
    p.angularVelocity = main_.angularVelocity.Pick(rng_);
    // A particle picked with zero or negative lifetime is dropped here rather than stored.
    if (p.startLifetime > 0.0f) particles_.push_back(p);
}

// Emits what the rate and the bursts owe for cycle time (from, to].
void ParticleSystem::EmitDue(float from, float to) {
    if (!emission_.enabled) return;
    for (const ParticleBurst& burst : emission_.bursts) {
        for (int c = 0; c < std::max(burst.cycles, 1); ++c) {
            const float at = burst.time + c * burst.interval;
            // The interval is open at from and closed at to, so adjoining steps never fire a burst
            // twice. A burst at 0.2 with 3 cycles and interval 0.5 is due at 0.2, 0.7 and 1.2; a
            // step from 0.6 to 0.8 fires the second. A start of -1 is what lets time 0 itself
            // count.
            if (at > from && at <= to && (burst.probability >= 1.0f || rng_.Value() < burst.probability)) Emit(burst.count);
        }
    }
    // Calls that end at time 0 exist for the bursts alone; no time has passed for the rate.
    if (to <= 0.0f) return;
    emitCarry_ += emission_.rateOverTime.Pick(rng_) * (to - std::max(from, 0.0f));
    const int whole = static_cast<int>(std::floor(emitCarry_ + TIME_EPSILON));
    // At rate 20 a step of 0.0625 s owes 1.25 particles: one is emitted and 0.25 carried over. The
    // epsilon can round a carry just under 1 up to a whole particle, and the clamp then stops the
    // remainder from going negative.
    emitCarry_ = std::max(emitCarry_ - static_cast<float>(whole), 0.0f);
    Emit(whole);
}

void ParticleSystem::Step(float dt) {
    if (dt <= 0.0f) return;
    // Particles first, so that those born this step start where they were born.
    const Vector3 gravity{0.0f, -GRAVITY * main_.gravityModifier, 0.0f};
    for (Particle& p : particles_) {
        p.remainingLifetime -= dt;
        p.velocity = p.velocity + gravity * dt;
        // Position uses the velocity already updated by gravity in this step; swapping the two
        // lines would change the trajectories.
        p.position = p.position + p.velocity * dt;
        p.rotation += p.angularVelocity * dt;
    }
    std::erase_if(particles_, Dead);

    // This test comes after the particle loop so that a stopped or finished system still lets its
    // particles run out.
    if (!playing_ || paused_ || finished_) return;
    if (delayLeft_ > 0.0f) {
        delayLeft_ -= dt;
        if (delayLeft_ > 0.0f) return;
        // Time left over after the delay goes into the first cycle: a delay of 0.1 and a step of
        // 0.25 leave 0.15.
        dt = -delayLeft_;
        delayLeft_ = 0.0f;
        EmitDue(-1.0f, 0.0f);
    }
    // The lower limit also guarantees that the loop below makes progress when duration is zero or
    // negative.
    const float duration = std::max(main_.duration, 0.05f);
    float from = time_;
    float to = time_ + dt;
    // One step may cross several cycle ends. With duration 1, time 0.9 and a step of 0.25, it
    // emits for (0.9, 1], fires the new cycle's bursts at 0, then emits for (0, 0.15].
    while (to > duration) {
        EmitDue(from, duration);
        if (!main_.loop) {
            time_ = duration;
            // playing_ stays true for now; Update clears it when the last particle has died.
            finished_ = true;
            return;
        }
        to -= duration;
        from = -1.0f;  // a new cycle: its bursts at 0 are due
        EmitDue(from, 0.0f);
        from = 0.0f;
    }
    EmitDue(from, to);
    time_ = to;
}

// Stop handling is not part of Step, so a system that runs out here gets its stop action in the
// next Update.
void ParticleSystem::Simulate(float seconds) { Step(seconds * main_.simulationSpeed); }

void ParticleSystem::Update() {
    const float dt = main_.useUnscaledTime ? engine::Time::UnscaledDeltaTime() : engine::Time::DeltaTime();
    Step(dt * main_.simulationSpeed);
    // A finished, non-looping system stops once its last particle is gone.
    if (finished_ && particles_.empty()) {
        playing_ = false;
        finished_ = false;
    }
    if (stopPending_ && IsStopped()) {
        // Cleared before the action runs, so a callback that calls Play can arm it again for the
        // new run.
        stopPending_ = false;
        switch (main_.stopAction) {
            case ParticleStopAction::None:
                break;
            case ParticleStopAction::Disable:
                GetGameObject().SetActive(false);
                break;
            case ParticleStopAction::Destroy:
                Object::Destroy(&GetGameObject());
                break;
            case ParticleStopAction::Callback:
                stopped_.Invoke();
                break;
        }
    }
}

int ParticleSystem::GetParticles(std::vector<Particle>& out) const {
    out = particles_;
    return static_cast<int>(out.size());
}

void ParticleSystem::SetParticles(const std::vector<Particle>& particles, int count) {
    // A count beyond the list's size is cut to that size. maxParticles is not applied here; Spawn
    // simply adds nothing until the number falls below it.
    const std::size_t n = count < 0 ? particles.size() : std::min(particles.size(), static_cast<std::size_t>(count));
    particles_.assign(particles.begin(), particles.begin() + static_cast<std::ptrdiff_t>(n));
    std::erase_if(particles_, Dead);
}

Bounds ParticleSystem::GetBounds() const {
    const bool local = main_.simulationSpace == ParticleSimulationSpace::Local;
    const Matrix4x4& m = GetTransform().LocalToWorldMatrix();
    if (particles_.empty()) return Bounds(GetTransform().Position(), Vector3::Zero());
    Bounds bounds(local ? m.MultiplyPoint3x4(particles_[0].position) : particles_[0].position, Vector3::Zero());
    float largest = 0.0f;
    for (const Particle& p : particles_) {
        bounds.Encapsulate(local ? m.MultiplyPoint3x4(p.position) : p.position);
        largest = std::max(largest, std::fabs(p.startSize) * std::max(look_.size.x, look_.size.y));
    }
    const float scale = local ? std::max(std::fabs(GetTransform().LossyScale().x), std::fabs(GetTransform().LossyScale().y)) : 1.0f;
    // Size changes linearly with age, so its greatest scale is at one of the two ends.
    bounds.Expand(largest * scale * std::max(sizeOverLifetime_.startScale, sizeOverLifetime_.endScale));
    return bounds;
}

void ParticleSystem::Collect(RenderQueue& queue) {
    const DrawItem base = BaseItem();
    const bool local = main_.simulationSpace == ParticleSimulationSpace::Local;
    for (const Particle& p : particles_) {
        // SetParticles can bring in a particle with more time left than its start lifetime, which
        // gives a negative age; the clamp treats it as newborn.
        const float age = std::clamp(p.NormalizedAge(), 0.0f, 1.0f);
        float size = p.startSize;
        if (sizeOverLifetime_.enabled) {
            // From scale 1 to 0, a particle at age 0.25 is drawn at 0.75 of its start size.
            size *= sizeOverLifetime_.startScale + (sizeOverLifetime_.endScale - sizeOverLifetime_.startScale) * age;
        }
        Color color = look_.color * p.startColor;
        if (colorOverLifetime_.enabled) color = color * colorOverLifetime_.color.Evaluate(age);
        DrawItem item = base;
        item.kind = DrawKind::Shape;
        item.shape = look_.shape;
        item.size = look_.size * size;
        item.pivot = {0.5f, 0.5f};
        item.cornerRadius = look_.cornerRadius * size;
        item.color = color;
        item.outlineColor = look_.outlineColor * p.startColor;
        item.outlineWidth = look_.outlineWidth * size;
        item.drawing = look_.drawing;
        const Matrix4x4 place = Matrix4x4::TRS(p.position, Quaternion::Euler(0.0f, 0.0f, p.rotation), Vector3::One());
        // World particles were already transformed at birth, so applying the object's matrix again
        // would displace them twice. The particle's own matrix has scale one because its size is
        // carried in item.size.
        item.matrix = local ? base.matrix * place : place;
        ApplyMaterial(item);
        // Tested after ApplyMaterial, so the alphas compared are those the item would be queued
        // with. An item with an invisible fill is still queued if its outline shows.
        if (item.color.a > 0.0f || item.outlineColor.a > 0.0f) queue.Add(std::move(item));
    }
}

}  // namespace engine
