/*
 * Blends fruits into coloured juice, pours it into a cup, lets the equipped creature drink and
 * then sends it away. The visit is a chain of delayed steps: each plays its animations and
 * schedules the next through Later, from StartBlending through the pour and the drink to
 * BeginRemove. A jar that still holds juice skips the fruits and starts at the pour. isWorking_
 * marks a running chain and blocks a second blend. fillAmount picks the clips and drops one level
 * per drink; it is kept in the player data with the colour, and Init reads both back.
 */
#include "game/toys/kitchen/ToySmoothieMaker.h"

#include <algorithm>
#include <random>
#include <set>
#include <utility>

#include "engine/core/Random.h"
#include "engine/render/ParticleSystem.h"
#include "engine/skeleton/AnimationState.h"
#include "engine/skeleton/SkeletonComponent.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tweens.h"
#include "game/framework/sound/SoundController.h"
#include "game/toys/base/ToySkeleton.h"
#include "game/world/creatures/AnimalBehaviour.h"

using engine::Tweens;

namespace {

// Null for a missing creature as well as for one without data, so a non-null result also tells the
// caller that the creature exists.
const AnimalAnimationsData* AnimationsOf(AnimalBehaviour* creature) {
    return creature ? creature->animationsData.get() : nullptr;
}

void PlaySecondRoomSound(SecondRoomToysSounds sound, float x, float delay = 0.0f) {
    if (SoundController* sounds = SoundController::Instance()) {
        sounds->PlaySecondRoomToySound(sound, {.isSpatial = true, .positionX = x, .delay = delay});
    }
}

}  // namespace

// --- fruit and button -----------------------------------------------------------------------

void SmoothieMakerFruit::Show(float delay, float alpha) {
    DraggableToyPart::Show(delay, alpha);
    // ShowIngredients calls Show on the whole row in one loop, so the random offset of up to a
    // quarter second keeps the appear sounds from starting together.
    PlaySecondRoomSound(SecondRoomToysSounds::SmoothieMakerFruitAppear, GetTransform().Position().x,
                        engine::Random::Range(0.0f, 0.25f));
}

void SmoothieMakerFruit::PlayPartPlacementSound() {
    PlaySecondRoomSound(SecondRoomToysSounds::SmoothieMakerFruitPlaced, GetTransform().Position().x);
}

// The click and its sound answer every touch while the maker exists, even when StartBlending then
// refuses because a blend is running or no creature is equipped.
void SmoothieMakerButton::OnTouch(const std::shared_ptr<WrenTouch>& touch) {
    Touchable::OnTouch(touch);
    ToySmoothieMaker* maker = smoothieMaker.Get();
    if (maker == nullptr) return;
    PlaySecondRoomSound(SecondRoomToysSounds::SmoothieMakerButton, GetTransform().Position().x);
    maker->PlayButtonClick();
    maker->StartBlending();
}

// --- colour ---------------------------------------------------------------------------------

engine::Color ToySmoothieMaker::MixColor(const std::vector<SmoothieFruitColorData>& fruits,
                                         const std::vector<SmoothieColorMix>& mixes) {
    // The result depends on how many different colour names are in the jar, not on how many
    // fruits: two fruits of one name and one of another count as two names and are looked up as a
    // pair. An empty list falls through to the default case and gives black, as do four or more
    // names.
    if (fruits.size() == 1) return fruits.front().colorValue;
    std::vector<SmoothieFruitColor> names;
    for (const SmoothieFruitColorData& fruit : fruits) {
        if (std::find(names.begin(), names.end(), fruit.colorName) == names.end()) names.push_back(fruit.colorName);
    }
    auto pick = [](const SmoothieColorMix& mix) {
        if (mix.results.empty()) return engine::Color::Black();
        // The index stays within the list only because the integer Range leaves out its upper
        // bound; the same holds for the other random picks from lists here.
        return mix.results[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(mix.results.size())))]
            .colorValue;
    };
    switch (names.size()) {
        case 1: return fruits.front().colorValue;
        case 2:
            for (const SmoothieColorMix& mix : mixes) {
                // A pair matches in either order, so the table needs one entry per pair. The first
                // matching entry wins, and a pair without an entry gives black.
                if ((mix.primary == names[0] && mix.secondary == names[1]) ||
                    (mix.primary == names[1] && mix.secondary == names[0])) {
                    return pick(mix);
                }
            }
            return engine::Color::Black();
        case 3:
            if (mixes.empty()) return engine::Color::Black();
            // With three names the names themselves no longer matter: one entry is drawn from the
            // whole table, then one of its results.
            return pick(mixes[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(mixes.size())))]);
        default: return engine::Color::Black();
    }
}

