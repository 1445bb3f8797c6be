/*
 * Runs the restaurant map: on entry it sets up the restaurants, dresses and places the chef,
 * scrolls to where play continues and then presents new content step by step. Restaurants, gift
 * boxes, popup, coins bar and sticker controller report back through callbacks that OnEnable hooks
 * up and OnDisable drops. CheckForNewUnlockedContent is the hub: a pass that finds something to
 * present stops there, and closing the popup starts the next pass. TempDataManager hands in the
 * finished level, the chef's current outfit and a requested sticker hint, while PlayerDataManager
 * holds coins and egg progress. Both ways out pass through Leave, which loads the next scene once
 * the loading screen is shown.
 */
#include "game/restaurant/map/FoodMapController.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/skeleton/SkeletonComponent.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "game/appearance/AnimalSkinsManager.h"
#include "game/appearance/clothes/ClothData.h"
#include "game/appearance/clothes/ClothSkinsManager.h"
#include "game/framework/AnimalDataManager.h"
#include "game/framework/GiftsDataManager.h"
#include "game/framework/PlayerDataManager.h"
#include "game/framework/TempDataManager.h"
#include "game/framework/ads/AdViewer.h"
#include "game/framework/animation/AnimalAnimationsData.h"
#include "game/framework/animation/SpineAnimationsController.h"
#include "game/framework/coins/CoinsBar.h"
#include "game/framework/popups/CoinPopups.h"
#include "game/framework/sound/MusicController.h"
#include "game/framework/sound/SoundController.h"
#include "game/framework/ui/GlobalMessage.h"
#include "game/framework/ui/GraphicFade.h"
#include "game/restaurant/map/FoodMapLevelsController.h"
#include "game/restaurant/map/RestaurantMapLevelsController.h"
#include "game/restaurant/popups/InfoPopupController.h"
#include "game/framework/loading/SceneTransitionController.h"
#include "game/world/badges/NotificationInitializer.h"
#include "game/world/creatures/AnimalAnimationsList.h"
#include "game/world/eggrewards/CollectableSticker.h"
#include "game/world/eggrewards/EggGiftBox.h"
#include "game/world/eggrewards/EggRewardsCollectablesController.h"
#include "game/framework/data/RewardsData.h"
#include "sdk/ads/AdLocation.h"
#include "sdk/ads/AdServices.h"

using engine::Ease;
using engine::Tweens;
using engine::Vector2;
using engine::Vector3;
namespace ui = engine::ui;

namespace {

// The chef clothes each restaurant dresses its chef in.
const std::map<RestaurantType, ChefClothes> chefRestaurantClotheTypeMap = {
    {RestaurantType::FastFood, ChefClothes::FastFood},
    {RestaurantType::Diner, ChefClothes::Diner},
    {RestaurantType::Restaurant, ChefClothes::Restaurant},
};

// A restaurant type without an entry in the map gives ChefClothes::None instead of failing.
ChefClothes ChefClothesOf(RestaurantType type) {
    const auto it = chefRestaurantClotheTypeMap.find(type);
    return it != chefRestaurantClotheTypeMap.end() ? it->second : ChefClothes::None;
}

// An animal with no saved record counts as still locked.
bool EggUnlocked(BabyTypes kind) {
    const EggRewardsPlayerData* saved = PlayerDataManager::Instance().EggRewardAnimalsData().get(kind);
    return saved != nullptr && saved->IsEggUnlocked;
}

// The comparison is "at least", so with 5 stickers required, 4 is incomplete while 5 and 6 are
// both complete.
bool StickersComplete(const LockedEggRewardAnimal& entry) {
    return PlayerDataManager::Instance().GetUnlockedStickersCount(entry.animalType) >= entry.requiredStickersCount;
}

Vector2 Flat(const Vector3& v) { return {v.x, v.y}; }

SoundController* Sounds() { return SoundController::Instance(); }

// A cloth's icon as a UI picture: its drawing, or its colour and label on a rounded card of its size.
engine::PlaceholderLook IconLook(const ClothData& cloth) {
    engine::PlaceholderLook look;
    look.shape = engine::Shape::RoundedRectangle;
    look.cornerRadius = 16.0f;
    // The drawing takes precedence: a text label is set only when the icon has none, and an icon
    // with an empty label shows the cloth's name instead.
    if (cloth.icon) {
        look.color = cloth.icon->look.color;
        look.size = {cloth.icon->width, cloth.icon->height};
        look.drawing = cloth.icon->look.drawing;
        if (look.drawing == nullptr) {
            look.label = {cloth.icon->look.label.empty() ? cloth.name : cloth.icon->look.label, 22.0f, engine::Color::Black(), true};
        }
    } else {
        // Without an icon there is no size to copy, so the card gets a fixed 100 by 100 and
        // carries the cloth's name.
        look.size = {100.0f, 100.0f};
        look.label = {cloth.name, 22.0f, engine::Color::Black(), true};
    }
    return look;
}

}  // namespace

// --- the chef's skeleton over its map place ----------------------------------------------

void ChefFollower::LateUpdate() {
    // Reads the place's x and y as a screen point and projects it into the world at the distance
    // given by depth, so the skeleton stays over its place while the map scrolls. Without an
    // assigned camera the main one is used; without a place or a camera the skeleton stays where
    // it is.
    engine::Transform* at = place.Get();
    engine::Camera* view = camera ? camera.Get() : engine::Camera::Main();
    if (at == nullptr || view == nullptr) return;
    const Vector3 screen = at->Position();
    Vector3 world = view->ScreenToWorldPoint({screen.x, screen.y, depth});
    // Keeps the skeleton's own z, so the projection moves it across the view but doesn't change
    // its depth.
    world.z = GetTransform().Position().z;
    GetTransform().SetPosition(world);
}

// --- binding ------------------------------------------------------------------------------

