/*
 * Blends a gradient's colour and alpha keys toward a target and passes the result to a material.
 * SetGradient fills the working arrays from the current gradient and starts a coroutine that steps
 * them each frame; LerpGradient takes one step on the same arrays and is refused while a
 * transition runs. Both reach the material through StepToward and Send. The arrays keep the key
 * counts of the last accepted target, and the gradient field takes that target when the transition
 * ends or disabling cuts it short.
 */
#include "game/framework/backgrounds/GradientComponentManager.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/render/Renderer.h"

namespace {

// The key of `keys` paired with index i: the same index, or the last key.
template <typename K>
const K& Paired(const std::vector<K>& keys, std::size_t i) {
    // The keys must not be empty, or size() - 1 wraps around to a huge index; callers check first.
    // With 2 keys, index 3 gives min(3, 1) = 1.
    return keys[std::min(i, keys.size() - 1)];
}

int IdOf(const char* name) { return engine::Material::PropertyToID(name); }

}  // namespace

void GradientComponentManager::SetGradient(const engine::Gradient& next, float transitionDuration, bool force) {
    // An unforced request during a transition is dropped, not queued.
    if (isTransitioning && !force) return;
    targetGradient = next;
    isTransitioning = true;
    const auto& colorKeys = gradient.ColorKeys();
    const auto& alphaKeys = gradient.AlphaKeys();
    const std::size_t nColors = next.ColorKeys().size();
    const std::size_t nAlphas = next.AlphaKeys().size();
    // One slot for each target key. Going from 2 keys to 4, slots 2 and 3 start as copies of key
    // 1; with no current keys the slots stay white at anchor 0.
    colors.assign(nColors, engine::Color::White());
    colorAnchors.assign(nColors, 0.0f);
    alphas.assign(nAlphas, 1.0f);
    alphaAnchors.assign(nAlphas, 0.0f);
    for (std::size_t i = 0; i < nColors && !colorKeys.empty(); ++i) {
        colors[i] = Paired(colorKeys, i).color;
        colorAnchors[i] = Paired(colorKeys, i).time;
    }
    for (std::size_t i = 0; i < nAlphas && !alphaKeys.empty(); ++i) {
        alphas[i] = Paired(alphaKeys, i).alpha;
        alphaAnchors[i] = Paired(alphaKeys, i).time;
    }
    // Two coroutines stepping the same arrays would disturb each other, so the earlier one is
    // stopped first.
    if (transition_.id != 0) StopCoroutine(transition_);
    transition_ = StartCoroutine(Transition(transitionDuration));
}

engine::Routine GradientComponentManager::Transition(float duration) {
    const double start = engine::Time::TimeSinceStart();
    while (true) {
        const double elapsed = engine::Time::TimeSinceStart() - start;
        if (elapsed > duration) {
            gradient = targetGradient;
            isTransitioning = false;
            // Drops the finished coroutine's handle so that the next SetGradient does not try to
            // stop it.
            transition_ = {};
            co_return;
        }
        // A zero duration gives a share of 1 in place of a division by zero, so that step lands on
        // the target.
        const float t = duration > 0.0f ? engine::Mathf::Clamp01(static_cast<float>(elapsed / duration)) : 1.0f;
        // Each step starts from the values the last one left, so shares build up: 0.25 and then
        // 0.5 covers 0.25 + 0.75 * 0.5 = 0.625 of the way.
        StepToward(targetGradient, t);
        co_await engine::NextFrame();
    }
}

void GradientComponentManager::LerpGradient(const engine::Gradient& required, float step) {
    if (isTransitioning) {
        engine::Log::Warning("Transition already in progress. Cannot perform lerping.");
        return;
    }
    // Written as a negated range test so that NaN, which fails both comparisons, is refused as
    // well.
    if (!(step > 0.0f && step < 1.0f)) {
        engine::Log::Warning("Step value must be between 0 and 1 exclusive.");
        return;
    }
    // The arrays get their slots in SetGradient, so before its first call there is nothing to
    // move.
    if (colors.empty() && alphas.empty()) {
        engine::Log::Warning("GradientComponentManager " + GetGameObject().Name() + ": no gradient set up yet; nothing to lerp");
        return;
    }
    StepToward(required, step);
}

