/*
 * Shows harvested fruit flying into a basket that rises, bounces and sinks again. A harvest raises
 * the basket through SetState and gives each fruit the next slot of a ring; that slot's old
 * picture shrinks away, then the new one flies in from the plant and triggers Bounce shortly
 * before it settles. The list of kinds runs parallel to the slots and is saved together with the
 * ring index, ahead of the animations. Initialize must come before the first harvest, because it
 * sizes that list and sets the resting positions.
 */
#include "game/gardening/basket/GardeningBasketController.h"

#include <cmath>
#include <numbers>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tweens.h"
#include "game/framework/gardening/GardeningDataManager.h"
#include "game/framework/sound/SoundController.h"
#include "game/gardening/background/PositionAdjuster.h"
#include "game/gardening/plants/PlantData.h"
#include "game/gardening/plants/PlantsParticlesController.h"

namespace Gardening::Basket {

using engine::Vector3;
using Plants::GardeningPlantType;

namespace {

void PlayMinigame(MinigameSounds sound, float delay = 0.0f) {
    SoundController* sounds = SoundController::Instance();
    if (sounds == nullptr) return;
    SoundParams params;
    params.delay = delay;
    sounds->PlayMinigameSound(sound, params);
}

}  // namespace

// --- one slot ------------------------------------------------------------------------------

void YieldHolder::Awake() { basketPosition = GetTransform().LocalPosition(); }

// A factor on the local y that is 1 at both ends of the flight and largest in the middle: with the
// default arcHeight of 0.6 it is 1.6 at t = 0.5. The clamp keeps a late frame from swinging the
// sine below zero.
float YieldHolder::YAxisCurve(float t) const {
    return 1.0f + arcHeight * std::sin(std::numbers::pi_v<float> * std::clamp(t, 0.0f, 1.0f));
}

void YieldHolder::ScaleYield(float targetScale, std::function<void()> callback) {
    engine::Transform& picture = GetTransform();
    // Ends whatever still runs on this picture, including a flight into the basket, since a reused
    // slot may not have finished its last one.
    engine::Tweens::Kill(picture);
    engine::Tweens::Scale(picture, targetScale, YIELD_SCALE_DURATION_SECONDS)
        .SetEase(engine::Ease::OutBack)
        .OnComplete([&picture, targetScale, callback] {
            picture.SetLocalScale(Vector3(targetScale, targetScale, targetScale));
            if (callback) callback();
        });
}

// Two clocks run side by side: the eased value drives the straight path from start to slot, while
// the plain elapsed time drives the arc and the early callback. Pass cancelTweens as false when a
// scale tween just started on the picture has to survive.
void YieldHolder::MoveYieldToBasket(bool cancelTweens, std::function<void()> callback) {
    engine::Transform& picture = GetTransform();
    if (cancelTweens) engine::Tweens::Kill(picture);
    const Vector3 from = picture.LocalPosition();
    const Vector3 to = basketPosition;
    moveTimeElapsed = 0.0f;
    isMovementCallbackInvoked = false;
    engine::Tweens::Value(0.0f, 1.0f, YIELD_MOVE_DURATION_SECONDS,
                          [this, &picture, from, to, callback](const float& eased) {
                              const float t = moveTimeElapsed / YIELD_MOVE_DURATION_SECONDS;
                              // With a flight of 0.8 s the callback is due after 0.6 s, and the
                              // flag keeps later frames from repeating it.
                              if (t >= MOVEMENT_COMPLETED_PERCENTAGE && !isMovementCallbackInvoked) {
                                  isMovementCallbackInvoked = true;
                                  if (callback) callback();
                              }
                              const Vector3 at = Vector3::Lerp(from, to, eased);
                              picture.SetLocalPosition({at.x, at.y * YAxisCurve(t), at.z});
                              moveTimeElapsed += engine::Time::DeltaTime();
                          })
        .SetEase(engine::Ease::OutQuad)
        .SetTarget(&picture)
        .OnComplete([this, &picture, callback] {
            picture.SetLocalPosition(basketPosition);
            // A long last frame can finish the tween before the 75 % check has passed; the
            // callback is then made up for here.
            if (!isMovementCallbackInvoked && callback) callback();
            moveTimeElapsed = 0.0f;
            isMovementCallbackInvoked = false;
        });
}

// --- the basket ----------------------------------------------------------------------------

const Plants::PlantData* GardeningBasketController::DataOf(GardeningPlantType type) const {
    auto it = mappedPlantData.find(type);
    return it == mappedPlantData.end() ? nullptr : it->second;
}

void GardeningBasketController::Initialize(const std::map<GardeningPlantType, const Plants::PlantData*>& plants) {
    mappedPlantData = plants;
    const std::size_t slots = yieldHolders.size();
    yieldsInBasket = GardeningDataManager::LoadGardeningBasketContents();
    for (auto& entry : yieldsInBasket) {
        if (entry != GardeningPlantType::none && !Plants::IsPlantKind(entry)) {
            engine::Log::Error(std::string(GardeningDataManager::BASKET_CONTENTS) + ": the entry " +
                               std::to_string(static_cast<int>(entry)) + " is no plant kind; the slot reads as empty");
            entry = GardeningPlantType::none;
        }
    }
    // A list saved for another number of slots is padded with empty slots or cut short.
    yieldsInBasket.resize(slots, GardeningPlantType::none);
    // Only negative values are corrected here; an index past the last slot is wrapped when the
    // next slot is asked for.
    currentAvailableYieldHolderIndex = std::max(0, GardeningDataManager::LoadGardeningBasketAvailableYieldHolderIndex());

    for (std::size_t i = 0; i < slots; ++i) {
        YieldHolder* holder = yieldHolders[i];
        if (holder == nullptr) continue;
        holder->PlantType = yieldsInBasket[i];
        const Plants::PlantData* data = DataOf(holder->PlantType);
        if (holder->spriteRenderer != nullptr && data != nullptr) holder->spriteRenderer->SetLook(data->fruitSprite);
        // An empty slot, or a kind without plant data, is hidden by scaling it to zero rather than
        // by switching it off.
        const float scale = data != nullptr ? 1.0f : 0.0f;
        holder->GetTransform().SetLocalScale(Vector3(scale, scale, scale));
    }
    if (basket != nullptr) {
        const Vector3 at = basket->Position();
        // The zero z is a placeholder: SetState works out the depth whenever it places the basket.
        hiddenPosition = {at.x, basketHiddenYCoordinate, 0.0f};
        appearedPosition = {at.x, basketAppearedYCoordinate, 0.0f};
    }
    SetState(BasketState::Hidden);
}

YieldHolder* GardeningBasketController::GetAvailableYieldHolder(int& chosenIndex) {
    if (yieldHolders.empty()) return nullptr;
    // The wrap happens on the way in, so the stored index may equal the slot count. With three
    // slots the calls give 0, 1, 2, and the 3 left behind becomes 0 on the next call.
    if (currentAvailableYieldHolderIndex >= static_cast<int>(yieldHolders.size())) currentAvailableYieldHolderIndex = 0;
    chosenIndex = currentAvailableYieldHolderIndex;
    ++currentAvailableYieldHolderIndex;
    return yieldHolders[static_cast<std::size_t>(chosenIndex)];
}

void GardeningBasketController::BeginHarvestingYieldToBasket(const Plants::PlantSpotSaveData& saveData,
                                                             const Vector3& spotPosition) {
    // Restarts the display time, so another harvest keeps a visible basket up longer.
    timeAppeared = 0.0f;
    // Must be checked before SetState changes the state; a basket that is up or still moving rises
    // without the sound.
    if (currentState == BasketState::Hidden) PlayMinigame(MinigameSounds::GardeningBasketShow);
    SetState(BasketState::Appearing);
    const GardeningPlantType type = saveData.type;
    const int count = saveData.isDouble ? 2 : 1;
    // This is the amount for each fruit, so a double harvest emits 20 stars twice.
    const int particles = saveData.isDouble ? YIELD_PARTICLES_COUNT * 2 : YIELD_PARTICLES_COUNT;
    for (int i = 0; i < count; ++i) {
        int index = 0;
        YieldHolder* holder = GetAvailableYieldHolder(index);
        if (holder == nullptr) return;
        const Vector3 start = spotPosition + Vector3(DOUBLE_YIELD_X_OFFSET * static_cast<float>(i), 0.0f, 0.0f);
        // The holder keeps its old kind and look until the shrinking ends 0.6 s later; only then
        // does the new fruit take over the slot.
        holder->ScaleYield(0.0f, [this, holder, start, type, particles] {
            BeginMovingYieldToBasket(*holder, start, type, particles);
        });
        // Written and saved at once, so the harvest is kept even if the scene is left during the
        // flight.
        yieldsInBasket[static_cast<std::size_t>(index)] = type;
        SaveData();
    }
}

void GardeningBasketController::BeginMovingYieldToBasket(YieldHolder& holder, const Vector3& start,
                                                         GardeningPlantType type, int particles) {
    holder.PlantType = type;
    engine::Transform& picture = holder.GetTransform();
    // The picture has to be at the plant before MoveYieldToBasket reads its starting point. Its
    // own z is kept.
    picture.SetPosition({start.x, start.y, picture.Position().z});
    if (const Plants::PlantData* data = DataOf(type); data != nullptr && holder.spriteRenderer != nullptr) {
        holder.spriteRenderer->SetLook(data->fruitSprite);
    }
    picture.SetLocalScale(Vector3::Zero());
    engine::Tweens::Scale(picture, 1.0f, YieldHolder::YIELD_SCALE_DURATION_SECONDS).SetEase(engine::Ease::OutBack);
    // False, because cancelling the picture's tweens here would also kill the growth started on
    // the line above.
    holder.MoveYieldToBasket(false, [this] { Bounce(); });
    if (auto* effects = Plants::PlantsParticlesController::Instance()) {
        effects->EmitParticles(Plants::PlantParticleType::Star, start, particles);
    }
}

void GardeningBasketController::Bounce() {
    // A fruit that lands while the basket sinks away does not pull it back up.
    if (basket == nullptr || currentState == BasketState::Hiding || currentState == BasketState::Hidden) return;
    // The dip is relative to where the basket stands now: from -4.0 it goes down to -4.05 and
    // back.
    const float restY = basket->Position().y;
    engine::Transform& b = *basket;
    bounceScale.Kill();
    bounceMove.Kill();
    bounceScale = engine::Tweens::Scale(b, INOUT_TARGET_SCALE, SCALE_DURATION_SECONDS)
                      .SetEase(engine::Ease::InOutCubic)
                      .OnComplete([this, &b] {
                          // The second half takes over the same handle, so killing bounceScale
                          // stops the bounce in either half; bounceMove works the same way.
                          bounceScale = engine::Tweens::Scale(b, DEFAULT_SCALE, SCALE_DURATION_SECONDS).SetEase(engine::Ease::OutCubic);
                      });
    bounceMove = engine::Tweens::MoveY(b, INOUT_TARGET_Y + restY, SCALE_DURATION_SECONDS)
                     .SetEase(engine::Ease::InOutExpo)
                     .OnComplete([this, &b, restY] {
                         bounceMove = engine::Tweens::MoveY(b, restY, SCALE_DURATION_SECONDS).SetEase(engine::Ease::OutBack);
                     });
}

// Empties the first slot showing this kind. The ring index is not moved back, so the gap is filled
// only when its turn comes round.
void GardeningBasketController::ClearYieldHolder(GardeningPlantType plantType) {
    for (YieldHolder* holder : yieldHolders) {
        if (holder == nullptr || holder->PlantType != plantType) continue;
        holder->PlantType = GardeningPlantType::none;
        holder->GetTransform().SetLocalScale(Vector3::Zero());
        return;
    }
}

void GardeningBasketController::UpdateYieldsInBasketList(bool isRemovingFromBasket, GardeningPlantType plantType) {
    if (isRemovingFromBasket) {
        auto it = std::find(yieldsInBasket.begin(), yieldsInBasket.end(), plantType);
        // Nothing was changed, so nothing is saved.
        if (it == yieldsInBasket.end()) return;
        *it = GardeningPlantType::none;
    } else {
        // The ring index already points past the slot handed out last, hence the step back by one.
        const int index = currentAvailableYieldHolderIndex - 1;
        if (index < 0 || index >= static_cast<int>(yieldsInBasket.size())) return;
        yieldsInBasket[static_cast<std::size_t>(index)] = plantType;
    }
    SaveData();
}

void GardeningBasketController::RemoveFromBasketSingleFruit(GardeningPlantType plantType) {
    ClearYieldHolder(plantType);
    UpdateYieldsInBasketList(true, plantType);
}

void GardeningBasketController::SaveData() {
    // Both values are saved together, since the index only makes sense for the list it was counted
    // with.
    GardeningDataManager::SaveGardeningBasketContents(yieldsInBasket);
    GardeningDataManager::SaveGardeningBasketAvailableYieldHolderIndex(currentAvailableYieldHolderIndex);
}

void GardeningBasketController::SetState(BasketState state) {
    currentState = state;
    if (basket == nullptr) return;
    // A bounce ends by moving the basket back to its resting height, which would work against the
    // sinking.
    if (state == BasketState::Hiding || state == BasketState::Hidden) {
        bounceScale.Kill();
        bounceMove.Kill();
    }
    switch (state) {
        case BasketState::Hidden:
            // Sets the exact place, which also removes the small remainder MoveBasket accepts as
            // arrived.
            basket->SetPosition(PositionAdjuster::AdjustZAxisForGardening(hiddenPosition));
            break;
        case BasketState::Appeared:
            basket->SetPosition(PositionAdjuster::AdjustZAxisForGardening(appearedPosition));
            break;
        case BasketState::Appearing:
            moveTween.Kill();
            scaleTween.Kill();
            engine::Tweens::Kill(*basket);
            // Scaling comes before moving because MoveBasket may find the basket already in place
            // and enter the final state before it returns.
            ScaleBasket(DEFAULT_SCALE, appearingMoveDurationSeconds);
            MoveBasket(basketAppearedYCoordinate, appearingMoveDurationSeconds, engine::Ease::OutBack, BasketState::Appeared);
            break;
        case BasketState::Hiding:
            moveTween.Kill();
            scaleTween.Kill();
            engine::Tweens::Kill(*basket);
            ScaleBasket(TARGET_SCALE, hidingMoveDurationSeconds);
            MoveBasket(basketHiddenYCoordinate, hidingMoveDurationSeconds, engine::Ease::InBack, BasketState::Hidden);
            break;
    }
}

void GardeningBasketController::MoveBasket(float targetY, float duration, engine::Ease ease, BasketState whenDone) {
    // A harvest while the basket is up, or dips by 0.05 in a bounce, ends here: the state goes
    // straight back to Appeared without a new rise.
    if (std::fabs(basket->Position().y - targetY) < DISTANCE_ERROR) {
        SetState(whenDone);
        return;
    }
    engine::Transform& b = *basket;
    moveTween = engine::Tweens::MoveY(b, targetY, duration)
                    .SetEase(ease)
                    .OnUpdate([&b] { b.SetPosition(PositionAdjuster::AdjustZAxisForGardening(b.Position())); })
                    .OnComplete([this, whenDone] { SetState(whenDone); });
}

void GardeningBasketController::ScaleBasket(float target, float duration) {
    const Vector3 to(target, target, target);
    // The distance covers all three axes, so a bounce's 0.576 against 0.6 gives about 0.04 and
    // snaps, while 0.6 against 0.4 gives about 0.35 and is animated.
    if (Vector3::Distance(basket->LocalScale(), to) < SCALE_ERROR) {
        basket->SetLocalScale(to);
        return;
    }
    engine::Transform& b = *basket;
    scaleTween = engine::Tweens::Scale(b, to, duration)
                     .SetEase(engine::Ease::InOutCubic)
                     .OnComplete([&b, to] { b.SetLocalScale(to); });
}

void GardeningBasketController::Update() {
    // Time counts only while the basket is fully up: a harvest that has to raise it for 0.4 s
    // first sees it sink after about 1.8 s.
    if (currentState != BasketState::Appeared) return;
    timeAppeared += engine::Time::DeltaTime();
    if (timeAppeared < APPEAR_DURATION_SECONDS) return;
    timeAppeared = 0.0f;
    SetState(BasketState::Hiding);
    PlayMinigame(MinigameSounds::GardeningBasketHide, HIDE_SOUND_DELAY_SECONDS);
}

}  // namespace Gardening::Basket