void FoodMapController::OnEnable() {
    if (ui::Button* home = homeButton.Get()) {
        bindings_.Bind(home, home->onClick, this, [this] { OnHomeClick(); });
    }
    if (InfoPopupController* popup = infoPopup.Get()) {
        // Closing the popup runs the content check again, which is how several unlocks in a row
        // are shown one after another.
        bindings_.Bind(popup, popup->OnClose, this, [this] { CheckForNewUnlockedContent(); });
        bindings_.Bind(popup, popup->OnHomeButtonReach, this, [this] { PlayHomeButtonPopupAnim(); });
    }
    for (auto& ref : restaurants) {
        RestaurantMapLevelsController* restaurant = ref.Get();
        if (restaurant == nullptr) continue;
        bindings_.Bind(restaurant, restaurant->OnBuyRestaurant, this,
                       [this](bool ok, const RestaurantData& data) { OnBuyRestaurant(ok, data); });
        // A bought recipe goes through the same purchase feedback as a restaurant, but with its
        // own picture, title and picture scale of 1.3. The clothes are left alone.
        bindings_.Bind(restaurant, restaurant->OnBuyRecipe, this,
                       [this](bool ok, const FoodLevelsAndPrice& recipe, RestaurantMapLevelsController&) {
                           UpdateAfterPurchase(ok, recipe.image, receiptUnlockTextImage, 1.3f);
                       });
        bindings_.Bind(restaurant, restaurant->OnShowRecipeUnlockAd, this,
                       [this](const FoodLevelsAndPrice& recipe, RestaurantMapLevelsController&, std::function<void()> unlock) {
                           OnWatchRecipeUnlockAd(recipe, std::move(unlock));
                       });
        bindings_.Bind(restaurant, restaurant->OnPlay, this, [this](Scenes scene) { OnPlay(scene); });
        if (EggGiftBox* box = restaurant->GiftBox()) {
            // The gift box callbacks are plain assigned functions that bindings_ doesn't track.
            // They capture this controller, so OnDisable has to clear them one by one.
            box->OnGiftBoxClick = [this](BabyTypes kind, EggGiftBox& b) { TryUnlockEggReward(kind, b); };
            box->OnHomeButtonReach = [this] { PlayHomeButtonPopupAnim(); };
        }
    }
    if (CoinsBar* bar = coinBar.Get()) {
        bindings_.Bind(bar, bar->OnCoinsBarClick(), this, [this] {
            if (WatchAdPopup* popup = coinsPopup.Get()) popup->TryShow();
        });
    }
    if (EggRewardsCollectablesController* stickers = collectablesController.Get()) {
        // The sticker controller's callbacks are assigned directly too and need the same manual
        // clearing in OnDisable.
        stickers->OnBarClickInFoodGame = [this](BabyTypes kind, bool animate) { GoToLockedAnimalStickerHint(kind, animate); };
        stickers->OnBarUpdate = [this] { UpdateCollectablesController(); };
    }
    if (ui::ScrollRect* scroll = scrollRect.Get()) {
        // Each scroll change can bring the waiting gift box into view or out of it, so its hint is
        // recalculated here.
        bindings_.Bind(scroll, scroll->onValueChanged, this, [this](Vector2) { CheckIfGiftBoxIsOnScreen(); });
    }
}

// Mirrors OnEnable: UnbindAll drops the subscriptions made through bindings_, and the directly
// assigned callbacks are set to null by hand. A callback newly assigned in OnEnable must be
// cleared here as well, or it would keep pointing at a disabled controller.
void FoodMapController::OnDisable() {
    bindings_.UnbindAll();
    for (auto& ref : restaurants) {
        if (ref && ref->GiftBox()) {
            ref->GiftBox()->OnGiftBoxClick = nullptr;
            ref->GiftBox()->OnHomeButtonReach = nullptr;
        }
    }
    if (EggRewardsCollectablesController* stickers = collectablesController.Get()) {
        stickers->OnBarClickInFoodGame = nullptr;
        stickers->OnBarUpdate = nullptr;
    }
}

// The ambient sound plays on a pooled source that outlives the scene: it stops with the map.
void FoodMapController::OnDestroy() {
    // A sound was started (the scene change may have silenced it already: then only the
    // line is logged).
    if (!source_.IsPooled()) return;
    // The sound controller may already be gone at this point, in which case the handle is only
    // reset.
    if (SoundController* sounds = SoundController::Instance()) sounds->StopAudioSource(source_);
    source_.Reset();
    engine::Log::Info("FoodGameMap: ambient sound stopped");
}

EggGiftBox* FoodMapController::LockedBox() const { return lockedBox_.Get(); }

// Gives the zero vector when no Home button is assigned, so callers need no check of their own.
Vector3 FoodMapController::HomePosition() const {
    return homeButton ? homeButton->GetTransform().Position() : Vector3{};
}

// --- entering -----------------------------------------------------------------------------