void ToySmoothieMaker::SetColor() {
    std::vector<SmoothieFruitColorData> inBlender;
    for (SmoothieMakerFruit* fruit : ingredients) {
        if (fruit && fruit->InTargetArea()) inBlender.push_back(fruit->fruitColor);
    }
    const engine::Color color = MixColor(inBlender, colorMixes);
    // Stored so that Init can tint the juice left in the jar with the same colour.
    PlayerDataManager::Instance().SetSmoothieMakerColor(color);
    SetRendererColor(color, tintableRenderers);
    SetParticleColor(color);
}

void ToySmoothieMaker::SetParticleColor(const engine::Color& color) {
    if (juiceParticles) juiceParticles->Main().startColor = color;
}

void ToySmoothieMaker::SetRendererColor(const engine::Color& color, const std::vector<engine::SpriteRenderer*>& renderers) {
    for (engine::SpriteRenderer* renderer : renderers) {
        if (renderer) renderer->SetColor(color);
    }
}

// --- set-up and fill ------------------------------------------------------------------------

void ToySmoothieMaker::Init() {
    if (bubbleParticles && !bubbleMaterials.empty()) {
        bubbleParticles->ParticleLook() =
            bubbleMaterials[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(bubbleMaterials.size())))];
    }
    ToyBase::Init();
    Play(CUP_TRACK, cupEmpty, true);
    // Level and colour must be loaded before SetInitialFill, which chooses the blender clip, the
    // bubbles and the juice height from fillAmount.
    fillAmount = PlayerDataManager::Instance().SmoothieMakerFillAmount();
    const engine::Color color = PlayerDataManager::Instance().SmoothieMakerColor();
    SetRendererColor(color, tintableRenderers);
    SetParticleColor(color);
    SetInitialFill();
    SetRendererColor(ADDITIONAL_TINT, aditionalRenderers);
    for (SmoothieMakerFruit* fruit : ingredients) {
        if (fruit) fruit->draggingZPos = fruit->GetTransform().Position().z + dragDepthOffset;
    }
}

void ToySmoothieMaker::ShowJuiceLevel(SmoothieMakerFill level) {
    if (juice == nullptr) return;
    // The share comes from the enumerators' numeric values, so their spacing sets the visible
    // heights. Full gives 1, the unscaled height.
    const float share = static_cast<float>(level) / static_cast<float>(SmoothieMakerFill::Full);
    engine::Vector3 scale = juice->LocalScale();
    scale.y = share;
    juice->SetLocalScale(scale);
}

void ToySmoothieMaker::SetInitialFill() {
    // A jar that has poured shows the end of its last pour.
    auto nearTheEnd = [](const std::shared_ptr<engine::TrackEntry>& entry) {
        // Starts the clip at nine tenths of its length: a 2 s pour begins at 1.8 s, so only its
        // last 0.2 s is seen.
        if (entry) entry->SetTrackTime(entry->Duration() * 0.9f);
    };
    switch (fillAmount) {
        case SmoothieMakerFill::Empty:
            bubbleRate = 0.0f;
            if (bubbleParticles) bubbleParticles->Stop();
            Play(BLENDER_TRACK, makerEmpty, true);
            break;
        case SmoothieMakerFill::Small:
            PlayBubbleParticles(BUBBLE_INTENSITY_LOW);
            // The clip is the one PourJuice plays one level higher: pouring from Medium uses
            // makerUsing02 and leaves the jar at Small. Medium follows the same rule with
            // makerUsing01, the pour from Full. Keep the two switches in step.
            nearTheEnd(Play(BLENDER_TRACK, makerUsing02, false));
            break;
        case SmoothieMakerFill::Medium:
            PlayBubbleParticles(BUBBLE_INTENSITY_MED);
            nearTheEnd(Play(BLENDER_TRACK, makerUsing01, false));
            break;
        case SmoothieMakerFill::Full:
            PlayBubbleParticles(BUBBLE_INTENSITY_HIGH);
            Play(BLENDER_TRACK, makerFull, true);
            break;
    }
    ShowJuiceLevel(fillAmount);
}

