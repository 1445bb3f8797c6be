/*
 * Runs the star hunt: it sets stars out in the room, counts the found ones in the bar and swaps
 * the locked egg for a real one when none are left. SpawnStars begins a hunt with the egg's
 * entrance, while Init restores a running one from the player's data. Each tapped star then goes
 * through OnStarClick, OnStarCollected and CheckIfAllAreCollected. availableStars holds indices
 * into starSpots and is saved whenever it changes, before the animation that shows the change.
 * Stars won in mini games enter only through the player's counts.
 */
#include "game/world/stars/CollectableStarsController.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Prefabs.h"
#include "engine/core/Random.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "game/framework/AnimalDataManager.h"
#include "game/framework/PlayerDataManager.h"
#include "game/framework/camera/CameraMovement.h"
#include "game/framework/input/CollectableStar.h"
#include "game/framework/popups/PopupsManager.h"
#include "game/framework/sound/SoundController.h"
#include "game/world/creatures/AnimalsManager.h"
#include "game/world/eggrewards/EggRewardsCollectablesController.h"
#include "game/world/hub/GamesManager.h"
#include "game/world/hub/GiftsManager.h"
#include "game/world/rooms/RoomBase.h"
#include "game/world/stars/LockedEggController.h"
#include "game/world/stars/StarHintsPopupController.h"
#include "game/world/stars/StarsBar.h"
#include "sdk/ads/AdServices.h"

namespace {

// Looked up again on each call instead of being kept; null without a room, so callers check the
// result.
AnimalsManager* Animals() {
    RoomBase* room = RoomBase::instance();
    return room ? room->animalsManager.Get() : nullptr;
}

// CreateStars divides by this, so a missing room or a distance of zero or less gives 1.
float WallsDistance() {
    RoomBase* room = RoomBase::instance();
    const float distance = room ? room->WallsDistance() : 0.0f;
    return distance > 0.0f ? distance : 1.0f;
}

}  // namespace

const PortalData& CollectableStarsController::Data() {
    // A portalData that is already set wins; the shared instance is fetched only on first use.
    if (!portalData) portalData = PortalData::Instance();
    return *portalData;
}

// --- the controller's switch ------------------------------------------------------------------

void CollectableStarsController::EnableController() {
    // Fetched before Subscribe, which can only attach the hint handlers once hintsPopup is set. A
    // popup of another type casts to null and those handlers are left out.
    if (PopupsManager* popups = popupManager.Get()) {
        hintsPopup = dynamic_cast<StarHintsPopupController*>(popups->GetPopup(Popups::StarHints));
    }
    GetGameObject().SetActive(true);
    // The direct call covers an object that was already active, where the switch above changes
    // nothing. If OnEnable has subscribed too, nothing is doubled, because Subscribe first removes
    // what it added before. Under an inactive parent this passes false and OnEnable subscribes
    // later.
    Subscribe(GetGameObject().ActiveInHierarchy());
}

void CollectableStarsController::OnEnable() { Subscribe(true); }
void CollectableStarsController::OnDisable() { Subscribe(false); }

// Each subscription stores its own undo step, so a repeated call in either direction starts from a
// clean state. A new event needs both its handler and its undo here.
void CollectableStarsController::Subscribe(bool on) {
    for (auto& undo : unsubscribe_) undo();
    unsubscribe_.clear();
    if (!on) return;
    engine::Ref<CollectableStarsController> self(this);
    if (StarsBar* bar = starsBar.Get()) {
        // The id is kept because a lambda cannot be found again by comparison when it has to be
        // removed.
        const auto id = bar->OnBarClick += [self] {
            if (self) self->OnStarBarClick();
        };
        // The bar may be destroyed before the undo step runs, so the step holds a reference it can
        // test.
        engine::Ref<StarsBar> barRef(bar);
        unsubscribe_.push_back([barRef, id] {
            if (barRef) barRef->OnBarClick -= id;
        });
    }
    if (StarHintsPopupController* popup = hintsPopup.Get()) {
        engine::Ref<StarHintsPopupController> popupRef(popup);
        const auto map = popup->OnMapHintClick() += [self] {
            if (self) self->ShowMapHint();
        };
        const auto games = popup->OnMiniGameHintClick() += [self] {
            if (self) self->ShowMiniGameHint();
        };
        unsubscribe_.push_back([popupRef, map, games] {
            if (!popupRef) return;
            popupRef->OnMapHintClick() -= map;
            popupRef->OnMiniGameHintClick() -= games;
        });
    }
}