void FoodMapController::Start() {
    if (SceneTransitionController* transition = SceneTransitionController::Instance()) {
        transition->HideLoadingScreen(0.0f, true);
    }
    // The source is looped and exempt from the scene transition muting, so it doesn't end by
    // itself; source_ keeps the handle OnDestroy needs to stop it.
    if (SoundController* sounds = SoundController::Instance(); sounds != nullptr && ambientClip) {
        // At its own pitch: a drawn pitch would take a number from the game's shared random sequence.
        source_ = sounds->PlayAudioClip(ambientClip, {.volume = 1.0f,
                                                      .customPitch = 1.0f,
                                                      .isLooping = true,
                                                      .ignoreSceneTransitionMuting = true});
        if (source_) engine::Log::Info("FoodGameMap: ambient sound playing");
    }
    if (CoinsBar* bar = coinBar.Get()) bar->UpdateCoins(PlayerDataManager::Instance().Coins());

    // Carries along whether all restaurants so far have every level unlocked. With the first
    // complete and the second not, the three Init calls receive true, true and false.
    bool previousComplete = true;
    for (auto& ref : restaurants) {
        RestaurantMapLevelsController* restaurant = ref.Get();
        if (restaurant == nullptr) continue;
        restaurant->Init(eggRewardsData, previousComplete, HomePosition());
        previousComplete = previousComplete && restaurant->IsAllLevelsUnlocked();
        const RestaurantData* data = restaurant->Data();
        // A restaurant without data is treated as having no recipes. A recipe without levels is
        // only logged and doesn't stop the map from loading.
        for (const FoodLevelsAndPrice& recipe : data != nullptr ? data->levels : std::vector<FoodLevelsAndPrice>{}) {
            if (recipe.levels.empty()) {
                engine::Log::Error("FoodGameMap: recipe " + recipe.name + " of " + data->name +
                                   " has no levels; it cannot be played");
            }
        }
    }
    // An empty restaurant list leaves previousComplete true, so the extra test keeps a map with no
    // restaurants from counting as finished.
    isAllLevelsCompleted_ = previousComplete && !restaurants.empty();

    if (engine::SkeletonAnimation* chefSkeleton = skeleton.Get()) {
        // The custom skin is set up before any outfit, because UpdateChefClothes fetches it by
        // chefType and makes no skin changes when it gets none.
        AnimalSkinsManager::instance().SetCustomSkin(chefType, *chefSkeleton, "FoodGameChef", false);
        if (AnimalAnimationsList* list = animations.Get()) chefAnimations_ = list->Init(*chefSkeleton);
    }
    // On a finished map the chef stands at the finish in the master chef outfit with the Airplane
    // animation looping. Otherwise the chef stands at the current progress point and idles.
    if (isAllLevelsCompleted_) {
        if (chef && finish) {
            const Vector3 at = finish->Position();
            PlaceChef(at);
        }
        if (chefAnimations_ && animations && animations->animationsData) Loop(animations->animationsData->Airplane());
        if (ClothSkinsManager* clothes = clothController.Get(); clothes && clothes->MasterChefItems()) {
            UpdateChefClothes(ChefClothes::MasterChef, clothes->MasterChefItems()->chefClothes);
        }
    } else {
        Vector3 at;
        if (TryGetAnimalPosition(at)) PlaceChef(at);
        // Searches from the last restaurant back, so the furthest unlocked one with data decides
        // the outfit. The search ends there even if that restaurant has no clothes set, and the
        // chef isn't changed in that case.
        for (auto it = restaurants.rbegin(); it != restaurants.rend(); ++it) {
            if (!*it || !(*it)->IsUnlocked() || !(*it)->Data()) continue;
            const RestaurantData& data = *(*it)->Data();
            if (data.clothes) UpdateChefClothes(ChefClothesOf(data.type), data.clothes->chefClothes);
            break;
        }
        if (chefAnimations_ && animations && animations->animationsData) Loop(animations->animationsData->Idle0());
    }

    // The screen is covered before the first scroll, so the jump to the starting position happens
    // behind the fader.
    if (ui::Image* fade = fader.Get()) {
        fade->GetGameObject().SetActive(true);
        SetAlpha(*fade, 1.0f);
    }
    // This has to come before the scroll: it gives the content its full width and supplies the
    // total that limits the scroll range.
    const MapData map = CalculateMapData();
    const Vector3 chefAt = chef ? chef->Position() : Vector3{};
    // With a restaurant on sale the view centres halfway between the chef and its buy button: a
    // chef at x 400 and a button at x 1000 give a focus of x 700. With nothing on sale the chef
    // alone is the focus.
    const Vector3 focus = map.buyPosition ? (chefAt + *map.buyPosition) * 0.5f : chefAt;
    TryUpdateMapScrollPositionX(focus, map.width, false, true, 1.0f);
    if (ui::Image* fade = fader.Get()) {
        // The fade can outlast this controller, so the completion callback holds a checked
        // reference and does nothing once the controller is gone.
        engine::Ref<FoodMapController> self(this);
        FadeAlpha(*fade, 0.0f, 0.8f).SetEase(Ease::OutQuart).OnComplete([self] {
            if (self) self->InitDataWithAnimations();
        });
    } else {
        // Without a fader there is no fade to wait for, so the same step runs at once.
        InitDataWithAnimations();
    }

    if (EggRewardsCollectablesController* stickers = collectablesController.Get()) {
        // Eggs that were unlocked earlier but still lack stickers get their clickable stickers
        // back on entry. Locked eggs and finished sets are left out.
        for (const auto& [kind, entry] : eggRewardsData.LockedAnimals()) {
            if (EggUnlocked(kind) && !StickersComplete(entry)) {
                stickers->SpawnClickableStickers(eggRewardsData, kind, {}, Flat(HomePosition()), false);
            }
        }
    }
}

// Applies the result of the level just played, if TempDataManager holds one, and then starts the
// content chain. It runs after the fade-in, so walks and popups aren't hidden behind the fader.
void FoodMapController::InitDataWithAnimations() {
    if (ui::Image* fade = fader.Get()) fade->GetGameObject().SetActive(false);
    TempDataManager& temp = TempDataManager::instance();
    if (temp.SelectedFoodLevel && temp.SelectedFoodLevel->Food()) {
        const FoodType food = temp.SelectedFoodLevel->Food()->Type();
        for (auto& ref : restaurants) {
            RestaurantMapLevelsController* restaurant = ref.Get();
            // Only the first restaurant that has this food is handled; the break further down ends
            // the search even when no new level was unlocked.
            if (restaurant == nullptr || !restaurant->HasFoodType(food)) continue;
            if (restaurant->TryUnlockNextLevel(food)) {
                // A walk begins with its own cheer, so the chef cheers on the spot only if no walk
                // was started.
                if (!UpdateAnimalPosition()) PlayHappy(false);
                // Missing entries in the list count as complete, so an empty slot can't block the
                // master chef reward.
                const bool allComplete = std::all_of(restaurants.begin(), restaurants.end(),
                                                     [](const auto& r) { return !r || r->IsAllLevelsUnlocked(); });
                // The bonus starts as the normal level reward, and finishing the last level
                // replaces it instead of adding to it. With 50 and 500 coins set in the rewards
                // data, the final level gives 500, not 550. Without rewards data the bonus is 0.
                int bonus = rewardsData ? rewardsData->foodLevelCompleteCoins() : 0;
                if (allComplete) {
                    isAllLevelsCompleted_ = true;
                    bonus = rewardsData ? rewardsData->masterChefCoins() : 0;
                    ClothSkinsManager* clothes = clothController.Get();
                    auto master = clothes != nullptr ? clothes->MasterChefItems() : nullptr;
                    // The picture and message are set before Show is called below. If the master
                    // outfit has no first item, the popup keeps the picture it had.
                    if (InfoPopupController* popup = infoPopup.Get()) {
                        if (master && !master->chefClothes.empty() && master->chefClothes.front()) {
                            popup->SetImage(IconLook(*master->chefClothes.front()), 1.0f);
                        }
                        popup->SetMessageImage(masterChefLabel, 3.0f);
                    }
                    if (master) UpdateChefClothes(ChefClothes::MasterChef, master->chefClothes);
                    // No later purchase will unlock the last restaurant's clothes, so they are
                    // unlocked here together with the master set. Either pointer may be null,
                    // which UnlockNewClothes skips.
                    std::vector<const RestaurantClothesData*> sets{master.get()};
                    if (!restaurants.empty() && restaurants.back() && restaurants.back()->Data()) {
                        sets.push_back(restaurants.back()->Data()->clothes.get());
                    }
                    UnlockNewClothes(sets);
                    if (InfoPopupController* popup = infoPopup.Get()) popup->Show();
                    // Sends the chef to the finish, taking over from a walk that
                    // UpdateAnimalPosition may have begun a moment ago; WalkAnimal stops the
                    // pending routine first.
                    if (finish) WalkAnimal(finish->Position());
                }
                // The bonus is turned into a coins gift only when rewarded ads are switched off
                // and there is something to give.
                if (!Wrenfield::AdServices::RewardedAdsEnabled() && bonus > 0) {
                    GiftsDataManager::instance().AddOrIncreaseCoinsGift(bonus, false);
                }
            }
            break;
        }
        // Clears the selection even when no restaurant matched, so the same finished level isn't
        // applied again on the next visit.
        temp.SelectedFoodLevel.reset();
    }
    CheckForNewUnlockedContent();
}

