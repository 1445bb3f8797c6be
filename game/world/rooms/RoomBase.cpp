/*
 * Runs a room from waking to handing over to the next scene. OnEnable ties the managers together
 * through events, then BaseStart and GameStarted bring in items, bounds, creatures and puppy in an
 * order that later steps rely on. Leaving starts in ToScene, waits for the loading screen, and
 * continues in GoToScene, which saves, unloads and starts the coroutine that loads the next scene.
 * TempDataManager carries the camera view from one visit to the next. Managers are held as
 * references that may be empty and are tested before use, so a room can do without many of them.
 */
#include "game/world/rooms/RoomBase.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Prefabs.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/text/Invariant.h"
#include "game/appearance/ItemSkinsManagers.h"
#include "game/appearance/ItemSkinsRelease.h"
#include "game/framework/AnimalDataManager.h"
#include "game/framework/helpers/DebugHelper.h"
#include "game/framework/GiftsDataManager.h"
#include "game/framework/PlayerDataManager.h"
#include "game/framework/SavedDataHelper.h"
#include "game/framework/TempDataManager.h"
#include "game/framework/analytics/AnalyticsTrackerPersistentData.h"
#include "game/framework/backgrounds/RoomBackgroundLoader.h"
#include "game/framework/camera/CameraMovement.h"
#include "game/framework/popups/PopupsManager.h"
#include "game/framework/coins/CoinsBar.h"
#include "game/framework/sound/MusicController.h"
#include "game/framework/sound/SoundController.h"
#include "game/framework/loading/SceneTransitionController.h"
#include "game/world/creatures/AnimalBabyBehaviour.h"
#include "game/world/creatures/AnimalBalancer.h"
#include "game/world/creatures/AnimalsManager.h"
#include "game/world/eggrewards/EggRewardsController.h"
#include "game/world/creatures/PuppyBehaviour.h"
#include "game/world/states/puppy/PuppyBedObject.h"
#include "game/world/birthday/BirthdayController.h"
#include "game/world/hub/FoodItemsManager.h"
#include "game/world/hub/GamesManager.h"
#include "game/world/hub/GiftsManager.h"
#include "game/world/items/ItemsDisplayBase.h"
#include "game/world/items/UnlockableItem.h"
#include "game/world/hub/ShopController.h"
#include "game/world/hub/bubbles/UINotificationsController.h"
#include "game/world/items/IRoomDoor.h"
#include "game/world/items/ItemsDisplayMainRoom.h"
#include "game/world/rooms/Painting.h"
#include "game/world/rooms/RoomUIManager.h"
#include "game/world/rooms/ScaleByZ.h"
#include "game/world/rooms/SkipEggTimePopup.h"
#include "game/world/rooms/TrashManager.h"
#include "sdk/core/IndicatorManager.h"
#include "sdk/core/SavedData.h"

using UINotifications::UINotificationType;
using Wrenfield::SavedData;

namespace {

std::int64_t SecondsSince1970() { return engine::Clock::UtcNow().ToUnixTimeSeconds(); }

}  // namespace

// --- lifecycle --------------------------------------------------------------------------

void RoomBase::Awake() {
    DebugHelper::Init();
    Wrenfield::Indicators::IndicatorManager::GetController(Wrenfield::Indicators::IndicatorType::Vibration).SetEnabled(false);
    // Published while waking, so that objects which look up the room later, such as a painting in
    // its Init, find this one.
    instance_ = this;
    CurrentRoom::SetSource(this);
}