// --- counts -----------------------------------------------------------------------------------

int CollectableStarsController::GetTotalStarsCount() const {
    // Being const, this cannot fill portalData as Data() does, so it repeats the fallback. With 10
    // spots and 3 picture indexes the result is 10 + 3 + 2 = 15; empty spots count as well.
    const PortalData& data = portalData ? *portalData : *PortalData::Instance();
    return static_cast<int>(starSpots.size()) + static_cast<int>(data.spawnEggInPictureIndexes.size()) + 2;
}

std::pair<float, float> CollectableStarsController::GetMinMaxStars() const {
    // The first valid star replaces the zeros; without this flag stars at 5 and 8 would give a low
    // of 0. With no valid star the result is {0, 0}.
    bool any = false;
    float low = 0.0f;
    float high = 0.0f;
    for (int id : PlayerDataManager::Instance().AvailableStars()) {
        if (id < 0 || id >= static_cast<int>(starSpots.size()) || starSpots[static_cast<std::size_t>(id)] == nullptr) continue;
        const float x = starSpots[static_cast<std::size_t>(id)]->Position().x;
        low = any ? std::min(low, x) : x;
        high = any ? std::max(high, x) : x;
        any = true;
    }
    return {low, high};
}

void CollectableStarsController::UpdateStarsBar() {
    StarsBar* bar = starsBar.Get();
    if (bar == nullptr) return;
    // The two counts share a name but differ: this class's is the whole hunt, the player's is what
    // is still to be found, since CheckIfAllAreCollected waits for it to drop below 1. With 15 in
    // all and 4 left the bar gets 11.
    bar->Show(GetTotalStarsCount() - PlayerDataManager::Instance().GetTotalStarsCount(), PORTAL_ANIMAL);
    bar->SetIcon(blackStarIcon);
}

void CollectableStarsController::ShowMiniGameStickers() {
    const auto& player = PlayerDataManager::Instance();
    if (jumperStarSticker) jumperStarSticker->GetGameObject().SetActive(!player.CollectedJumperPortalStar());
    if (popItStarSticker) popItStarSticker->GetGameObject().SetActive(!player.CollectedPopItStar());
    if (drawingStarSticker) drawingStarSticker->GetGameObject().SetActive(player.HasDrawingMiniGameStars());
}

// --- first appearance -------------------------------------------------------------------------

void CollectableStarsController::SpawnStars() {
    // Comes before the early return, so a repeated call still reconnects the handlers and the
    // popup's buttons. It also sets hintsPopup, which the next line reads.
    EnableController();
    if (StarHintsPopupController* popup = hintsPopup.Get()) {
        popup->ToggleMapButton(true);
        popup->ToggleMiniGamesButton(true);
    }
    auto& player = PlayerDataManager::Instance();
    // A list with entries means the stars are already out; filling it again would bring back
    // collected ones.
    if (!player.AvailableStars().empty()) return;
    availableStars.clear();
    for (int i = 0; i < static_cast<int>(starSpots.size()); ++i) availableStars.push_back(i);
    // Saved before the entrance plays, so a room left halfway through it is restored by Init.
    player.SetAvailableStars(availableStars);
    player.SetAvailableDrawingStars(Data().spawnEggInPictureIndexes);
    ShowMiniGameStickers();
    // The camera goes where InitLockedEgg will place the egg.
    const float x = Animals() ? Animals()->GetSpecialSpawnPosition().x : 0.0f;
    engine::Ref<CollectableStarsController> self(this);
    auto arrived = [self] {
        if (self) self->PlayEggAppearAnimation();
    };
    if (CameraMovement* camera = cameraMovement.Get()) {
        camera->MoveCameraTo(x, CAMERA_MOVE_TIME, arrived);
    } else {
        // Without a camera the entrance starts at once, as the stars are created at its end.
        arrived();
    }
}

void CollectableStarsController::PlayEggAppearAnimation() {
    // EggAppearSequence gives the movement back after 0.25 + 2 seconds, so a new early exit there
    // has to do so too.
    if (CameraMovement* camera = cameraMovement.Get()) camera->SetAllowMovement(false);
    StartCoroutine(EggAppearSequence());
}