// --- the new-content chain ------------------------------------------------------------------

void FoodMapController::CheckForNewUnlockedContent() {
    // One pass of the chain, in fixed order: free restaurants, new content inside unlocked
    // restaurants, a new egg, and last the stickers, scrolling and box opening. The first three
    // end the pass when they apply, so what they show isn't overlapped by the later steps. Nothing
    // is started once the scene is being left.
    if (leaving_) return;
    for (auto& ref : restaurants) {
        RestaurantMapLevelsController* restaurant = ref.Get();
        // A restaurant priced at 0 is bought without a tap, through the same click path as a paid
        // one, so the usual purchase handling follows.
        if (restaurant != nullptr && restaurant->Price() == 0 && !restaurant->IsUnlocked()) {
            restaurant->OnBuyClick();
            return;
        }
    }
    for (auto& ref : restaurants) {
        RestaurantMapLevelsController* restaurant = ref.Get();
        if (restaurant != nullptr && restaurant->IsUnlocked() && restaurant->CheckForNewUnlockedContent()) return;
    }
    // Only the flag is cleared in this block. unlockGiftBox stays set on purpose of order: the
    // popup comes first, and the pass after it closes finds the flag down and opens the box at the
    // bottom of this method.
    if (isNewEggUnlocked) {
        EggGiftBox* box = unlockGiftBox.Get();
        ShowUnlockPopup(newEggLabel, box != nullptr ? box->LockedEggAnimal.animalEgg : engine::PlaceholderLook{}, std::nullopt,
                        3.0f);
        if (InfoPopupController* popup = infoPopup.Get(); popup != nullptr && box != nullptr) {
            popup->ShowEggInImage(box->LockedEggAnimal.animalType);
        }
        if (EggRewardsCollectablesController* stickers = collectablesController.Get()) stickers->HideLockedEggHint();
        // With no waiting box, scrolling can't bring back the hint that was just hidden.
        lockedBox_ = nullptr;
        isNewEggUnlocked = false;
        return;
    }
    UpdateCollectablesController();
    // This is a reference into the shared data, so setting it to None below uses up the request,
    // and later passes scroll normally again.
    BabyTypes& hinted = TempDataManager::instance().SelectedLockedAnimalForHint;
    if (hinted != BabyTypes::None) {
        GoToLockedAnimalStickerHint(hinted, true);
        hinted = BabyTypes::None;
    } else if (!unlockGiftBox) {
        // Reached only when no hint was requested and no box is waiting to open; with a box
        // waiting, the map holds still for the opening.
        const MapData map = CalculateMapData();
        Vector3 focus = chef ? chef->Position() : Vector3{};
        // The focus changes only if a walk is requested, so the view goes to where the chef is
        // heading, and otherwise to where the chef stands.
        if (!isAllLevelsCompleted_) UpdateAnimalPosition(&focus);
        if (map.buyPosition) focus = (focus + *map.buyPosition) * 0.5f;
        TryUpdateMapScrollPositionX(focus, map.width, true, true, 1.0f);
    }
    // Second half of an egg unlock, after its popup: the stickers are spawned using the positions
    // of the box and Home, and the box plays its opening. Clearing unlockGiftBox afterwards makes
    // this happen once per unlock.
    if (EggGiftBox* box = unlockGiftBox.Get()) {
        if (EggRewardsCollectablesController* stickers = collectablesController.Get()) {
            stickers->SpawnClickableStickers(eggRewardsData, box->LockedEggAnimal.animalType,
                                             Flat(box->GetTransform().Position()), Flat(HomePosition()), true);
        }
        box->PlayUnlockAnimation();
        if (SoundController* sounds = Sounds()) sounds->PlayInteractionSound(InteractionSounds::BoxOpen);
        unlockGiftBox = nullptr;
    }
}

// Fills in the message, picture and fly-out target before showing the popup. A missing flyOut is
// passed on as the zero vector, which also replaces a target left from an earlier use.
void FoodMapController::ShowUnlockPopup(const engine::PlaceholderLook& label, const engine::PlaceholderLook& picture,
                                        const std::optional<Vector3>& flyOut, float scale) {
    InfoPopupController* popup = infoPopup.Get();
    if (popup == nullptr) return;
    popup->SetMessageImage(label, 2.0f);
    popup->SetImage(picture, scale);
    popup->SetIconFlyOutTarget(flyOut.value_or(Vector3{}));
    popup->Show();
    if (SoundController* sounds = Sounds()) sounds->PlayAnimalSound(AnimalSounds::AnimalBirthday);
}

// --- stickers and gift boxes ----------------------------------------------------------------

void FoodMapController::UpdateCollectablesController() {
    // Works in two steps: first it announces eggs whose sticker sets are complete, then it decides
    // whether the sticker bar or a still locked gift box gets the player's attention.
    EggRewardsCollectablesController* stickers = collectablesController.Get();
    if (stickers == nullptr) return;
    for (const auto& [kind, entry] : eggRewardsData.LockedAnimals()) {
        // While a clicked sticker's animal is recorded, only that animal may be announced.
        if (stickers->ClickedStickerAnimal && stickers->ClickedStickerAnimal->animalType != kind) continue;
        // The hint needs an unlocked egg and a full sticker set, and stops once the animal exists.
        if (EggUnlocked(kind) && !AnimalDataManager::AnimalExists(kind) && StickersComplete(entry)) {
            stickers->ShowUnlockedEggHint(entry.animalEgg, kind);
        }
    }
    lockedBox_ = nullptr;
    for (const auto& [kind, entry] : eggRewardsData.LockedAnimals()) {
        // The first unlocked egg with stickers missing takes the bar and ends the method.
        // lockedBox_ is null by then, so no off-screen box hint appears while stickers are being
        // collected.
        if (EggUnlocked(kind)) {
            if (StickersComplete(entry)) continue;
            // If the bar already shows this animal only its count is refreshed; a different animal
            // needs a full Init.
            if (stickers->LockedAnimal == kind) {
                stickers->ChangeBarCount(nullptr);
            } else {
                stickers->Init(entry);
            }
            return;
        }
        // Looks for a still locked restaurant that holds this egg. If there is none the loop goes
        // on to the next animal; otherwise that restaurant's box becomes the one hinted at while
        // scrolling.
        auto waiting = std::find_if(restaurants.begin(), restaurants.end(), [kind](const auto& r) {
            return r && r->Data() && r->Data()->lockedAnimalType == kind && !r->IsUnlocked();
        });
        if (waiting != restaurants.end()) {
            lockedBox_ = (*waiting)->GiftBox();
            break;
        }
    }
    // Reached when no egg is collecting stickers, whether or not a waiting box was found.
    stickers->HideStickerBar();
}