// Each subscription made here leaves an undo step in unsubscribe_, which OnDisable runs. The undo
// steps for scene objects hold a Ref, so one whose manager was destroyed first does nothing. A new
// subscription needs its own undo step, since the handlers that capture this must not outlive the
// room's enabled time.
void RoomBase::OnEnable() {
    unsubscribe_.clear();
    if (CoinsBar* bar = uiManager ? uiManager->GetCoinsBar() : nullptr) {
        // This is a single callback slot, set with = and not +=: assigning it replaces an earlier
        // handler, and the undo step empties it.
        bar->OnCoinsAdded = [this] {
            if (auto* badges = uiNotificationsController.Get()) badges->TryForceEnableNotification(UINotificationType::BabyAvailableToPurchase);
        };
        engine::Ref<CoinsBar> ref(bar);
        unsubscribe_.push_back([ref] {
            if (ref) ref->OnCoinsAdded = nullptr;
        });
    }
    // The bubbles stand beside the room's buttons: they leave and hold with the controls.
    if (RoomUIManager* ui = uiManager.Get()) {
        auto toggled = ui->OnUIToggled() += [this](bool isOn) {
            auto* badges = uiNotificationsController.Get();
            if (badges == nullptr) return;
            if (isOn) {
                badges->ResumeNotifications();
            } else {
                badges->PauseNotifications();
            }
        };
        engine::Ref<RoomUIManager> ref(ui);
        unsubscribe_.push_back([ref, toggled] {
            if (ref) ref->OnUIToggled() -= toggled;
        });
    }
    // The badges' pause on show is matched by a resume on hide. Clearing the camera's touch and
    // closing the food group have no counterpart when the popup goes.
    if (PopupsManager* popups = popupsManager.Get()) {
        auto shown = popups->OnShow += [this] {
            if (auto* badges = uiNotificationsController.Get()) badges->PauseNotifications();
            if (auto* camera = camMovement.Get()) camera->ClearTouch();
            if (auto* ui = uiManager.Get(); ui && ui->FoodItems()) ui->FoodItems()->DeactivateNoDecorateGroup();
        };
        auto hidden = popups->OnHide += [this] {
            if (auto* badges = uiNotificationsController.Get()) badges->ResumeNotifications();
        };
        engine::Ref<PopupsManager> ref(popups);
        unsubscribe_.push_back([ref, shown, hidden] {
            if (!ref) return;
            ref->OnShow -= shown;
            ref->OnHide -= hidden;
        });
    }
    if (RoomUIManager* ui = uiManager.Get()) {
        auto shop = ui->OnShopButtonClick() += [this] { OpenShopOnAnnouncedEgg(); };
        auto games = ui->OnGamesButtonClick() += [this] { OpenGamesOnAnnouncedEntry(); };
        engine::Ref<RoomUIManager> ref(ui);
        unsubscribe_.push_back([ref, shop, games] {
            if (!ref) return;
            ref->OnShopButtonClick() -= shop;
            ref->OnGamesButtonClick() -= games;
        });
    }
    // These controllers belong to IndicatorManager, not to the room, so the undo step captures
    // them by plain reference and needs them to be alive when the room is disabled. The handlers
    // keep nothing of the room and look the sound objects up at each change.
    auto& music = Wrenfield::Indicators::IndicatorManager::GetController(Wrenfield::Indicators::IndicatorType::Music);
    auto& sounds = Wrenfield::Indicators::IndicatorManager::GetController(Wrenfield::Indicators::IndicatorType::Sounds);
    auto musicChanged = music.OnValueChanged += [](bool on) {
        if (auto* tracks = MusicController::Instance()) tracks->SetMusicEnabled(on);
    };
    auto soundsChanged = sounds.OnValueChanged += [](bool on) {
        if (auto* sound = SoundController::Instance()) sound->SetSFXEnabled(on);
    };
    unsubscribe_.push_back([&music, &sounds, musicChanged, soundsChanged] {
        music.OnValueChanged -= musicChanged;
        sounds.OnValueChanged -= soundsChanged;
    });
    // Only the main room's display has this event. With another kind of display the cast gives
    // null and nothing is subscribed.
    if (auto* display = dynamic_cast<ItemsDisplayMainRoom*>(itemsDisplay.Get())) {
        auto unlocking = display->OnGreenhouseUnlockStart += [this] {
            if (auto* badges = uiNotificationsController.Get()) badges->TryForceEnableNotification(UINotificationType::NewActivity);
        };
        engine::Ref<ItemsDisplayMainRoom> ref(display);
        unsubscribe_.push_back([ref, unlocking] {
            if (ref) ref->OnGreenhouseUnlockStart -= unlocking;
        });
    }
    if (AnimalsManager* animals = animalsManager.Get()) {
        auto added = animals->OnAdultAnimalAdded += [this](BabyTypes kind) {
            if (auto* badges = uiNotificationsController.Get()) badges->TryForceEnableNotifications(kind);
        };
        engine::Ref<AnimalsManager> ref(animals);
        unsubscribe_.push_back([ref, added] {
            if (ref) ref->OnAdultAnimalAdded -= added;
        });
    }
    if (GiftsManager* gifts = giftsManager.Get()) {
        auto opened = gifts->OnNotifiableGiftBoxOpened += [this] {
            if (auto* badges = uiNotificationsController.Get()) {
                badges->TryForceEnableNotification(UINotificationType::NewActivity);
            }
        };
        engine::Ref<GiftsManager> ref(gifts);
        unsubscribe_.push_back([ref, opened] {
            if (ref) ref->OnNotifiableGiftBoxOpened -= opened;
        });
    }
}

// Emptying the list after running it keeps an undo step from running twice.
void RoomBase::OnDisable() {
    for (auto& undo : unsubscribe_) undo();
    unsubscribe_.clear();
}

void RoomBase::Start() { RoomStart(); }

// BaseStart has to come first: it initialises the items display and the popups, and GameStarted
// then asks that display to show its items.
void RoomBase::RoomStart() {
    BaseStart();
    GameStarted();
}

void RoomBase::Update() { timeInRoom_ += engine::Time::DeltaTime(); }

void RoomBase::OnDestroy() {
    // The subscription is non-zero only between ToScene and GoToScene. Its handler captures this
    // room, so a room destroyed in that gap must take it back or the loading screen would call
    // into a dead object.
    if (auto* transition = SceneTransitionController::Instance(); transition && screenShownSubscription_ != 0) {
        transition->onScreenShown -= screenShownSubscription_;
    }
    // Both registrations are cleared only if they still name this room. When the next room wakes
    // before this one is destroyed, its registration stays in place.
    if (instance_ == this) instance_ = nullptr;
    if (CurrentRoom::GetSource() == this) CurrentRoom::SetSource(nullptr);
}