engine::Routine CollectableStarsController::EggAppearSequence() {
    co_await engine::WaitForSeconds(0.25f);
    // The egg has to exist before ShootStars, because the stars fly out from its position.
    InitLockedEgg();
    if (LockedEggController* egg = lockedEgg.Get()) egg->ShowAppearEffects();
    co_await engine::WaitForSeconds(2.0f);
    UpdateStarsBar();
    if (LockedEggController* egg = lockedEgg.Get()) egg->ShowSpawnStarsEffects();
    if (CameraMovement* camera = cameraMovement.Get()) camera->SetAllowMovement(true);
    ShootStars();
}

void CollectableStarsController::InitLockedEgg() {
    const engine::Vector3 at = Animals() ? Animals()->GetSpecialSpawnPosition() : engine::Vector3{};
    engine::GameObject* object = engine::Prefabs::Instantiate(lockedEggPrefab, at, engine::Quaternion::Identity());
    LockedEggController* egg = object ? object->GetComponent<LockedEggController>() : nullptr;
    // Without an egg the hunt goes on: lockedEgg is left as it was and its users test it first.
    if (egg == nullptr) {
        engine::Log::Error("CollectableStarsController: no locked egg template '" + lockedEggPrefab + "'");
        return;
    }
    egg->SetStars(GetTotalStarsCount());
    engine::Ref<CollectableStarsController> self(this);
    egg->OnTouched += [self] {
        if (self) self->OnEggTouch();
    };
    // CheckIfAllAreCollected takes this entry out again before it destroys the egg.
    if (AnimalsManager* animals = Animals()) animals->LockedNewborns.emplace_back(egg);
    lockedEgg = egg;
}

void CollectableStarsController::ShootStars() {
    CreateStars(true);
    if (SoundController* sounds = SoundController::Instance()) sounds->PlayAnimalSound(AnimalSounds::EggHatch, {.volume = 1.0f});
}

void CollectableStarsController::CreateStars(bool flyIn) {
    stars_.clear();
    for (int id : PlayerDataManager::Instance().AvailableStars()) {
        // Saved ids are indices into starSpots, so a scene with fewer spots can leave one without
        // a place. Only that star is passed over, whereas a missing template below ends the loop,
        // since it would fail for every id.
        if (id < 0 || id >= static_cast<int>(starSpots.size()) || starSpots[static_cast<std::size_t>(id)] == nullptr) {
            engine::Log::Warning("CollectableStarsController: the saved star " + std::to_string(id) + " has no spot");
            continue;
        }
        engine::Transform* spot = starSpots[static_cast<std::size_t>(id)];
        engine::GameObject* object = engine::Prefabs::Instantiate(starPrefab, spot);
        CollectableStar* star = object ? object->GetComponent<CollectableStar>() : nullptr;
        if (star == nullptr) {
            engine::Log::Error("CollectableStarsController: no star template '" + starPrefab + "'");
            return;
        }
        object->SetName("CollectableStar" + std::to_string(id));
        stars_.emplace_back(star);
        // A restored star stands on its spot and can be touched at once.
        if (!flyIn) {
            star->GetTransform().SetPosition(spot->Position());
            InitStar(*star, id);
            continue;
        }
        const engine::Vector3 spotAt = spot->Position();
        // With no egg the star starts on its own spot, which makes the flight's length and time
        // zero.
        const engine::Vector3 eggAt = lockedEgg ? lockedEgg->GetTransform().Position() : spotAt;
        star->GetTransform().SetPosition({eggAt.x, eggAt.y, star->GetTransform().Position().z});
        // The time grows with the distance, so all stars fly equally fast: one that crosses half
        // the walls' distance needs half of FLY_IN_TIME.
        const float time = FLY_IN_TIME * engine::Vector3::Distance(spotAt, eggAt) / WallsDistance();
        engine::Ref<CollectableStarsController> self(this);
        engine::Ref<CollectableStar> starRef(star);
        // The touch handler is set on arrival, so a tap during the flight collects nothing.
        engine::Tweens::Move(star->GetTransform(), spotAt, time).OnComplete([self, starRef, id] {
            if (self && starRef) self->InitStar(*starRef, id);
        });
    }
}

void CollectableStarsController::InitStar(CollectableStar& star, int id) {
    star.EnableAnimations();
    engine::Ref<CollectableStarsController> self(this);
    engine::Ref<CollectableStar> starRef(&star);
    // Assigned, not added, so setting up a star again cannot make one tap count twice.
    star.OnTouched = [self, starRef, id] {
        if (self && starRef) self->OnStarClick(id, *starRef);
    };
}