// Compares the box's x with the screen width: on a 1000 wide screen, a box at 1500 gives 1.5 and
// the hint shows, while one at 800 gives 0.8 and it hides. A box past the left edge is also below
// 1, so the hint is only for boxes still ahead on the right.
void FoodMapController::CheckIfGiftBoxIsOnScreen() {
    EggGiftBox* box = lockedBox_.Get();
    EggRewardsCollectablesController* stickers = collectablesController.Get();
    if (box == nullptr || stickers == nullptr) return;
    const float screenWidth = screenRect ? screenRect->WorldRect().width : 1.0f;
    const float viewportX = screenWidth > 0.0f ? box->GetTransform().Position().x / screenWidth : 0.0f;
    if (viewportX < 1.0f) {
        stickers->HideLockedEggHint();
    } else {
        stickers->ShowLockedEggHint(box->LockedEggAnimal, viewportX, box->GetTransform().Position().y);
    }
}

// Ignores an egg that is already unlocked, so repeated taps have no effect. The flag, the box and
// the saved unlock are all set before the content check because it reads them. If that pass is
// taken up by something earlier in the chain, the flag waits for a later one.
void FoodMapController::TryUnlockEggReward(BabyTypes kind, EggGiftBox& box) {
    if (EggUnlocked(kind)) return;
    isNewEggUnlocked = true;
    unlockGiftBox = &box;
    PlayerDataManager::Instance().SetEggRewardAnimalUnlocked(kind);
    engine::Log::Info("FoodGameMap: the " + EnumName(kind) + " egg is unlocked");
    CheckForNewUnlockedContent();
}

// Scrolls to where the player can make progress with this animal: the first sticker active in the
// scene, or else the gift box of the restaurant that holds its egg. With neither, the map doesn't
// move.
void FoodMapController::GoToLockedAnimalStickerHint(BabyTypes kind, bool animate) {
    auto restaurant = std::find_if(restaurants.begin(), restaurants.end(),
                                   [kind](const auto& r) { return r && r->Data() && r->Data()->lockedAnimalType == kind; });
    const MapData map = CalculateMapData();
    std::optional<Vector3> target;
    if (EggRewardsCollectablesController* stickers = collectablesController.Get()) {
        auto list = stickers->EggRewardsClickableStickers().find(kind);
        if (list != stickers->EggRewardsClickableStickers().end()) {
            for (const auto& sticker : list->second) {
                if (sticker && sticker->GetGameObject().ActiveInHierarchy()) {
                    target = sticker->GetTransform().Position();
                    break;
                }
            }
        }
    }
    if (!target && restaurant != restaurants.end() && (*restaurant)->GiftBox()) {
        target = (*restaurant)->GiftBox()->GetTransform().Position();
    }
    if (!target) return;
    target->z = 0.0f;
    // The factor of 0.55 shortens the scroll to 55 percent of the time the same distance takes at
    // factor 1.
    TryUpdateMapScrollPositionX(*target, map.width, animate, false, 0.55f);
}

void FoodMapController::PlayHomeButtonPopupAnim() {
    if (ui::Button* home = homeButton.Get()) {
        engine::Transform& t = home->GetTransform();
        // Stopping the running tween and resetting the scale keeps quick repeats from starting at
        // a half-grown size. The two yoyo loops grow the button to 1.2 and bring it back, 0.4
        // seconds each way.
        Tweens::Kill(t);
        t.SetLocalScale({1.0f, 1.0f, 1.0f});
        Tweens::Scale(t, Vector3{1.2f, 1.2f, 0.0f}, 0.4f).SetEase(Ease::InBounce).SetLoops(2, engine::LoopType::Yoyo);
    }
    if (SoundController* sounds = Sounds()) sounds->PlayAnimalSound(AnimalSounds::AnimalEggAppear);
}

// --- the map's layout and scrolling ------------------------------------------------------------

FoodMapController::MapData FoodMapController::CalculateMapData() {
    // Does more than measure: it also puts the next restaurant on sale and resizes the scroll
    // content, so calling it changes the map.
    MapData map;
    for (auto& ref : restaurants) {
        RestaurantMapLevelsController* restaurant = ref.Get();
        if (restaurant == nullptr) continue;
        map.width += restaurant->Width();
        // A locked restaurant goes on sale only if those before it have all levels unlocked. With
        // the first complete and the second locked, the second is offered.
        if (map.allComplete && !restaurant->IsUnlocked()) {
            map.buyPosition = restaurant->BuyButtonPositionX();
            restaurant->SetAvailableToBuy(true);
        }
        map.allComplete = map.allComplete && restaurant->IsAllLevelsUnlocked();
    }
    if (mapContentRect) {
        // The content becomes as wide as all present restaurants together; its height stays as it
        // was.
        Vector2 size = mapContentRect->SizeDelta();
        size.x = map.width;
        mapContentRect->SetSizeDelta(size);
    }
    return map;
}