// There are three outcomes: nothing when no time was ever saved, the saved number, or 0 when the
// text does not parse. TryGiveCoinGift treats the first as no absence at all, while 0 counts as an
// absence since 1970.
std::optional<std::int64_t> RoomBase::SavedExitTime() {
    if (!SavedData::HasKey(APP_EXIT_TIME)) return std::nullopt;
    const std::string text = SavedData::GetString(APP_EXIT_TIME);
    std::int64_t seconds = 0;
    if (engine::text::TryParseInt64(text, seconds)) return seconds;
    engine::Log::Error("RoomBase: the saved exit time is not a whole number: '" + engine::LogExcerpt(text) + "'");
    return 0;
}

void RoomBase::SaveExitTime(std::int64_t secondsSince1970) {
    SavedData::SetString(APP_EXIT_TIME, engine::text::ToString(secondsSince1970));
}

void RoomBase::OnApplicationQuit() {
    // The time must be stored before OnRoomExit, because that call ends with SavedData::Save,
    // which has to include it.
    SaveExitTime(SecondsSince1970());
    OnRoomExit();
}

// --- the start order ---------------------------------------------------------------------

void RoomBase::BaseStart() {
    if (auto* display = itemsDisplay.Get()) display->Init();
    if (auto* popups = popupsManager.Get()) popups->Init();
    TempDataManager::instance().RoomVisitCounter += 1;
    ScaleByZ::ResetOffsetCounter();
    // Update adds each frame's time to this, so it counts from the room's start and not from its
    // waking.
    timeInRoom_ = 0.0f;
    if (auto* tracks = MusicController::Instance()) tracks->SetMusicEnabled(MusicController::IsMusicEnabled());
    if (auto* sound = SoundController::Instance()) sound->SetSFXEnabled(sound->IsSFXEnabled());
}

// The order matters. LoadItems decides whether a gift holds the view before RestoreReturnView
// asks, and the balancer hears of the move before LoadAnimals reads which creatures are in the
// room. LoadAnimals ends by setting the full room width, which SpawnInteractiveItemsInBounds
// needs, so that call comes after it.
void RoomBase::GameStarted() {
    StartBeforeAnimalSpawn();
    LoadItems();
    SetMaxAnimalCount();
    RestoreReturnView();
    AnimalBalancer::Instance().OnMovedToNewRoom();
    LoadAnimals();
    TrySpawnPuppy();
    if (auto* rewards = eggRewardsController.Get()) rewards->Init();
    StartAfterAnimalSpawn();
    if (auto* display = itemsDisplay.Get()) display->SpawnInteractiveItemsInBounds(-roomWidthLeft_, roomWidthRight_);
    if (auto* party = bdayController.Get()) party->Initialize();
    if (auto* badges = uiNotificationsController.Get()) {
        ShopController* shop = shopController.Get();
        // Without a shop the badges get null for both shop arguments. The two callbacks are the
        // same actions as the room's own shop and games buttons, so a tap on a badge and a tap on
        // its button lead to the same place.
        badges->Initialize(gamesManager.Get(), shop ? &shop->ShopAnimals() : nullptr, shop ? &shop->MatchingScheme() : nullptr,
                           [this] { OpenGamesOnAnnouncedEntry(); }, [this] { OpenShopOnAnnouncedEgg(); });
        badges->TryForceEnableNotification(UINotificationType::GardeningAvailableEmptyHole);
    }
}

void RoomBase::StartBeforeAnimalSpawn() {
    onGameStarted();
    if (auto* ui = uiManager.Get()) ui->ToggleUI(true, false);
    if (auto* animals = animalsManager.Get()) animals->InitFirstAnimal();
}

// The default only initialises the item. MainRoom overrides this to do its own work as items load.
void RoomBase::OnItemLoaded(UnlockableItem& item) { item.Init(); }

// Gifts may lie beyond the current bounds, so the room is measured again before the camera moves
// to the last one with clamping on. An x of 0 means there is no gift to look at; any other value
// sets viewOnGift_, which makes RestoreReturnView leave the camera alone.
void RoomBase::LoadItems() {
    if (auto* trash = trashManager.Get()) trash->Load(TrashLoadName());
    if (auto* display = itemsDisplay.Get()) display->DisplayItems();
    float lastGiftX = 0.0f;
    if (auto* gifts = giftsManager.Get(); gifts && gifts->TryInitGifts(itemsDisplay.Get(), lastGiftX)) {
        ExtendRoom(false);
        if (lastGiftX != 0.0f) SetCameraX(lastGiftX, true);
        viewOnGift_ = lastGiftX != 0.0f;
    }
}

void RoomBase::RestoreReturnView() {
    TempDataManager::ReturnView& view = TempDataManager::instance().ReturnViewOf(roomID);
    if (!view.set) return;
    // Copied before clearing, because view refers to the stored entry itself. Clearing comes
    // before the gift test, so a remembered view is used up by this start even when a gift takes
    // the camera.
    const TempDataManager::ReturnView back = view;
    view = {};
    if (viewOnGift_) return;
    engine::Vector3 at;
    // The creatures are not spawned yet at this point of the start, so the position comes from
    // saved data. If the creature is not an adult or has no saved position, the camera returns to
    // the x it had on leaving.
    if (back.focus != BabyTypes::None && AnimalDataManager::Instance().AnimalExistsWithLifeType(back.focus, BabyLifeTypes::Adult) &&
        AnimalDataManager::Instance().TryGetSavedAnimalPosition(back.focus, at)) {
        SetCameraX(at.x, true);
        return;
    }
    SetCameraX(back.cameraX, true);
}