// --- collecting -------------------------------------------------------------------------------

void CollectableStarsController::OnStarClick(int id, CollectableStar& star) {
    // The bar stays off during the flight and the count; OnStarCollected turns it back on.
    if (StarsBar* bar = starsBar.Get()) bar->SetInteractable(false);
    auto it = std::find(availableStars.begin(), availableStars.end(), id);
    // A second tap on a star already in flight finds its id gone and stops here.
    if (it == availableStars.end()) return;
    availableStars.erase(it);
    // Saved at the tap, so a star still counts as taken if the flight is cut short.
    PlayerDataManager::Instance().SetAvailableStars(availableStars);
    // Without a bar or camera the target stays the star's own position, and the move still ends in
    // OnStarCollected.
    engine::Vector3 target = star.GetTransform().Position();
    StarsBar* bar = starsBar.Get();
    if (bar != nullptr && mainCamera) {
        if (auto* rect = bar->GetGameObject().GetComponent<engine::ui::RectTransform>()) {
            engine::Vector3 corners[4];
            rect->GetWorldCorners(corners);
            // The midpoint of two opposite corners is the bar's centre.
            const engine::Vector3 screen = (corners[0] + corners[2]) * 0.5f;
            // The third value is the depth from the camera, which keeps the star in its own plane:
            // a star at z 0 seen from z -10 gives 10.
            target = mainCamera->ScreenToWorldPoint({screen.x, screen.y, star.GetTransform().Position().z - mainCamera->GetTransform().Position().z});
        }
    }
    const float distance = engine::Vector3::Distance(star.GetTransform().Position(), target);
    engine::Tweens::Scale(star.GetTransform(), 0.0f, distance * 0.5f / 500.0f);
    engine::Ref<CollectableStarsController> self(this);
    engine::Ref<CollectableStar> starRef(&star);
    engine::Tweens::Move(star.GetTransform(), target, STAR_FLIGHT_TIME).OnComplete([self, starRef] {
        if (self && starRef) self->OnStarCollected(*starRef);
    });
}

void CollectableStarsController::OnStarCollected(CollectableStar& star) {
    engine::Ref<CollectableStarsController> self(this);
    engine::Ref<CollectableStar> starRef(&star);
    auto done = [self, starRef] {
        if (!self) return;
        if (StarHintsPopupController* popup = self->hintsPopup.Get()) popup->ToggleMapButton(!self->availableStars.empty());
        // Turned on before the check, which may hide the bar and switch this controller off.
        if (StarsBar* bar = self->starsBar.Get()) bar->SetInteractable(true);
        self->CheckIfAllAreCollected();
        if (starRef) engine::Object::Destroy(&starRef->GetGameObject());
    };
    StarsBar* bar = starsBar.Get();
    // Without a bar there is no count to wait for, but the check must still run or the hunt could
    // not end.
    if (bar == nullptr) {
        done();
        return;
    }
    bar->ChangeStars(GetTotalStarsCount() - PlayerDataManager::Instance().GetTotalStarsCount()).OnComplete(done);
}

void CollectableStarsController::CheckIfAllAreCollected() {
    // The second test keeps a creature that already exists from being given again.
    if (PlayerDataManager::Instance().GetTotalStarsCount() >= 1 || AnimalDataManager::AnimalExists(Data().spawnEgg)) return;
    EggRewardsCollectablesController* stickers = eggRewardsCollectables.Get();
    if (stickers != nullptr && stickers->DoesLockedEggExists) {
        // The sticker rewards still need the bar for their own locked egg, so it is refreshed
        // instead of hidden.
        stickers->UpdateBar();
    } else if (StarsBar* bar = starsBar.Get()) {
        bar->Hide();
    }
    AnimalsManager* animals = Animals();
    if (LockedEggController* egg = lockedEgg.Get()) {
        if (animals) {
            auto& locked = animals->LockedNewborns;
            // The egg leaves the list before it is destroyed; entries whose object is already gone
            // are swept out in the same pass.
            locked.erase(std::remove_if(locked.begin(), locked.end(),
                                        [egg](const auto& entry) { return !entry || entry.Get() == egg; }),
                         locked.end());
        }
        engine::Object::Destroy(&egg->GetGameObject());
    }
    lockedEgg = nullptr;
    if (animals) animals->SpawnNewAnimal(Data().spawnEgg, true, CameraMoveTypesOnSpawn::Animated, BabyLifeTypes::Egg);
    // The coin gift is made only while rewarded ads are off.
    if (!Wrenfield::AdServices::RewardedAdsEnabled()) {
        if (RoomBase* room = RoomBase::instance(); room && room->giftsManager) {
            room->giftsManager->CreateCoinsGift(Data().collectStarsBonusCoins);
        }
    }
    // Comes last, as it ends the hunt: OnDisable then removes the handlers.
    GetGameObject().SetActive(false);
}