// Moves the content so that focus lands in the middle of the screen, as far as the map's edges
// allow. Only the x of focus is used. The time grows with the distance, so cameraMoveSpeed acts as
// seconds per unit and a larger value scrolls more slowly.
void FoodMapController::TryUpdateMapScrollPositionX(const Vector3& focus, float totalWidth, bool animate, bool inOutQuart, float speedFactor) {
    ui::RectTransform* content = mapContentRect.Get();
    if (content == nullptr || screenRect == nullptr) return;
    const float screenWidth = screenRect->GetRect().width;
    const float screenPixels = screenRect->WorldRect().width;
    // Turns the focus into a fraction of the screen, then into the content's own units. With a
    // rect 2000 wide in world space and 1000 in local units, a focus at 1500 from its left edge
    // gives 0.75 and an offset of 250, so content at -100 aims for -350.
    const float viewportX = screenPixels > 0.0f ? (focus.x - screenRect->WorldRect().x) / screenPixels : 0.5f;
    const float offset = (viewportX - 0.5f) * screenWidth;
    const float current = content->AnchoredPosition().x;
    float target = current - offset;
    // Content positions run from this lower limit up to 0. For a 3000 wide map on a 1000 wide
    // screen the limit is -2000, so a target of -2300 becomes -2000 and one of 40 becomes 0.
    const float lower = screenWidth - totalWidth;
    if (target < lower) {
        target = lower;
    } else if (target > 0.0f) {
        target = 0.0f;
    }
    // A move this small isn't worth starting, and returning here also leaves any current scroll
    // movement alone.
    if (std::abs(target - current) < 0.1f) return;
    // Both the scroll view's leftover movement and an earlier content tween would go on writing
    // the position, so they are stopped before a new one is set.
    if (ui::ScrollRect* scroll = scrollRect.Get()) scroll->StopMovement();
    Tweens::Kill(*content);
    if (!animate) {
        content->SetAnchoredPosition({target, content->AnchoredPosition().y});
        // The position was set directly, so the listeners are notified by hand, among them the
        // gift box check.
        if (ui::ScrollRect* scroll = scrollRect.Get()) scroll->onValueChanged(scroll->NormalizedPosition());
        return;
    }
    engine::Ref<ui::RectTransform> ref(content);
    const float y = content->AnchoredPosition().y;
    Tweens::Value(current, target, cameraMoveSpeed * std::abs(target - current) * speedFactor,
                  [ref, y, this](const float& x) {
                      if (!ref) return;
                      ref->SetAnchoredPosition({x, y});
                      CheckIfGiftBoxIsOnScreen();
                  })
        .SetTarget(content)
        .SetEase(inOutQuart ? Ease::InOutQuart : Ease::OutQuad);
}

// --- the chef -------------------------------------------------------------------------------

bool FoodMapController::TryGetAnimalPosition(Vector3& position) const {
    // Walks the restaurants in order and lets each open one overwrite the result, so the last open
    // one supplies the position. If all open ones are complete, the first closed one offers its
    // initial spot instead. For example, with the first complete and the second open but
    // unfinished, the chef belongs at the second's active point. The search never goes past the
    // first closed restaurant.
    bool found = false;
    bool allComplete = true;
    position = {};
    for (const auto& ref : restaurants) {
        const RestaurantMapLevelsController* restaurant = ref.Get();
        if (restaurant == nullptr) continue;
        if (restaurant->UnlockedOrHasAvailableToBuy()) {
            found = restaurant->GetActivePointPosition(position);
            allComplete = allComplete && restaurant->IsAllLevelsUnlocked();
            continue;
        }
        if (allComplete) {
            position = restaurant->InitialRestaurantAnimalPosition();
            found = true;
        }
        break;
    }
    return found;
}

// The chef's place hangs from the map content's pivot, so its anchored position is its
// local position; the content's scrolling re-places it from there.
Vector2 FoodMapController::ChefLocal(const Vector3& world) const {
    engine::Transform* place = chef.Get();
    if (place == nullptr) return {};
    const Vector3 local = place->Parent() != nullptr ? place->Parent()->InverseTransformPoint(world) : world;
    return {local.x, local.y};
}

// Moves the chef at once, without walking. A running walk tween is stopped first, or its next step
// would overwrite the new position.
void FoodMapController::PlaceChef(const Vector3& world) {
    engine::Transform* place = chef.Get();
    if (place == nullptr) return;
    ui::RectTransform& rect = ui::RectOf(place->GetGameObject());
    Tweens::Kill(rect);
    rect.SetAnchoredPosition(ChefLocal(world));
}

// Returns false when there is no chef, no position to go to, or the chef is already within
// MoveThreshold. walkTarget is written only when the result is true, so a caller's default stays
// in place otherwise.
bool FoodMapController::UpdateAnimalPosition(Vector3* walkTarget) {
    Vector3 target;
    if (chef == nullptr || !TryGetAnimalPosition(target)) return false;
    if ((target - chef->Position()).Magnitude() <= MoveThreshold) return false;
    WalkAnimal(target);
    if (walkTarget != nullptr) *walkTarget = target;
    return true;
}

void FoodMapController::WalkAnimal(const Vector3& target) {
    engine::Transform* place = chef.Get();
    if (place == nullptr) return;
    // The target is converted to the chef's local space right away, so it stays correct if the map
    // scrolls during the walk.
    const Vector2 local = ChefLocal(target);
    if ((local - ui::RectOf(place->GetGameObject()).AnchoredPosition()).Magnitude() <= MoveThreshold) return;
    // A routine that is still held is replaced, and the new one skips the cheer so the chef
    // doesn't celebrate twice in a row.
    const bool wasWalking = static_cast<bool>(walkRoutine);
    if (wasWalking) StopCoroutine(walkRoutine);
    walkRoutine = StartCoroutine(Walk(local, !wasWalking));
}

// Cheers first if asked, then turns the chef to the target and hands the movement to a tween that
// outlives this routine.
engine::Routine FoodMapController::Walk(Vector2 target, bool happyFirst) {
    const AnimalAnimationsData* table = animations && animations->animationsData ? animations->animationsData.get() : nullptr;
    if (happyFirst && table != nullptr && chefAnimations_ != nullptr) {
        if (SoundController* sounds = Sounds()) sounds->PlayAnimalSound(AnimalSounds::AnimalYaaYY);
        auto entry = chefAnimations_->PlayAnimation(table->Airplane(), true);
        // Sets off halfway through the cheer: an animation ending at 2 seconds gives a 1 second
        // wait. If no animation entry came back, the wait is half a second.
        co_await engine::WaitForSeconds(entry ? entry->AnimationEnd() * 0.5f : 0.5f);
    }
    // The chef is looked up only after the wait, since the place may have gone or moved in the
    // meantime.
    engine::Transform* place = chef.Get();
    if (place == nullptr) co_return;
    ui::RectTransform& rect = ui::RectOf(place->GetGameObject());
    const Vector2 from = rect.AnchoredPosition();
    if (table != nullptr && chefAnimations_ != nullptr) {
        // A target with exactly the same x counts as left.
        const Direction facing = target.x > from.x ? Direction::Right : Direction::Left;
        chefAnimations_->PlayAnimation(table->WalkDirectional().GetDirectionAnimation(facing), true);
    }
    Tweens::Kill(rect);
    // Time follows distance at 0.002 seconds per unit, so a 500 unit walk takes 1 second and long
    // walks aren't rushed.
    const float seconds = (target - from).Magnitude() * 0.002f;
    engine::Log::Info("FoodGameMap: the chef walks " + std::string(target.x > from.x ? "right" : "left"));
    walkRoutine = {};
    engine::Ref<FoodMapController> self(this);
    engine::Ref<ui::RectTransform> moved(&rect);
    Tweens::Value(from, target, seconds, [moved](const Vector2& at) {
        if (moved) moved->SetAnchoredPosition(at);
    })
        .SetTarget(&rect)
        .SetEase(Ease::InOutSine)
        .OnComplete([self] {
            // The tween may finish after the controller or its animation data is gone, so each is
            // checked. Whether the map is complete is read on arrival, so a completion noted
            // during the walk still ends in the celebration.
            if (!self || !self->chefAnimations_ || !self->animations || !self->animations->animationsData) return;
            const AnimalAnimationsData& data = *self->animations->animationsData;
            if (self->isAllLevelsCompleted_) {
                self->Loop(data.Airplane());
                if (SoundController* sounds = Sounds()) sounds->PlayAnimalSound(AnimalSounds::AnimalYaaYY);
            } else {
                self->Loop(data.Idle0());
            }
        });
}

