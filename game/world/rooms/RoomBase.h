// RoomBase: the one room object of a room scene (the main room or the second room). It
// holds the room's managers, runs the fixed start order that loads items, trash and
// creatures, leaves for another scene through the transition with its exit save, gives a
// coin gift after an hour away, keeps the room's width and walls, and maps depth to
// height (y = z / 2.7475). Everything else reaches the room through RoomBase::instance().
//
//   if (RoomBase* room = RoomBase::instance()) room->ToScene(Scenes::Basketball);
//   float y = RoomBase::GetYFromZ(z);
//
// A room accepts one scene change in its life: once a change is pending, further ToScene
// calls are ignored.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "game/framework/BabyTypes.h"
#include "game/framework/CurrentRoom.h"
#include "game/framework/GameLists.h"
#include "game/framework/Scenes.h"
#include "game/framework/SerializableVectors.h"
#include "game/framework/popups/Popups.h"
#include "game/world/rooms/RestricedArea.h"

namespace engine {
class Camera;
class GameObject;
class Transform;
}  // namespace engine

class AnimalsManager;
class BirthdayController;
class CameraMovement;
class ClothSkinsManager;
class EggRewardsController;
class FoodItemsManager;
class GamesManager;
class GiftsManager;
class HoverFeedbackController;
class ItemsDisplayBase;
class Painting;
class MakeUpSkinsManager;
class PopupController;
class PuppyBedObject;
class PuppyBehaviour;
class PopupsManager;
class RoomBackgroundLoader;
class RoomUIManager;
class ShopController;
class TrashManager;
class UnlockableItem;
namespace UINotifications {
class UINotificationsController;
}

class RoomBase : public engine::Behaviour, public CurrentRoom::Source {
public:
    static constexpr const char* PUPPY_SAVE = "puppySaveState";
    static constexpr const char* APP_EXIT_TIME = "appExitTime";
    static constexpr const char* COIN_GIFT_ACTIVE = "CoinGiftActive";
    static constexpr float INITIAL_LEFT_BOUND = -1.0f;
    static constexpr float INITIAL_RIGHT_BOUND = 19.0f;
    static constexpr int COIN_REWARD_AFTER_TIME = 3600;
    static constexpr float ROOM_BOUND_PADDING = 6.0f;
    static constexpr float ROOM_PROJECTION_COF = 2.7475f;

    static RoomBase* instance() { return instance_; }
    static inline BabyTypes hatRecipientAnimal = static_cast<BabyTypes>(-1);
    static inline bool ReturnedFromMinigame = false;

    static float GetYFromZ(float z) { return z / ROOM_PROJECTION_COF; }
    // "appExitTime": seconds since 1970, kept as a 64-bit count so that it holds past 2038
    // (a count an older build saved reads as it was). None when absent; an unreadable
    // value is logged and reads as 0.
    static std::optional<std::int64_t> SavedExitTime();
    static void SaveExitTime(std::int64_t secondsSince1970);
    static float GetZFromY(float y) { return y * ROOM_PROJECTION_COF; }

    // --- scene references -------------------------------------------------------------
    engine::Ref<engine::Transform> leftWall;
    engine::Ref<engine::Transform> rightWall;
    engine::Ref<engine::Camera> gameCamera;
    engine::Ref<ClothSkinsManager> clothSkinsController;
    engine::Ref<RoomUIManager> uiManager;
    engine::Ref<ItemsDisplayBase> itemsDisplay;
    engine::Ref<GiftsManager> giftsManager;
    engine::Ref<PopupsManager> popupsManager;
    engine::Ref<ShopController> shopController;
    engine::Ref<HoverFeedbackController> hoverFeedbackController;
    engine::Ref<GamesManager> gamesManager;
    engine::Ref<AnimalsManager> animalsManager;
    engine::Ref<MakeUpSkinsManager> makeUpSkinsManager;
    engine::Ref<BirthdayController> bdayController;
    engine::Ref<UINotifications::UINotificationsController> uiNotificationsController;
    engine::Ref<CameraMovement> camMovement;
    engine::Ref<RoomBackgroundLoader> backgroundLoader;
    engine::Ref<engine::Transform> gameParent;
    engine::Ref<TrashManager> trashManager;
    engine::Ref<EggRewardsController> eggRewardsController;
    // The star burst and the disappear effect, by prefab name.
    std::string starParticlesPrefab = "StarParticles";
    std::string disappearParticlesPrefab = "DisappearParticles";
    std::string poofParticlesPrefab = "PoofParticles";
    // The layers a creature stands on.
    std::uint32_t groundMask = 0xFFFFFFFFu;
    // The room's door (its x is where a creature carried through it is placed).
    engine::Ref<engine::Transform> roomDoor;

    // The pet puppy: its template (empty: the room has no puppy), where it first stands,
    // its bed in the scene, and the spawned puppy.
    std::string puppyPrefab;
    engine::Vector3 initialPuppyPos{0.0f, 0.0f, 0.0f};
    engine::Ref<PuppyBedObject> puppyBed;
    engine::Ref<PuppyBehaviour> puppy;

    RoomID roomID = RoomID::Main;
    std::vector<engine::Ref<Painting>> paintings;
    std::vector<RestricedArea> restricedAreas;
    SerializableVector2 defaultRoomExtension{0.0f, 0.0f};