// Moves each slot by a share of its remaining distance: an alpha of 0.2 heading for 1.0 with share
// 0.25 becomes 0.4. The slot count stays fixed, so surplus target keys are ignored and surplus
// slots head for the target's last key.
void GradientComponentManager::StepToward(const engine::Gradient& target, float share) {
    const auto& colorKeys = target.ColorKeys();
    const auto& alphaKeys = target.AlphaKeys();
    for (std::size_t i = 0; i < colors.size() && !colorKeys.empty(); ++i) {
        const engine::GradientColorKey& key = Paired(colorKeys, i);
        colors[i] = colors[i] + (key.color - colors[i]) * share;
        colorAnchors[i] += (key.time - colorAnchors[i]) * share;
    }
    for (std::size_t i = 0; i < alphas.size() && !alphaKeys.empty(); ++i) {
        const engine::GradientAlphaKey& key = Paired(alphaKeys, i);
        alphas[i] += (key.alpha - alphas[i]) * share;
        alphaAnchors[i] += (key.time - alphaAnchors[i]) * share;
    }
    Send();
}

engine::Color GradientComponentManager::DrawnColor(float time) const {
    // Before the first SetGradient there are no working colours, so the plain gradient answers.
    if (colors.empty()) return gradient.Evaluate(time);
    engine::Gradient drawn;
    std::vector<engine::GradientColorKey> colorKeys;
    // Stops at MAX_KEYS, so slots beyond the engine's limit do not affect the drawn colour.
    for (std::size_t i = 0; i < colors.size() && colorKeys.size() < engine::Gradient::MAX_KEYS; ++i) {
        colorKeys.push_back({colors[i], colorAnchors[i]});
    }
    std::vector<engine::GradientAlphaKey> alphaKeys;
    for (std::size_t i = 0; i < alphas.size() && alphaKeys.size() < engine::Gradient::MAX_KEYS; ++i) {
        alphaKeys.push_back({alphas[i], alphaAnchors[i]});
    }
    // Keeps the gradient opaque when there are no alpha slots.
    if (alphaKeys.empty()) alphaKeys.push_back({1.0f, 0.0f});
    drawn.SetKeys(std::move(colorKeys), std::move(alphaKeys));
    return drawn.Evaluate(time);
}

void GradientComponentManager::Send() {
    if (mat == nullptr) return;
    // Static, so the property IDs are looked up once, on the first call with a renderer, and
    // shared by all instances.
    static const int COLOR_COUNT = IdOf("_ColorCount");
    static const int ALPHA_COUNT = IdOf("_AlphaCount");
    static const int HORIZONTAL = IdOf("_Horizontal");
    static const int TOP = IdOf("_TopColor");
    static const int BOTTOM = IdOf("_BottomColor");
    const std::shared_ptr<engine::Material> material = mat->GetMaterial();
    if (!material) return;
    material->SetFloat(COLOR_COUNT, static_cast<float>(colors.size()));
    material->SetFloat(ALPHA_COUNT, static_cast<float>(alphas.size()));
    material->SetFloat(HORIZONTAL, horizontal ? 1.0f : 0.0f);
    // The ends are sampled from the blended slots, so the material follows the transition and not
    // the gradient field.
    material->SetColor(TOP, DrawnColor(0.0f));
    material->SetColor(BOTTOM, DrawnColor(1.0f));
}

void GradientComponentManager::OnDisable() {
    // A transition cut short by disabling lands on its target.
    if (isTransitioning) {
        gradient = targetGradient;
        // Left set, this flag would make later unforced SetGradient calls and LerpGradient return
        // early.
        isTransitioning = false;
    }
    transition_ = {};
}