// The sound plays even if the chef's animations aren't available. A single cheer queues the idle
// loop behind it, so the chef doesn't stop on the last frame.
void FoodMapController::PlayHappy(bool looping) {
    if (SoundController* sounds = Sounds()) sounds->PlayAnimalSound(AnimalSounds::AnimalYaaYY);
    if (chefAnimations_ == nullptr || !animations || !animations->animationsData) return;
    const AnimalAnimationsData& data = *animations->animationsData;
    chefAnimations_->PlayAnimation(data.Airplane(), looping);
    if (!looping) chefAnimations_->AddToPlaySequence(data.Idle0(), true, 0.0f);
}

void FoodMapController::Loop(const SpineAni& animation) {
    if (chefAnimations_ != nullptr) chefAnimations_->PlayAnimation(animation, true);
}

// Changes the chef to a new outfit piece by piece, keeping one cloth per type and leaving on those
// of the old outfit whose type the new one doesn't cover. currentClothes_ must match what was put
// on, because swapping pieces and LoadHomeScene both take clothes off by that list.
void FoodMapController::UpdateChefClothes(ChefClothes clothes, const std::vector<std::shared_ptr<const ClothData>>& list) {
    TempDataManager& temp = TempDataManager::instance();
    if (clothes == temp.CurrentChefClothes) {
        // The outfit is already the current one, so the skin isn't touched. A newly created
        // controller starts with an empty list and only needs to learn what is worn.
        if (currentClothes_.empty()) currentClothes_ = list;
        return;
    }
    temp.CurrentChefClothes = clothes;
    ClothSkinsManager* manager = clothController.Get();
    auto skin = AnimalSkinsManager::instance().GetCustomSkin(chefType);
    for (const auto& cloth : list) {
        // Empty entries and pieces already worn are skipped, so a cloth shared by two outfits
        // isn't added twice.
        if (!cloth || std::find(currentClothes_.begin(), currentClothes_.end(), cloth) != currentClothes_.end()) continue;
        auto worn = std::find_if(currentClothes_.begin(), currentClothes_.end(),
                                 [&](const auto& c) { return c && c->type == cloth->type; });
        if (worn != currentClothes_.end()) {
            // The cloth has to be taken off the skin before the erase, because worn no longer
            // points to it afterwards.
            if (manager && skin) manager->RemoveCustomSkinCloth(*skin, **worn);
            currentClothes_.erase(worn);
        }
        currentClothes_.push_back(cloth);
        if (manager && skin) manager->AddClothToCustomSkin(*skin, *cloth);
    }
    if (engine::SkeletonAnimation* chefSkeleton = skeleton.Get(); chefSkeleton && chefSkeleton->GetSkeleton()) {
        // In Spine, slots keep their old attachments after a skin change until they are reset, so
        // this makes the new clothes show.
        chefSkeleton->GetSkeleton()->SetSlotsToSetupPose();
    }
}

// Unlocks everything in the given sets: chef clothes, the ordering animals' clothes and the bonus
// items, which are listed only by type and name. Null sets are skipped, so callers can pass
// lookups that found nothing.
void FoodMapController::UnlockNewClothes(const std::vector<const RestaurantClothesData*>& sets) {
    PlayerDataManager& player = PlayerDataManager::Instance();
    NotificationInitializer* badges = NotificationInitializer::Instance();
    // Keeps the unlock and its badge notification together; without a badge controller the cloth
    // is still unlocked.
    auto unlock = [&](ClothType type, const std::string& name) {
        player.UnlockCloth(type, name);
        if (badges != nullptr) badges->QueueRuntimeClothesNotification(name, type);
    };
    for (const RestaurantClothesData* set : sets) {
        if (set == nullptr) continue;
        for (const auto& cloth : set->chefClothes) {
            if (cloth) unlock(cloth->type, cloth->name);
        }
        for (const auto& cloth : set->orderingAnimalClothes) {
            if (cloth) unlock(cloth->type, cloth->name);
        }
        for (const ClothTypeName& named : set->bonusUnlockClothNames) unlock(named.type, named.name);
    }
}

// Searches from the back: with the first two restaurants complete and the third unfinished, the
// second one's clothes are returned. The result is null if none is complete or the one found has
// no clothes set.
const RestaurantClothesData* FoodMapController::LastCompleteRestaurantClothes() const {
    for (auto it = restaurants.rbegin(); it != restaurants.rend(); ++it) {
        if (*it && (*it)->IsAllLevelsUnlocked() && (*it)->Data()) return (*it)->Data()->clothes.get();
    }
    return nullptr;
}

// --- buying ---------------------------------------------------------------------------------

void FoodMapController::UpdateAfterPurchase(bool success, const engine::PlaceholderLook& picture,
                                            const engine::PlaceholderLook& title, float scale) {
    // A failed purchase gives only the sound and the coins bar's reaction; no popup opens, so the
    // content chain isn't continued.
    if (!success) {
        if (SoundController* sounds = Sounds()) sounds->PlayUISound(UISounds::NotEnough);
        if (CoinsBar* bar = coinBar.Get()) bar->CoinsNotEnough();
        return;
    }
    // The bar takes the new total from the player data instead of subtracting a price here.
    if (CoinsBar* bar = coinBar.Get()) bar->UpdateCoins(PlayerDataManager::Instance().Coins());
    if (InfoPopupController* popup = infoPopup.Get()) {
        popup->SetMessageImage(title, 2.0f);
        popup->SetImage(picture, scale);
        popup->Show();
    }
}