void RoomBase::SetMaxAnimalCount() {
    ExtendRoom(false);
    activeMaxAnimalCount = static_cast<int>(EnumNames<BabyTypes>::entries.size());
    AnimalBalancer::Instance().FirstTimeAnimalsInit();
}

// Skins are initialised for the creatures in the room before any of them spawns. The trash count
// is asked for after spawning, and the room is measured last, with its saved extensions, so that
// the new creatures' span is included.
void RoomBase::LoadAnimals() {
    const std::vector<BabyTypes> kinds = AnimalBalancer::Instance().AnimalsInRoom();
    if (auto* clothes = clothSkinsController.Get()) clothes->InitializeSkins(kinds);
    if (auto* makeUp = makeUpSkinsManager.Get()) makeUp->InitializeSkins(kinds);
    if (auto* shop = shopController.Get()) shop->Initialize();
    if (auto* bar = uiManager ? uiManager->GetCoinsBar() : nullptr) bar->UpdateCoins(PlayerDataManager::Instance().Coins());
    AnimalsManager* animals = animalsManager.Get();
    if (animals != nullptr) {
        // Visits every kind except value 0, which needs the enum's values to run from 0 without
        // gaps: with 4 entries the loop tries 1, 2 and 3.
        const int kindCount = static_cast<int>(EnumNames<BabyTypes>::entries.size()) - 1;
        for (int kind = 1; kind <= kindCount; ++kind) {
            animals->SpawnExistingAnimal(static_cast<BabyTypes>(kind), false, true, 0.0f);
        }
        animals->ResetSpawnedAnimalOrder();
    }
    if (auto* display = itemsDisplay.Get()) display->TryInitPersistantToys();
    if (auto* trash = trashManager.Get()) trash->SpawnRandomTrash(animals ? animals->GetTrashCount() : 0);
    PlayerDataManager::Instance().SetLastTime(engine::Clock::Now());
    if (auto* display = itemsDisplay.Get()) {
        display->TryGiveAnimalItems();
        display->TryGiveSpecificAnimalItems();
    }
    ExtendRoom(true);
}

// Does nothing when a puppy is already here or the room names no template. A template that exists
// but holds no PuppyBehaviour is logged and its object destroyed, so no stray object stays in the
// room.
void RoomBase::TrySpawnPuppy() {
    if (puppy || puppyPrefab.empty()) return;
    if (!engine::Prefabs::Has(puppyPrefab)) {
        engine::Log::Error("RoomBase: no puppy template '" + puppyPrefab + "'");
        return;
    }
    engine::GameObject* object = engine::Prefabs::Instantiate(puppyPrefab, initialPuppyPos, engine::Quaternion::Identity());
    auto* spawned = object ? object->GetComponent<PuppyBehaviour>() : nullptr;
    if (spawned == nullptr) {
        engine::Log::Error("RoomBase: the puppy template '" + puppyPrefab + "' holds no puppy");
        if (object) engine::Object::Destroy(object);
        return;
    }
    const PuppySaveState saved = SavedDataHelper::GetFromJson<PuppySaveState>(PUPPY_SAVE);
    // The depth is worked out from the start height by the floor rule, replacing the z of
    // initialPuppyPos. Init then receives the saved state and the bed, with the puppy already
    // placed.
    engine::Vector3 at = initialPuppyPos;
    at.z = GetZFromY(initialPuppyPos.y);
    spawned->GetTransform().SetPosition(at);
    puppy = spawned;
    spawned->Init(saved, puppyBed.Get());
}

void RoomBase::SavePuppyPos() {
    if (PuppyBehaviour* pet = puppy.Get()) SavedDataHelper::SetAsJson(PUPPY_SAVE, pet->SaveState());
}

void RoomBase::StartAfterAnimalSpawn() {
    TryGiveCoinGift();
    TryActivateFoodUI();
    if (auto* tracks = MusicController::Instance()) tracks->PlayMusic(Track::Main);
    DelayAction(1.0f, [this] {
        if (auto* ui = uiManager.Get()) {
            ui->TryShowGamesHint();
            ui->TryShowShopHint();
        }
    });
    // A creature carried through the door from the other room: the camera starts at the
    // door it came in by.
    IRoomDoor* door = IRoomDoor::OfCurrentRoom();
    // The camera goes to the door only when all of this holds: the player is not back from a
    // mini-game, the door is not locked, a creature was used to move between rooms, and the scene
    // really changed. Otherwise the view chosen earlier in the start stays.
    if (door != nullptr && !ReturnedFromMinigame && door->State() != RoomDoorState::Locked &&
        TempDataManager::instance().UsedAnimalToMoveBetweenRooms &&
        SceneTransitionController::SceneToLoad != SceneTransitionController::SceneToUnload) {
        if (engine::Transform* at = roomDoor.Get()) SetCameraX(at->Position().x, true);
    }
    // The room that was left for a mini-game set this flag in OnMiniGamePlay. It is cleared only
    // after the test above has read it, so it counts for one start.
    ReturnedFromMinigame = false;
}