void ToySmoothieMaker::PlayBubbleParticles(float emissionRate) {
    bubbleRate = emissionRate;
    if (bubbleParticles == nullptr) return;
    bubbleParticles->Emission().rateOverTime = emissionRate;
    // A system that already runs only gets the new rate; it is not started again, so a change of
    // level does not interrupt the bubbles.
    if (!bubbleParticles->IsPlaying()) bubbleParticles->Play();
}

std::shared_ptr<engine::TrackEntry> ToySmoothieMaker::Play(int track, const AnimationReference& animation, bool loop, bool add,
                                                           float delay) {
    return ToySkeleton::Play(skeletonAnimation, track, animation, loop, add, delay);
}

float ToySmoothieMaker::Length(const AnimationReference& animation, float fallback) const {
    return ToySkeleton::Length(skeletonAnimation, animation, fallback);
}

void ToySmoothieMaker::PlayButtonClick() {
    Play(BUTTON_TRACK, buttonClick, false);
    Play(BUTTON_TRACK, buttonRelease, false, true, 0.2f);
}

// Takes one serving: a full jar goes to Medium, Small and Empty over three drinks, and Empty stays
// Empty. The bubbles stop only on the step to Empty; for the other levels PourJuice has already
// set the rate.
void ToySmoothieMaker::ReduceFillAmount() {
    switch (fillAmount) {
        case SmoothieMakerFill::Full: fillAmount = SmoothieMakerFill::Medium; break;
        case SmoothieMakerFill::Medium: fillAmount = SmoothieMakerFill::Small; break;
        case SmoothieMakerFill::Small:
            fillAmount = SmoothieMakerFill::Empty;
            bubbleRate = 0.0f;
            if (bubbleParticles) bubbleParticles->Stop();
            break;
        case SmoothieMakerFill::Empty: break;
    }
    PlayerDataManager::Instance().SetSmoothieMakerFillAmount(fillAmount);
    ShowJuiceLevel(fillAmount);
}

// --- timed steps ----------------------------------------------------------------------------

engine::Routine ToySmoothieMaker::After(float seconds, std::function<void()> step) {
    // The step is a by-value parameter, so the coroutine keeps its own copy of it for the whole
    // wait.
    co_await engine::WaitForSeconds(seconds);
    step();
}

void ToySmoothieMaker::Later(float seconds, std::function<void()> step) {
    pending_.push_back(StartCoroutine(After(seconds, std::move(step))));
}

// Since each step schedules the next one itself, stopping the pending waits ends the whole chain.
void ToySmoothieMaker::CancelLater() {
    for (const engine::RoutineHandle& handle : pending_) StopCoroutine(handle);
    pending_.clear();
}

// --- a visit --------------------------------------------------------------------------------

void ToySmoothieMaker::BeginEquip(AnimalBehaviour* creature, bool /*instant*/) {
    equipedTimer = 0.0f;
    ToyBase::BeginEquip(creature, false);
}

void ToySmoothieMaker::EndEquip() {
    ToyBase::EndEquip();
    if (AnimalBehaviour* creature = animal.Get(); creature && creature->animController) {
        // Both tracks go back to normal speed before the drinking animations are played on the
        // creature.
        creature->animController->GetTrackByIndex(static_cast<int>(AnimationTrack::Emotion)).setTimeScale(1.0f);
        creature->animController->GetTrackByIndex(static_cast<int>(AnimationTrack::Movement)).setTimeScale(1.0f);
    }
    if (fillAmount == SmoothieMakerFill::Empty) {
        ShowIngredients();
    } else {
        // Set before the pour so that, with juice left over, neither the button nor the inactivity
        // check can start a blend during it.
        isWorking_ = true;
        PourJuice();
    }
}

void ToySmoothieMaker::ShowIngredients() {
    for (std::size_t i = 0; i < ingredients.size(); ++i) {
        if (ingredients[i]) ingredients[i]->Show(static_cast<float>(i) * INGREDIENT_SHOW_DELAY, 1.0f);
    }
}