// The chef puts on the bought restaurant's outfit, while the clothes unlocked for the player come
// from the last completed restaurant. UpdateAfterPurchase runs first because it handles failure as
// well, and everything after it needs success.
void FoodMapController::OnBuyRestaurant(bool success, const RestaurantData& data) {
    UpdateAfterPurchase(success, data.image, restaurantUnlockTextImage, 1.5f);
    if (!success) return;
    engine::Log::Info("FoodGameMap: restaurant " + EnumName(data.type) + " bought");
    if (data.clothes) UpdateChefClothes(ChefClothesOf(data.type), data.clothes->chefClothes);
    UnlockNewClothes({LastCompleteRestaurantClothes()});
}

// Darkens the screen and plays a rewarded ad, running unlock only if the ad was completed.
// isShowingAd_ turns away further requests until the ad's callback has run.
void FoodMapController::OnWatchRecipeUnlockAd(const FoodLevelsAndPrice& recipe, std::function<void()> unlock) {
    if (isShowingAd_) return;
    isShowingAd_ = true;
    ui::Image* fade = fader.Get();
    if (fade != nullptr) {
        Tweens::Kill(*fade);
        fade->GetGameObject().SetActive(true);
        FadeAlpha(*fade, 1.0f, 0.35f);
    }
    engine::Ref<FoodMapController> self(this);
    Utility::AdViewer::PlayAdRewarded(
        Wrenfield::AdLocation::KEYWORD_PURCHASE_BRANCH,
        [self, unlock = std::move(unlock)](bool completed) {
            // If the map was destroyed during the ad nothing more happens, and unlock isn't called
            // either.
            if (!self) return;
            ui::Image* fade = self->fader.Get();
            // After a completed ad the fader is cleared at once, so it doesn't cover what unlock
            // shows. Otherwise it fades out over 0.35 seconds.
            if (completed) {
                if (fade != nullptr) {
                    SetAlpha(*fade, 0.0f);
                    fade->GetGameObject().SetActive(false);
                }
                if (unlock) unlock();
            }
            if (fade != nullptr) {
                Tweens::Kill(*fade);
                engine::Ref<ui::Image> ref(fade);
                FadeAlpha(*fade, 0.0f, 0.35f).OnComplete([ref] {
                    if (ref) ref->GetGameObject().SetActive(false);
                });
            }
            // The flag drops last, so an ad request made from inside unlock is still turned away.
            self->isShowingAd_ = false;
        },
        "FoodMapRecipe_" + EnumName(recipe.foodType), "Not defined");
}

// --- leaving --------------------------------------------------------------------------------

void FoodMapController::OnPlay(Scenes scene) { Leave(scene, false); }

void FoodMapController::OnHomeClick() {
    // Leave has the same guard, but the sound, the outfit reset and the music stop come before it
    // and mustn't run twice.
    if (leaving_) return;
    if (SoundController* sounds = Sounds()) sounds->PlayUISound(UISounds::ButtonClick);
    if (GlobalMessage::IsActive()) GlobalMessage::Instance()->HideMessage();
    // Resetting the shared outfit makes the next visit dress the chef again; otherwise
    // UpdateChefClothes would take the outfit as already worn.
    TempDataManager::instance().CurrentChefClothes = ChefClothes::None;
    if (MusicController* music = MusicController::Instance()) music->StopCurrentTrack();
    Leave(TempDataManager::instance().PreviousRoomScene(), true);
}

// Common way out for playing a level and going home. releaseChef is true only for Home, where the
// chef's skin is taken apart first. Without a transition the error is logged and leaving_ stays
// false, so the map remains usable.
void FoodMapController::Leave(Scenes scene, bool releaseChef) {
    if (leaving_) return;
    SceneTransitionController* transition = SceneTransitionController::Instance();
    if (transition == nullptr) {
        engine::Log::Error("FoodGameMap: no scene transition to open " + EnumName(scene));
        return;
    }
    leaving_ = true;
    if (EggRewardsCollectablesController* stickers = collectablesController.Get()) stickers->HideLockedEggHint();
    // With the box forgotten, a scroll still running can't show the hint again while the scene
    // closes.
    lockedBox_ = nullptr;
    if (WatchAdPopup* popup = coinsPopup.Get()) popup->GetGameObject().SetActive(false);
    sceneToLoad = scene;
    engine::Ref<FoodMapController> self(this);
    // The handler needs its own subscription id to remove itself, but the id exists only after
    // subscribing. The shared pointer lets it be filled in afterwards.
    auto id = std::make_shared<engine::SubscriptionId>();
    *id = transition->onScreenShown += [transition, id, releaseChef, self] {
        transition->onScreenShown -= *id;
        if (!self) return;
        if (releaseChef) {
            self->LoadHomeScene();
        } else {
            self->LoadScene();
        }
    };
    // Called after subscribing and after sceneToLoad is set, so the handler is in place however
    // soon the screen reports that it is shown.
    transition->ShowLoadingScreen(true, 0.0f);
}

void FoodMapController::LoadScene() {
    if (SceneTransitionController* transition = SceneTransitionController::Instance()) transition->StartSceneLoad(sceneToLoad);
}

// Back to the room: the chef's skin and clothes are made afresh on the next visit.
void FoodMapController::LoadHomeScene() {
    ClothSkinsManager* manager = clothController.Get();
    AnimalSkinsManager& skins = AnimalSkinsManager::instance();
    // The clothes come off while the skin can still be fetched; the skin then leaves the cache and
    // the list is emptied. Going to play a level skips all this, so the chef's outfit carries over
    // to the next map visit.
    if (auto skin = skins.GetCustomSkin(chefType); skin && manager) {
        for (const auto& cloth : currentClothes_) {
            if (cloth) manager->RemoveCustomSkinCloth(*skin, *cloth);
        }
    }
    skins.RemoveCustomSkinFromCache(chefType);
    currentClothes_.clear();
    LoadScene();
}

// --- debug operations -----------------------------------------------------------------------

void FoodMapController::DebugUnlockAll() {
    for (auto& ref : restaurants) {
        RestaurantMapLevelsController* restaurant = ref.Get();
        if (restaurant == nullptr) continue;
        // Locked restaurants are first put on sale and bought through the normal click, so the
        // purchase handlers run too; after that their levels are unlocked.
        if (!restaurant->IsUnlocked()) {
            restaurant->SetAvailableToBuy(true);
            restaurant->OnBuyClick();
        }
        restaurant->DebugUnlockAll();
    }
}

// Acts on the furthest unlocked restaurant only, and does nothing if none is unlocked.
void FoodMapController::DebugCompleteRecipe() {
    for (auto it = restaurants.rbegin(); it != restaurants.rend(); ++it) {
        if (*it && (*it)->IsUnlocked()) {
            (*it)->DebugCompleteRecipe();
            return;
        }
    }
}