// Paintings whose picture was missing may still be in the list, so being present is not enough:
// they must also not have been taken down.
bool RoomBase::IsAnyPaintingUnlocked() const {
    return std::any_of(paintings.begin(), paintings.end(),
                       [](const auto& painting) { return painting && !painting->IsDestroyed(); });
}

// A negative index means there is no new painting. It is set to -1 only once a painting matches,
// so an index without a match stays for a later call, and one with a match moves the camera once.
void RoomBase::TryScrollToPaintings() {
    int& index = TempDataManager::instance().NewPaintingIndex;
    if (index < 0) return;
    for (const auto& painting : paintings) {
        if (!painting || painting->IsDestroyed() || painting->pictureIndex != index) continue;
        SetCameraX(painting->GetTransform().Position().x, true);
        index = -1;
        // The painting may go during the delay, so the action holds a Ref and tests it before
        // reading the position.
        engine::Ref<Painting> shown = painting;
        DelayAction(1.3f, [this, shown] {
            if (shown) SpawnStarParticles(shown->GetTransform().Position());
        });
        return;
    }
}

// A coin box already standing under gameParent sets the saved flag first, which keeps the time
// test below from adding a second one.
void RoomBase::TryGiveCoinGift() {
    if (engine::Transform* parent = gameParent.Get()) {
        for (engine::Transform* child : parent->Children()) {
            auto* box = child->GetGameObject().GetComponent<GiftboxBase>();
            if (box != nullptr && box->type == GiftboxType::Coins && SavedData::GetInt(COIN_GIFT_ACTIVE, 0) != 1) {
                SavedData::SetInt(COIN_GIFT_ACTIVE, 1);
            }
        }
    }
    const std::int64_t now = SecondsSince1970();
    const std::int64_t exit = SavedExitTime().value_or(now);
    // In whole seconds this means at least COIN_REWARD_AFTER_TIME: if that were 60, an absence of
    // 59 would fail and 60 would pass. Saving the current time afterwards starts the count again,
    // so the same absence is not rewarded twice.
    if (now - exit > COIN_REWARD_AFTER_TIME - 1 && SavedData::GetInt(COIN_GIFT_ACTIVE, 0) != 1) {
        if (auto* gifts = giftsManager.Get()) gifts->CreateGiftWithDailyReward();
        SaveExitTime(now);
    }
}

// --- leaving -----------------------------------------------------------------------------

void RoomBase::ToScene(Scenes scene) {
    // The first accepted call wins: once playScene_ is set, further requests are ignored, so two
    // quick taps cannot start two departures. Scene values below 1 are refused before anything is
    // stored.
    if (playScene_ != Scenes::None) return;
    engine::Log::Info("RoomBase: going to " + std::string(EnumName(scene)));
    if (static_cast<int>(scene) < 1) return;
    playScene_ = scene;
    RememberReturnView(scene);
    PlayerDataManager::Instance().SetLastTime(engine::Clock::Now());
    if (auto* popups = popupsManager.Get()) popups->HideAll();
    SceneTransitionController* transition = SceneTransitionController::Instance();
    if (transition == nullptr) {
        engine::Log::Error("RoomBase: no scene transition to leave the room through");
        return;
    }
    // Subscribed before the loading screen is asked for, so the event cannot be missed even if it
    // is raised during that call.
    screenShownSubscription_ = transition->onScreenShown += [this] { GoToScene(); };
    transition->ShowLoadingScreen(true, 0.0f);
}

// Stores where the camera stands and, for scenes played with one creature, which creature it was.
// RestoreReturnView uses the entry of the same roomID at the next start and prefers the creature's
// position over the camera's x. For other scenes focus stays None and only the x counts.
void RoomBase::RememberReturnView(Scenes scene) {
    const engine::Camera* camera = gameCamera.Get();
    if (camera == nullptr) return;
    TempDataManager& temp = TempDataManager::instance();
    BabyTypes focus = BabyTypes::None;
    switch (scene) {
        case Scenes::DressUp:
        case Scenes::MakeUp: focus = temp.SelectedAnimalForActivity; break;
        case Scenes::TeethCleaning:
            // The choice made for teeth cleaning wins; the general activity's choice is used only
            // when there is none.
            focus = temp.SelectedAnimalForTeeth != BabyTypes::None ? temp.SelectedAnimalForTeeth : temp.SelectedAnimalForActivity;
            break;
        case Scenes::Jumper:
        case Scenes::JumperPortal: focus = temp.SelectedAnimalForJumper; break;
        case Scenes::Runner: focus = temp.SelectedAnimalForRunner; break;
        default: break;
    }
    temp.ReturnViewOf(roomID) = {true, camera->GetTransform().Position().x, focus};
}