void ToySmoothieMaker::HideIngredients() {
    const std::size_t count = ingredients.size();
    // Runs backwards so the last fruit goes first: of four fruits, index 3 hides with no delay and
    // index 0 after three times INGREDIENT_SHOW_DELAY.
    for (std::size_t n = count; n-- > 0;) {
        SmoothieMakerFruit* fruit = ingredients[n];
        if (fruit == nullptr) continue;
        if (fruit->InTargetArea() && blenderBottom) {
            // Fruits in the blender become children of its bottom, so the scale tween below
            // shrinks them along with it.
            fruit->GetTransform().SetParent(blenderBottom);
            engine::Vector3 local = fruit->GetTransform().LocalPosition();
            local.z = 0.0f;
            fruit->GetTransform().SetLocalPosition(local);
            fruit->Hide(2.0f, true, 3.0f);
        } else {
            fruit->Hide(static_cast<float>(count - 1 - n) * INGREDIENT_SHOW_DELAY, false, 0.0f);
        }
    }
    if (blenderBottom) {
        Tweens::Scale(*blenderBottom, 0.0f, 4.0f)
            .SetEase(engine::Ease::InSine)
            .OnComplete([bottom = engine::Ref<engine::GameObject>(&blenderBottom->GetGameObject())] {
                // The scale must return to one, or fruits parented here in the next blend would be
                // invisible. The Ref covers a bottom destroyed during the 4 s tween.
                if (bottom) bottom->GetTransform().SetLocalScale(engine::Vector3::One());
            });
    }
}

void ToySmoothieMaker::StartBlending() {
    if (isWorking_ || state != ToyState::Equipped) return;
    const bool hasFruit = ingredientTarget && ingredientTarget->HasParts();
    // The first call with an empty jar only adds fruits and leaves; AutoAddIngredients calls back
    // after AUTO_BLEND_DELAY with autoBlendStart set, which lets that call pass. A button press
    // during the wait also passes and blends at once, and the delayed call then stops at
    // isWorking_.
    if (!hasFruit && !autoBlendStart) {
        AutoAddIngredients(true);
        inactivityTimer = 0.0f;
        return;
    }
    if (const AnimalAnimationsData* animations = AnimationsOf(animal.Get())) {
        animal->PlayAnimation(animations->interested.left, true);
    }
    autoBlendStart = false;
    isWorking_ = true;
    HideIngredients();
    SetColor();
    Later(BLEND_START_DELAY, [this] { PlayBlendingAnimations(); });
}