    // --- run-time state ---------------------------------------------------------------
    engine::Event<> onGameStarted;
    int activeMaxAnimalCount = 1;

    float TimeInRoom() const { return timeInRoom_; }
    float RoomWidthLeftWithoutExt() const { return roomWidthLeftWithoutExt_; }
    float RoomWidthRightWithoutExt() const { return roomWidthRightWithoutExt_; }
    Scenes PlayScene() const { return playScene_; }
    int AllowedAnimalsInRoom() const { return activeMaxAnimalCount; }
    engine::Transform* GameParent() const { return gameParent.Get(); }
    RoomID GetRoomIDValue() const { return roomID; }

    // --- CurrentRoom::Source ------------------------------------------------------------
    RoomID GetRoomID() const override { return roomID; }
    float GetHatchTime(BabyTypes kind, int spawnId) const override;
    float RoomWidthLeft() const override { return roomWidthLeft_; }
    float RoomWidthRight() const override { return roomWidthRight_; }
    float WallsDistance() const override;
    engine::Camera* RoomCamera() const override;
    std::string StarEffectPrefab() const override { return starParticlesPrefab; }

    // --- leaving ------------------------------------------------------------------------
    void ToScene(Scenes scene);

    // --- bounds and areas ---------------------------------------------------------------
    virtual std::pair<float, float> GetRoomWidth(bool includeRoomExtensions);
    virtual void ExtendRoom(bool includeRoomExtensions);
    void ExtendRoomWidth(float x);
    void CreatePermanentExtension(float pos);
    void SetCameraX(float x, bool clamp);
    bool IsInRestrictedArea(const engine::Vector3& position, const RestricedArea** area = nullptr) const;
    bool IsInValidPosition(const engine::Vector3& position) const;
    bool ObjIsInCameraArea(const engine::GameObject& object, float padding) const;

    // --- items --------------------------------------------------------------------------
    // Sets up an item the room has just loaded.
    virtual void OnItemLoaded(UnlockableItem& item);

    // --- coins, popups, effects ---------------------------------------------------------
    void AddCoinsFromWorld(int coins, const engine::Vector3& worldPosition, engine::Transform* parent);
    void AddHatchReward(const engine::Vector3& position);
    void CreateItemLevelGift(int giftIndex);
    PopupController* ShowPopup(Popups type);
    // Opens the egg-time skip popup for an egg whose timer was touched.
    void OpenWatchAdToSpeedUpPopUp(engine::Behaviour& egg);
    void HideNotifications();
    // The games popup on the entry the games bubble announces (the mini-games without one),
    // and the egg shop on the announced egg; the buttons and the bubbles both open them.
    void OpenGamesOnAnnouncedEntry();
    void OpenShopOnAnnouncedEgg();
    void TryActivateFoodUI();
    void SpawnStarParticles(const engine::Vector3& position);
    // Puts the puppy back where it first stood when it stands strictly inside (x, y).
    void TryMovePuppyToInitialPosition(const engine::Vector2& noWalkZoneBounds);
    bool IsAnyPaintingUnlocked() const;
    // One of the room's effects (by prefab name) at a point; nothing when it is not made.
    void SpawnParticles(const std::string& prefab, const engine::Vector3& position);
    void DelayAction(float seconds, std::function<void()> action);

    // --- lifecycle ----------------------------------------------------------------------
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void OnApplicationQuit() override;

protected:
    // The saved-data key of the room's trash list.
    virtual const char* TrashLoadName() const = 0;
    // The room's own start: by default the base start and then GameStarted.
    virtual void RoomStart();
    virtual void OnMiniGamePlay();
    virtual void StartAfterAnimalSpawn();
    virtual void GameStarted();

    // Parts of the start order, in the order GameStarted runs them.
    void BaseStart();
    void StartBeforeAnimalSpawn();
    void LoadItems();
    void SetMaxAnimalCount();
    // Back from a scene this room was left for: the view goes to the creature that went to
    // play there, else to where the view was (a gift just shown keeps the view on it).
    void RestoreReturnView();
    void LoadAnimals();
    // Makes the puppy from its template once, from its saved state under "puppySaveState".
    void TrySpawnPuppy();
    // Writes the puppy's place and sleep under "puppySaveState" (part of the exit save).
    void SavePuppyPos();
    // The camera to a painting just finished in the coloring book, then its star burst.
    void TryScrollToPaintings();
    // The hourly coin gift for time away.
    void TryGiveCoinGift();
    // The exit save: earned coins, creature positions, the store file.
    void OnRoomExit();

private:
    void RememberReturnView(Scenes scene);
    void GoToScene();
    void ReleaseSkinsFor(Scenes target);
    engine::Routine WaitForBackgroundsThenLoad();
    engine::Routine Delayed(float seconds, std::function<void()> action);
    void PlaceWalls();

    static inline RoomBase* instance_ = nullptr;

    float timeInRoom_ = 0.0f;
    float roomWidthLeft_ = 7.0f;
    float roomWidthRight_ = 7.0f;
    float roomWidthLeftWithoutExt_ = 7.0f;
    float roomWidthRightWithoutExt_ = 7.0f;
    Scenes playScene_ = Scenes::None;
    bool viewOnGift_ = false;
    engine::SubscriptionId screenShownSubscription_ = 0;
    std::vector<std::function<void()>> unsubscribe_;
};
