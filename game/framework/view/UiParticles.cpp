/*
 * Throws small UI images and moves them by hand each frame, recycling their objects. Play and the
 * rate in Update both go through Emit, which takes an object from `pool` or makes one; Update
 * returns it there when its lifetime is over, and Clear returns them all. A particle's object is
 * therefore in `live` or in `pool`, never both, and is inactive while pooled.
 */
#include "game/framework/view/UiParticles.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Canvas.h"

namespace ui = engine::ui;

void UiParticles::Awake() { rng.InitState(seed); }

// Reseeding makes each Play repeat the same draws. Particles still out are kept, and a burst is
// thrown even when the rate is 0, though IsPlaying is then false.
void UiParticles::Play() {
    rng.InitState(seed);
    playing = rate > 0.0f;
    elapsed = 0.0f;
    owed = 0.0f;
    for (int i = 0; i < burstCount; ++i) Emit();
}

void UiParticles::Stop() { playing = false; }

// Leaves `playing` alone, so a running rate goes on throwing afterwards.
void UiParticles::Clear() {
    for (Particle& p : live) {
        p.go->SetActive(false);
        pool.push_back(p.go);
    }
    live.clear();
}

void UiParticles::Emit() {
    engine::GameObject* go = nullptr;
    if (!pool.empty()) {
        go = pool.back();
        pool.pop_back();
        go->SetActive(true);
    } else {
        // Size, look and raycast setting are given once, at creation; a reused object keeps them
        // even if `look` has changed since. Raycasts are off so that particles don't take taps
        // meant for the interface.
        go = ui::CreateUiObject("Particle", &GetTransform());
        ui::RectOf(*go).SetSizeDelta(look.size);
        auto* image = go->AddComponent<ui::Image>();
        image->SetLook(look);
        image->SetRaycastTarget(false);
    }
    // Half the spread falls on either side: direction 90 with spread 60 gives 60 to 120 degrees.
    // The order of the draws from here on is part of what a seed repeats.
    const float radians = (directionDegrees + rng.Range(-0.5f, 0.5f) * spreadDegrees) * 3.14159265f / 180.0f;
    const float speed = rng.Range(speedMin, speedMax);
    Particle p;
    p.go = go;
    p.position = {rng.Range(-0.5f, 0.5f) * emitArea.x, rng.Range(-0.5f, 0.5f) * emitArea.y};
    p.velocity = {std::cos(radians) * speed, std::sin(radians) * speed};
    // Placed at once, or a reused object would show its last position, size and faded colour.
    Place(p);
    live.push_back(p);
}

void UiParticles::Place(Particle& p) {
    // Emit calls this before any age check, so a lifetime of 0 must be caught here to avoid 0 / 0.
    const float t = lifetime > 0.0f ? std::clamp(p.age / lifetime, 0.0f, 1.0f) : 1.0f;
    const float size = sizeStart + (sizeEnd - sizeStart) * t;
    ui::RectTransform& rect = ui::RectOf(*p.go);
    rect.SetAnchoredPosition(p.position);
    p.go->GetTransform().SetLocalScale({size, size, 1.0f});
    if (auto* image = p.go->GetComponent<ui::Image>()) {
        // The square keeps particles visible longer: at half life the alpha is still 0.75. The
        // colour is rewritten as white each time.
        image->SetColor({1.0f, 1.0f, 1.0f, 1.0f - t * t});
    }
}

void UiParticles::Update() {
    const float dt = engine::Time::DeltaTime();
    if (playing) {
        elapsed += dt;
        owed += rate * dt;
        // Fractions wait for the next frame: rate 14 over 0.1 s owes 1.4, so one is thrown and 0.4
        // stays.
        while (owed >= 1.0f) {
            Emit();
            owed -= 1.0f;
        }
        if (duration > 0.0f && elapsed >= duration) playing = false;
    }
    for (std::size_t i = 0; i < live.size();) {
        Particle& p = live[i];
        p.age += dt;
        if (p.age >= lifetime) {
            p.go->SetActive(false);
            pool.push_back(p.go);
            // The last particle fills the gap, which is cheap but doesn't keep the order; i stays
            // so that the moved one is updated too.
            live[i] = live.back();
            live.pop_back();
            continue;
        }
        p.velocity.y += gravity * dt;
        p.position = p.position + p.velocity * dt;
        Place(p);
        ++i;
    }
}