// --- room start while stars remain --------------------------------------------------------------

void CollectableStarsController::Init() {
    const auto& player = PlayerDataManager::Instance();
    // This working copy has to be loaded before a star can be tapped, because OnStarClick searches
    // it and saves it back.
    availableStars = player.AvailableStars();
    EnableController();
    StarHintsPopupController* popup = hintsPopup.Get();
    // Three cases follow from here: stars left in the room bring back stars, egg and bar; stars
    // left only in mini games bring back egg and bar; with none left neither is created.
    if (availableStars.empty()) {
        if (popup) popup->ToggleMapButton(false);
        if (!player.CollectedStarsInMiniGames()) {
            InitLockedEgg();
            UpdateStarsBar();
            ShowMiniGameStickers();
        }
    } else {
        CreateStars(false);
        InitLockedEgg();
        if (popup) popup->ToggleMapButton(true);
        UpdateStarsBar();
        ShowMiniGameStickers();
    }
    if (popup) popup->ToggleMiniGamesButton(!player.CollectedStarsInMiniGames());
}

// --- hints ------------------------------------------------------------------------------------

void CollectableStarsController::OnStarBarClick() {
    if (SoundController* sounds = SoundController::Instance()) sounds->PlayUISound(UISounds::ButtonClick);
    if (PopupsManager* popups = popupManager.Get()) popups->ShowPopup(Popups::StarHints);
}

void CollectableStarsController::OnEggTouch() {
    OnStarBarClick();
    // The flash shows the player that the egg and the bar belong to the same count.
    if (StarsBar* bar = starsBar.Get()) bar->Flash();
}

void CollectableStarsController::ShowMapHint() {
    if (!availableStars.empty()) {
        // The last star of a longer list is never the one shown.
        const int last = static_cast<int>(availableStars.size()) - 1;
        // For the ids {4, 7, 9} last is 2, so the draw gives index 0 or 1, which is star 4 or 7. A
        // single star takes index 0 without a draw.
        const int i = last > 0 ? engine::Random::Range(0, last) : 0;
        const int id = availableStars[static_cast<std::size_t>(i)];
        // An id without a spot moves nothing, but the popup below still closes.
        if (id >= 0 && id < static_cast<int>(starSpots.size()) && starSpots[static_cast<std::size_t>(id)] != nullptr) {
            if (CameraMovement* camera = cameraMovement.Get()) {
                camera->MoveCameraTo(starSpots[static_cast<std::size_t>(id)]->Position().x, CAMERA_MOVE_TIME);
            }
        }
    }
    if (StarHintsPopupController* popup = hintsPopup.Get()) popup->Close();
}

void CollectableStarsController::ShowMiniGameHint() {
    const auto& player = PlayerDataManager::Instance();
    // Returns before the draw, which needs at least one game to choose from.
    if (player.CollectedStarsInMiniGames()) return;
    const int a = engine::Random::Range(0, player.MiniGamesWithStarsCount());
    RoomBase* room = RoomBase::instance();
    GamesManager* games = room ? room->gamesManager.Get() : nullptr;
    auto play = [games](GamesList game) {
        if (games) games->PlayGame(game);
    };
    // With all three stars open, 0, 1 and 2 lead to Jumper, PopIt and Drawing. A game whose star
    // is taken hands the draw on to the next test: if only Drawing is left, 0 fails the first two
    // and reaches the third.
    if (a == 0 && !player.CollectedJumperPortalStar()) {
        play(GamesList::Jumper);
    } else if (a <= 1 && !player.CollectedPopItStar()) {
        play(GamesList::PopIt);
    } else if (a <= 2 && player.HasDrawingMiniGameStars()) {
        play(GamesList::Drawing);
    }
    if (StarHintsPopupController* popup = hintsPopup.Get()) popup->GetGameObject().SetActive(false);
}