void ToySmoothieMaker::AutoAddIngredients(bool /*force*/) {
    PlayButtonClick();
    // Every fruit's collider goes off, chosen or not, before the automatic move begins.
    for (SmoothieMakerFruit* fruit : ingredients) {
        if (fruit && fruit->col) fruit->col->SetEnabled(false);
    }
    autoBlendStart = true;
    const int fruits = static_cast<int>(ingredients.size());
    // With the upper bound left out, three fruits give a count of 1 or 2, so the automatic choice
    // never takes the whole row unless there is just one fruit.
    const int count = fruits <= 1 ? 1 : engine::Random::Range(1, fruits);
    std::vector<std::pair<std::uint32_t, SmoothieMakerFruit*>> order;
    std::mt19937 shuffle(static_cast<std::uint32_t>(engine::Random::Range(0, 1 << 30)));
    for (SmoothieMakerFruit* fruit : ingredients) order.emplace_back(shuffle(), fruit);
    // Sorting by a random key shuffles the fruits, and the first `count` of them are used. Only
    // the keys are compared, so equal keys keep the list order instead of comparing pointers.
    std::stable_sort(order.begin(), order.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (int i = 0; i < count && i < static_cast<int>(order.size()); ++i) {
        SmoothieMakerFruit* fruit = order[static_cast<std::size_t>(i)].second;
        if (fruit == nullptr || ingredientTarget == nullptr) continue;
        // A skipped fruit still uses up one of the `count` places, so fewer fruits than drawn may
        // be added.
        if (fruit->InTargetArea()) continue;  // already in the blender
        const engine::Vector3 slot = ingredientTarget->AddPartAndGetPos(*fruit);
        fruit->AutoMoveToTarget(slot, engine::Random::Range(0.0f, 0.65f), true);
    }
    Later(AUTO_BLEND_DELAY, [this] { StartBlending(); });
}

void ToySmoothieMaker::PlayBlendingAnimations() {
    PlaySecondRoomSound(SecondRoomToysSounds::SmoothieMakerBlending, GetTransform().Position().x);
    PlayBubbleParticles(BUBBLE_INTENSITY_WORKING);
    Play(BLENDER_TRACK, makerBlending, false);
    // Must be set before PourJuice runs, because that picks its clip by the level and returns at
    // once on Empty.
    fillAmount = SmoothieMakerFill::Full;
    ShowJuiceLevel(fillAmount);
    Later(Length(makerBlending, makerBlendingLength), [this] { PourJuice(); });
}

void ToySmoothieMaker::PourJuice() {
    switch (fillAmount) {
        // Nothing is scheduled on this path, so the chain would end here. Both callers arrive with
        // juice: EndEquip checks for it and PlayBlendingAnimations fills the jar.
        case SmoothieMakerFill::Empty: return;
        case SmoothieMakerFill::Small:
            PlayBubbleParticles(BUBBLE_INTENSITY_LOW);
            Play(BLENDER_TRACK, makerUsing03, false);
            break;
        case SmoothieMakerFill::Medium:
            PlayBubbleParticles(BUBBLE_INTENSITY_MED);
            Play(BLENDER_TRACK, makerUsing02, false);
            break;
        case SmoothieMakerFill::Full:
            PlayBubbleParticles(BUBBLE_INTENSITY_HIGH);
            Play(BLENDER_TRACK, makerUsing01, false);
            break;
    }
    if (juiceParticles) juiceParticles->Play();
    PlaySecondRoomSound(SecondRoomToysSounds::SmoothieMakerFilling, GetTransform().Position().x);
    Play(CUP_TRACK, cupFilling, false);
    // The next step is timed by the clip's length plus half a second: a 2 s filling leads to the
    // drink after 2.5 s.
    Later(Length(cupFilling, cupFillingLength) + 0.5f, [this] { PlayAnimalDrinkAnimations(); });
}

void ToySmoothieMaker::PlayAnimalDrinkAnimations() {
    if (juiceParticles) juiceParticles->Stop();
    // The level drops only now, after the pour, because PourJuice needs the level from before the
    // serving to choose its clip.
    ReduceFillAmount();
    Play(CUP_TRACK, cupUsing, false);
    PlaySecondRoomSound(SecondRoomToysSounds::SmoothieMakerDrink, GetTransform().Position().x);
    AnimalBehaviour* creature = animal.Get();
    if (const AnimalAnimationsData* animations = AnimationsOf(creature); animations && creature->animController) {
        creature->PlayAnimation(animations->neutral, false);
        creature->animController->AddToPlaySequence(animations->happy, false, 0.0f);
    }
    Later(Length(cupUsing, cupUsingLength) + 0.5f, [this] { RemoveAnimalOnDrinkEnd(); });
}

void ToySmoothieMaker::RemoveAnimalOnDrinkEnd() {
    AnimalBehaviour* drinker = animal.Get();
    if (const AnimalAnimationsData* animations = AnimationsOf(drinker)) {
        drinker->PlayAnimation(animations->idle0, true);
        drinker->PlayAnimation(animations->happy, true);
    }
    if (SoundController* sounds = SoundController::Instance()) {
        sounds->PlayAnimalSound(AnimalSounds::AnimalLaugh, {.isSpatial = true, .positionX = GetTransform().Position().x});
    }
    Later(LEAVE_DELAY, [this] {
        // The creature may have begun to leave during the delay; the state check keeps the removal
        // from being started a second time.
        if (state == ToyState::Equipped) BeginRemove(animal.Get());
    });
}

void ToySmoothieMaker::BeginRemove(AnimalBehaviour* creature) {
    ToyBase::BeginRemove(creature);
    HideIngredients();
}

void ToySmoothieMaker::EndRemove() {
    ToyBase::EndRemove();
    // Clearing both flags and the target makes the next visit start fresh: the button works again
    // and HasParts no longer sees the old fruits.
    isWorking_ = false;
    autoBlendStart = false;
    if (ingredientTarget) ingredientTarget->Clear();
}

void ToySmoothieMaker::TryForceRemove() {
    Play(CUP_TRACK, cupEmpty, true);
    if (juiceParticles) juiceParticles->Stop();
    // Pending steps have to be stopped before the reset, or a pour or drink scheduled earlier
    // would still run after the visit has ended.
    CancelLater();
    // Returns the blender clip and the bubble rate from their working state to the resting look
    // for the current level.
    SetInitialFill();
    HideIngredients();
    EndRemove();
}

// While the maker works the stay ends when the creature has drunk, not on the base's
// time-in-toy limit.
void ToySmoothieMaker::Update() {
    ToyBase::Update();
    if (isWorking_) {
        equipedTimer = 0.0f;
    } else if (state == ToyState::Equipped && inactivityTimer >= autoUseAfterInactivityTime) {
        AutoAddIngredients(true);
        // Without this the limit would still be passed on the next frame, and fruits would be
        // added again while the delayed blend is waiting.
        inactivityTimer = 0.0f;
    }
}
