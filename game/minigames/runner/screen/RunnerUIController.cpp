/*
 * Feeds the runner's canvas from the run and stages the ending that fits its result. SetGraphics
 * stores the creature kind and whether a shaker can be won; the popup code reads both later, so it
 * has to run first. Each popup method begins by switching on the popup stage through
 * EnablePopupCamera, which picks figure animations from the map built in Awake. The lose and win
 * popups share one list of event subscriptions, emptied before new ones go in. The particle
 * classes stand apart from the screen and need Build before a burst can show.
 */
#include "game/minigames/runner/screen/RunnerUIController.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/math/Quaternion.h"
#include "engine/skeleton/AnimationState.h"
#include "engine/skeleton/Skeleton.h"
#include "engine/skeleton/SkeletonData.h"
#include "game/framework/PlayerDataManager.h"
#include "game/framework/coins/CoinsBar.h"
#include "game/framework/popups/CoinPopups.h"
#include "game/framework/popups/PopupController.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/world/minigame/MinigameScreen.h"
#include "game/minigames/runner/ride/RunnerBaby.h"

namespace {

// Initialises a figure that isn't ready, since its data and animation state are read right after.
// An empty or unknown name leaves the track as it was.
void Play(engine::SkeletonComponent& figure, int track, const std::string& name) {
    if (!figure.IsValid()) figure.Initialize(false);
    const auto data = figure.GetSkeletonData();
    engine::AnimationState* state = figure.GetAnimationState();
    if (state && data && !name.empty() && data->FindAnimation(name)) state->SetAnimation(track, name, true);
}

}  // namespace

void RunnerUIController::Awake() {
    if (CoinsBar* bar = coinsBar.Get()) bar->UpdateCoins(PlayerDataManager::Instance().Coins());
    popupSkeletonAnimations = PopupAnimation::ByState(popupAnimations);
    for (const auto& [state, animations] : popupSkeletonAnimations) {
        // Animations pair with figures by index, so surplus names have no figure to play them:
        // three names for two figures log an error, and EnablePopupCamera ignores the third. Fewer
        // names than figures is allowed.
        if (animations.size() <= babySkeletons.size()) continue;
        engine::Log::Error("Runner: the popup state " + EnumName(state) + " lists " + std::to_string(animations.size()) +
                           " animations for " + std::to_string(babySkeletons.size()) + " figures");
    }
}

void RunnerUIController::Init(const std::string& levelDescription, bool endless) {
    UpdateLevelText(levelDescription);
    UpdateProgress(0.0f);
    if (engine::ui::Slider* slider = progressSlider.Get()) slider->GetGameObject().SetActive(!endless);
}

void RunnerUIController::UpdateLevelText(const std::string& text) {
    if (engine::ui::Text* label = levelText.Get()) label->SetText(text);
}

void RunnerUIController::UpdateProgress(float value) {
    // The field holds the clamped value even when the scene has no slider; 1.2 is stored as 1. The
    // slider is set without notifying, so its change listeners don't take this for a player's
    // input.
    progress = std::clamp(value, 0.0f, 1.0f);
    if (engine::ui::Slider* slider = progressSlider.Get()) slider->SetValueWithoutNotify(progress);
}

// Dresses the figures at once but keeps the kind and the shaker flag for the popups. Without a
// shaker to win it returns early and leaves both shaker images as they were.
void RunnerUIController::SetGraphics(BabyTypes babyType, bool showShaker) {
    kind = babyType;
    for (auto& figure : babySkeletons) {
        if (engine::SkeletonComponent* skeleton = figure.Get()) DressRunnerSkeleton(babyType, *skeleton);
    }
    shakerToWin = showShaker;
    if (!showShaker) return;
    // The shaker to win, not the missing one: its own picture from the table.
    const Data::BabyShakerSpriteLink* link = selectionData ? selectionData->runnerBabySelectionData.babyDisplayData.get(babyType) : nullptr;
    for (engine::ui::Image* image : {shakerGift.Get(), winShaker.Get()}) {
        if (image == nullptr) continue;
        if (link) image->SetLook(MinigameScreen::CanvasLook(link->shakerSprite, engine::ui::RectOf(image->GetGameObject()).SizeDelta().y));
        // The rotation is absolute, so repeated calls don't add up, and it is set even when the
        // table has no link for this creature.
        image->GetTransform().SetLocalRotation(engine::Quaternion::Euler(0.0f, 0.0f, SHAKER_GIFT_ANGLE));
    }
}

void RunnerUIController::SetPlatformSprites(const std::array<engine::PlaceholderLook, 3>& sprites) {
    const auto show = [](engine::ui::Image* image, const engine::PlaceholderLook& look) {
        if (image == nullptr) return;
        image->SetLook(MinigameScreen::CanvasLook(look, engine::ui::RectOf(image->GetGameObject()).SizeDelta().y));
    };
    // Index 0 is the middle, 1 the left end and 2 the right end, the same order
    // GroundChunkObject::InitRenderers uses for the stage's ground sprites.
    show(middle.Get(), sprites[0]);
    show(left.Get(), sprites[1]);
    show(right.Get(), sprites[2]);
}

void RunnerUIController::UpdateSkeletonSkinSlots(engine::SkeletonComponent& skeleton) {
    if (!skeleton.IsValid()) return;
    if (auto* state = skeleton.GetAnimationState()) state->Apply(*skeleton.GetSkeleton());
    skeleton.GetSkeleton()->SetSlotsToSetupPose();
}