// Runs when the loading screen has covered the room. The subscription is taken back first so that
// a later showing of the screen cannot run this again. OnRoomExit saves the creatures' positions
// and must come before their assets are unloaded.
void RoomBase::GoToScene() {
    if (auto* display = itemsDisplay.Get()) display->DisableAllItems();
    if (auto* transition = SceneTransitionController::Instance()) transition->onScreenShown -= screenShownSubscription_;
    screenShownSubscription_ = 0;
    if (auto* animals = animalsManager.Get()) animals->StopAnimalReplacement();
    ReleaseSkinsFor(playScene_);
    OnRoomExit();
    if (auto* animals = animalsManager.Get()) animals->UnloadAnimalAssets();
    StartCoroutine(WaitForBackgroundsThenLoad());
    if (auto* backgrounds = backgroundLoader.Get()) backgrounds->UnloadAllBackgrounds();
}

void RoomBase::ReleaseSkinsFor(Scenes target) {
    // Creatures change rooms only when the target is itself a room. For a mini-game the balancer
    // is left as it is, and only skins and music are dealt with.
    const bool toRoom = target == Scenes::MainRoom || target == Scenes::SecondRoom;
    if (toRoom) AnimalBalancer::Instance().MoveAvailableAnimalsToNextRoom(target == Scenes::SecondRoom ? RoomID::Second : RoomID::Main);
    ClothSkinsManager* clothes = clothSkinsController.Get();
    MakeUpSkinsManager* makeUp = makeUpSkinsManager.Get();
    // Both skin managers are needed, as the release takes them together; if either is absent, no
    // skins are released here.
    if (clothes != nullptr && makeUp != nullptr) {
        const std::vector<BabyTypes> kept = animalsManager ? animalsManager->animalsToKeepLoaded : std::vector<BabyTypes>{};
        ReleaseItemSkinsForScene(target, *clothes, *makeUp, kept);
    }
    // The party's music plays on only into scenes that are not rooms or the four activities.
    const bool keepsCelebration = !toRoom && target != Scenes::Runner && target != Scenes::TeethCleaning &&
                                  target != Scenes::DressUp && target != Scenes::MakeUp;
    if (auto* tracks = MusicController::Instance(); tracks && !keepsCelebration) tracks->StopAndUnloadCelebrationMusic();
}

// Waits frame by frame until the loader reports its backgrounds unloaded, then starts the scene
// load. The wait also ends if the loader itself is destroyed, and is passed over when the room has
// none, so leaving cannot hang on a missing loader.
engine::Routine RoomBase::WaitForBackgroundsThenLoad() {
    engine::Ref<RoomBackgroundLoader> loader = backgroundLoader;
    const bool hasLoader = static_cast<bool>(loader);
    while (hasLoader && loader && !loader->AssetsUnloaded()) co_await engine::NextFrame();
    if (auto* transition = SceneTransitionController::Instance()) transition->StartSceneLoad(playScene_);
    // Going to the other room is not a mini-game, so it leaves ReturnedFromMinigame unset and the
    // next start can place the camera at the door.
    if (playScene_ != Scenes::MainRoom && playScene_ != Scenes::SecondRoom) OnMiniGamePlay();
}

void RoomBase::OnMiniGamePlay() {
    TempDataManager::instance().RecentlyVisitedRoom = roomID;
    ReturnedFromMinigame = true;
}

// Reached from both GoToScene and OnApplicationQuit. Save comes last so that it includes the
// positions and the puppy's state written just before it.
void RoomBase::OnRoomExit() {
    AnalyticsTrackerPersistentData::AddEarnedCoins("MainRoom", CoinsCollected());
    AddCoinsCollected(-CoinsCollected());  // counted once, whether the room is left or quit
    if (auto* animals = animalsManager.Get()) animals->SaveAllAnimalPositions();
    SavePuppyPos();
    SavedData::Save();
}

// --- bounds and areas ----------------------------------------------------------------------

float RoomBase::GetHatchTime(BabyTypes kind, int spawnId) const {
    if (auto* animals = animalsManager.Get()) return animals->GetHatchTime(kind, spawnId);
    return DEFAULT_EGG_HATCH_SECONDS;
}

engine::Camera* RoomBase::RoomCamera() const { return gameCamera.Get(); }

float RoomBase::WallsDistance() const {
    // Until both walls are set, the summed widths to the left and right of x = 0 are used.
    if (!leftWall || !rightWall) return roomWidthLeft_ + roomWidthRight_;
    return std::abs(rightWall->Position().x - leftWall->Position().x);
}

// Returns signed x positions, not lengths. It starts from the initial bounds and the saved or
// default extension, and each further source can only widen the result: a left of -10 and a right
// of 10 met by a span of -14 to 3 become -14 and 10.
std::pair<float, float> RoomBase::GetRoomWidth(bool includeRoomExtensions) {
    const SerializableVector2 ext = includeRoomExtensions
                                        ? PlayerDataManager::Instance().GetRoomExtension(static_cast<int>(roomID))
                                        : defaultRoomExtension;
    float left = std::min(INITIAL_LEFT_BOUND, ext.x);
    float right = std::max(INITIAL_RIGHT_BOUND, ext.y);
    auto widen = [&](std::pair<float, float> span) {
        left = std::min(left, span.first);
        right = std::max(right, span.second);
    };
    if (auto* animals = animalsManager.Get()) widen(animals->GetBabyMinMax());
    if (auto* display = itemsDisplay.Get()) widen(display->GetMinMax());
    widen(GiftsDataManager::instance().GetGiftsMinMax());
    // Starting from 0 on both sides means that a room without paintings adds nothing, and a single
    // painting at x = 7 gives the span 0 to 7.
    std::pair<float, float> shown{0.0f, 0.0f};
    for (const auto& painting : paintings) {
        if (!painting || painting->IsDestroyed()) continue;
        const float x = painting->GetTransform().Position().x;
        shown = {std::min(shown.first, x), std::max(shown.second, x)};
    }
    widen(shown);
    return {left, right};
}