bool RunnerUIController::TryShowContinuePopup(std::function<void()> success, std::function<void()> failure, int coinCost) {
    // The stage goes on before the offer is known to appear. On a false return it stays on, and
    // ShowLoosePopup then only changes the figures' animation.
    EnablePopupCamera(true, PopupAnimState::WatchAd);
    SimpleAdPopup* offer = adPopup.Get();
    if (offer == nullptr) return false;
    offer->Initialize([success = std::move(success), failure = std::move(failure)](bool done) {
        if (done) {
            if (success) success();
        } else if (failure) {
            failure();
        }
    }, coinCost);
    return offer->TryShow();
}

void RunnerUIController::Unbind() {
    // The list holds raw pointers to events inside the popups, so those popups must still exist
    // when this runs.
    for (auto& [event, id] : popupBindings_) *event -= id;
    popupBindings_.clear();
}

void RunnerUIController::ShowLoosePopup(std::function<void()> quit, std::function<void()> restart, const RewardData& result) {
    EnablePopupCamera(true, PopupAnimState::Lose);
    PopupController* popup = loosePopup.Get();
    if (popup == nullptr) return;
    // Drops the handlers of an earlier result first; otherwise one click would also call the
    // callbacks of a finished run.
    Unbind();
    popup->InitPopupData(result);
    popupBindings_.emplace_back(&popup->OnPopupClose, popup->OnPopupClose += [quit] {
        if (quit) quit();
    });
    popupBindings_.emplace_back(&popup->OnPopupButtonClick, popup->OnPopupButtonClick += [restart] {
        if (restart) restart();
    });
    // The popup is activated after its data and handlers are in place, so it never appears with
    // those of the last run.
    popup->GetGameObject().SetActive(true);
    PayCoins(result);
}

void RunnerUIController::ShowWinPopup(std::function<void()> quit, const RewardData& result) {
    EnablePopupCamera(true, PopupAnimState::Win);
    PopupController* popup = winPopup.Get();
    if (popup == nullptr) return;
    Unbind();
    popupBindings_.emplace_back(&popup->OnPopupClose, popup->OnPopupClose += [quit] {
        if (quit) quit();
    });
    popup->InitPopupData(result);
    if (engine::ui::Image* shaker = winShaker.Get()) shaker->GetGameObject().SetActive(shakerToWin);
    popup->GetGameObject().SetActive(true);
    PayCoins(result);
}

// The amount goes to the bar or straight to the player data, not to both. Without a bar, a balance
// of 300 and 120 collected coins gives 420.
void RunnerUIController::PayCoins(const RewardData& result) {
    if (result.coinsCollected <= 0) return;
    if (CoinsBar* bar = coinsBar.Get()) {
        bar->AddCoins(result.coinsCollected, {0.0f, 0.0f, 0.0f});
    } else {
        PlayerDataManager& player = PlayerDataManager::Instance();
        player.SetCoins(player.Coins() + result.coinsCollected);
    }
}

void RunnerUIController::EnablePopupCamera(bool enabled, PopupAnimState state) {
    engine::GameObject* stage = popupCamera.Get();
    if (stage == nullptr) return;
    stage->SetActive(enabled);
    // Switching off needs no animation, and Empty turns the stage on while leaving the figures as
    // they are.
    if (!enabled || state == PopupAnimState::Empty) return;
    auto it = popupSkeletonAnimations.find(state);
    if (it == popupSkeletonAnimations.end()) return;
    for (std::size_t i = 0; i < it->second.size() && i < babySkeletons.size(); ++i) {
        engine::SkeletonComponent* figure = babySkeletons[i].Get();
        if (figure == nullptr) continue;
        // Track 0 and track 3 are separate, so the special animation of these two kinds keeps its
        // place when the popup animation is set.
        if (kind == BabyTypes::alien || kind == BabyTypes::goth) Play(*figure, 0, specialAnimation);
        Play(*figure, 3, it->second[i]);
    }
}

// --- particles ----------------------------------------------------------------------------------

Particle::Particle(std::vector<engine::Ref<engine::ParticleSystem>> systemsToUse, engine::Transform* parentTransform)
    : parent(parentTransform), systems(std::move(systemsToUse)) {
    // Reads the member, because systemsToUse has already been moved from. An empty reference adds
    // a null entry, which keeps both lists aligned by index.
    for (auto& system : systems) shapeModules.push_back(system ? &system->Shape() : nullptr);
}

void Particle::EmitParticlesAtPosition(const engine::Vector3& position, int count) {
    const engine::Vector3 origin = parent ? parent->Position() : engine::Vector3{};
    for (std::size_t i = 0; i < systems.size() && i < shapeModules.size(); ++i) {
        engine::ParticleSystem* particles = systems[i].Get();
        if (particles == nullptr || shapeModules[i] == nullptr) continue;  // the shape lives as long as its system
        // The shape takes an offset from the parent: with the parent at x 2, a burst at x 5 gives
        // 3. The parent's rotation and scale play no part.
        shapeModules[i]->position = {position.x - origin.x, position.y - origin.y, position.z - origin.z};
        particles->Emit(count);
    }
}

// Has to run once the particle references are set; until then both emitters hold no systems and a
// burst emits nothing.
void RunnerParticleManager::Build() {
    coinOptimizedParticle = Particle({coinParticle}, &GetTransform());
    bubbleOptimizedParticle = Particle(bubbleParticles, &GetTransform());
}

void RunnerParticleManager::PlayCoinParticle(const engine::Vector3& position) {
    coinOptimizedParticle.EmitParticlesAtPosition(position, particleAmount);
}

void RunnerParticleManager::PlayBubbleParticle(const engine::Vector3& position) {
    bubbleOptimizedParticle.EmitParticlesAtPosition(position, bubbleParticleAmount);
}

void RunnerParticleManager::PlayWinParticles(const engine::Vector3& position) {
    // Reuses the coin emitter with a larger count, by default 20 instead of 5.
    coinOptimizedParticle.EmitParticlesAtPosition(position, winParticleAmount);
}