// Each wall stands one unit inside its edge: widths of 10 on the left and 12 on the right put the
// walls at x = -9 and x = 11.
void RoomBase::PlaceWalls() {
    if (engine::Transform* wall = leftWall.Get()) wall->SetLocalPosition({1.0f - roomWidthLeft_, 2.1f, 5.0f});
    if (engine::Transform* wall = rightWall.Get()) wall->SetLocalPosition({roomWidthRight_ - 1.0f, 2.1f, 5.0f});
}

// Turns the signed bounds into two positive widths measured from x = 0. With a padding of 2,
// bounds of -12 and 15 would give 14 and 17. The widths are worked out afresh each time, so they
// can shrink as well as grow, and a measurement without extensions is also kept apart in the
// WithoutExt fields.
void RoomBase::ExtendRoom(bool includeRoomExtensions) {
    const auto [left, right] = GetRoomWidth(includeRoomExtensions);
    roomWidthLeft_ = std::abs(left) + ROOM_BOUND_PADDING;
    roomWidthRight_ = std::abs(right) + ROOM_BOUND_PADDING;
    if (!includeRoomExtensions) {
        roomWidthLeftWithoutExt_ = roomWidthLeft_;
        roomWidthRightWithoutExt_ = roomWidthRight_;
    }
    PlaceWalls();
    if (auto* backgrounds = backgroundLoader.Get()) backgrounds->CheckForLoad(false);
}

// Measures the room without its saved extensions, then widens one side if x plus padding does not
// fit. With a padding of 2 and a left width of 10, x = -9 needs 11, so the left width becomes 11,
// while x = -8 changes nothing. The walls are placed again because ExtendRoom has just set them to
// the narrower widths.
void RoomBase::ExtendRoomWidth(float x) {
    ExtendRoom(false);
    if (x - ROOM_BOUND_PADDING < -roomWidthLeft_) {
        roomWidthLeft_ = ROOM_BOUND_PADDING - x;
    } else if (roomWidthRight_ < x + ROOM_BOUND_PADDING) {
        roomWidthRight_ = x + ROOM_BOUND_PADDING;
    }
    PlaceWalls();
}

// A positive pos can move only the right end; zero or a negative one only the left. Ends never
// move inwards: from -12 and 15, a pos of 18 gives -12 and 18, while -5 changes nothing. The
// current bounds stay as they are until ExtendRoom(true) next reads the extension.
void RoomBase::CreatePermanentExtension(float pos) {
    auto& player = PlayerDataManager::Instance();
    SerializableVector2 extension = player.GetRoomExtension(static_cast<int>(roomID));
    if (pos > 0.0f) {
        extension.y = std::max(extension.y, pos);
    } else {
        extension.x = std::min(extension.x, pos);
    }
    player.AddRoomExtension(static_cast<int>(roomID), extension);
}

void RoomBase::SetCameraX(float x, bool clamp) {
    if (auto* camera = camMovement.Get()) camera->SetPosition(x, clamp);
}

// Looks only at x, and the first area in the list that covers it wins, so the order matters where
// areas overlap. The optional area pointer is set in both outcomes: to the area found, which
// belongs to the room's list, or to null.
bool RoomBase::IsInRestrictedArea(const engine::Vector3& position, const RestricedArea** area) const {
    for (const RestricedArea& candidate : restricedAreas) {
        if (!candidate.Contains(position.x)) continue;
        if (area != nullptr) *area = &candidate;
        return true;
    }
    if (area != nullptr) *area = nullptr;
    return false;
}

bool RoomBase::IsInValidPosition(const engine::Vector3& position) const {
    const RestricedArea* area = nullptr;
    // The area is read only when the first test found one, so it is not null there. With an area
    // over x 2 to 5 that allows heights -3 to -2, the point (3, -2.5) is valid and (3, -1) is not,
    // while (6, -1) is valid because no area covers it.
    return !IsInRestrictedArea(position, &area) || area->AllowsHeight(position.y);
}

// Compares the object's x alone with the camera's half width plus padding, ends included. An
// orthographic size of 5, an aspect of 1.6 and a padding of 1 give 9, so with the camera at 0 an
// object at 9 counts as inside and one at 9.5 does not.
bool RoomBase::ObjIsInCameraArea(const engine::GameObject& object, float padding) const {
    engine::Camera* camera = gameCamera.Get();
    if (camera == nullptr) return false;
    const float half = camera->OrthographicSize() * camera->Aspect() + padding;
    const float x = object.GetTransform().Position().x;
    const float centre = camera->GetTransform().Position().x;
    return x >= centre - half && x <= centre + half;
}

// --- coins, popups, effects ----------------------------------------------------------------

void RoomBase::AddCoinsFromWorld(int coins, const engine::Vector3& worldPosition, engine::Transform* parent) {
    engine::Camera* camera = gameCamera.Get();
    // The coins bar takes a screen point, so the world position is converted first; without a
    // camera it is passed on unchanged.
    const engine::Vector3 screen = camera ? camera->WorldToScreenPoint(worldPosition) : worldPosition;
    if (auto* bar = uiManager ? uiManager->GetCoinsBar() : nullptr) bar->AddCoins(coins, screen, parent);
}

void RoomBase::AddHatchReward(const engine::Vector3& position) {
    engine::Transform* ui = uiManager ? &uiManager->GetTransform() : nullptr;
    AddCoinsFromWorld(GiftsManager::HatchReward(), position, ui);
}

void RoomBase::CreateItemLevelGift(int giftIndex) {
    if (auto* gifts = giftsManager.Get()) gifts->CreateItemLevelGift(giftIndex);
}

// Null means that no popup was shown or that the room has no popups manager, so callers must test
// the result.
PopupController* RoomBase::ShowPopup(Popups type) {
    return popupsManager ? popupsManager->ShowPopup(type) : nullptr;
}

// The popup is tied to the egg only after it has been shown, and only if both are of the expected
// types. When no popup can show, the method ends early and the button sound is not played.
void RoomBase::OpenWatchAdToSpeedUpPopUp(engine::Behaviour& egg) {
    PopupController* popup = ShowPopup(Popups::AdSkipEggHatching);
    if (popup == nullptr) {
        engine::Log::Info("RoomBase: the egg-time skip popup cannot show now");
        return;
    }
    auto* skip = dynamic_cast<SkipEggTimePopup*>(popup);
    auto* baby = dynamic_cast<AnimalBabyBehaviour*>(&egg);
    if (skip != nullptr && baby != nullptr) skip->Init(*baby);
    if (auto* sound = SoundController::Instance()) sound->PlayUISound(UISounds::ButtonClick);
}

void RoomBase::OpenGamesOnAnnouncedEntry() {
    GamesManager* games = gamesManager.Get();
    if (games == nullptr) return;
    auto* badges = uiNotificationsController.Get();
    // Without badges the pair of NO_ENUM_VALUE tells the games window that no entry is announced.
    games->ShowGames(badges ? badges->NotifiedGames() : std::pair{NO_ENUM_VALUE, NO_ENUM_VALUE});
}

void RoomBase::OpenShopOnAnnouncedEgg() {
    ShopController* shop = shopController.Get();
    if (shop == nullptr) return;
    auto* badges = uiNotificationsController.Get();
    shop->ShowShop(badges ? badges->NotifiedBabyEgg() : ShopController::NO_KIND);
}

void RoomBase::HideNotifications() {
    if (auto* badges = uiNotificationsController.Get()) badges->PauseNotifications();
}

void RoomBase::TryActivateFoodUI() {
    FoodItemsManager* food = uiManager ? uiManager->FoodItems() : nullptr;
    if (food == nullptr) return;
    food->ActivateFoodBoxUI(false);
    food->ActivateMilkBottleUI();
    food->TryUnlockCake();
}

void RoomBase::SpawnStarParticles(const engine::Vector3& position) {
    // A missing particle template only leaves out the particles; the sound below is still asked
    // for.
    if (engine::Prefabs::Has(starParticlesPrefab)) {
        engine::Prefabs::Instantiate(starParticlesPrefab, {position.x, position.y, position.z - 1.0f},
                                     engine::Quaternion::Identity());
    }
    SoundParams params;
    params.ignoreSceneTransitionMuting = true;
    if (auto* sound = SoundController::Instance()) sound->PlayInteractionSound(InteractionSounds::BoxOpen, params);
}

void RoomBase::SpawnParticles(const std::string& prefab, const engine::Vector3& position) {
    if (engine::Prefabs::Has(prefab)) engine::Prefabs::Instantiate(prefab, position, engine::Quaternion::Identity());
}

// Both parameters are taken by value because the coroutine goes on after its caller has returned:
// a reference to the caller's function would be dead by the time the wait ends.
engine::Routine RoomBase::Delayed(float seconds, std::function<void()> action) {
    co_await engine::WaitForSeconds(seconds);
    if (action) action();
}

void RoomBase::DelayAction(float seconds, std::function<void()> action) {
    StartCoroutine(Delayed(seconds, std::move(action)));
}

void RoomBase::TryMovePuppyToInitialPosition(const engine::Vector2& noWalkZoneBounds) {
    PuppyBehaviour* pet = puppy.Get();
    if (pet == nullptr) return;
    const float x = pet->GetTransform().Position().x;
    // Only x is compared, and both ends are exclusive: with a zone from 2 to 5, a puppy at 3 is
    // moved back and one standing exactly at 5 stays.
    if (noWalkZoneBounds.x < x && x < noWalkZoneBounds.y) pet->GetTransform().SetPosition(initialPuppyPos);
}
