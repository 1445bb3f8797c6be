// CollectableStarsController: the main room's star hunt. Once a portal game has been won the
// stars fly out of a locked dream egg to their spots in the room; others wait in the
// coloring pictures, the jumper game and pop-it. The bar counts the collected ones, the
// hints popup points at a star still hidden, and when none is left the locked egg gives way
// to a real egg of the portal data's spawnEgg kind.
//
//   total T = star spots + drawing pictures + 2 (the jumper and pop-it stars)
//   remaining R = PlayerDataManager::GetTotalStarsCount(); the bar shows T - R, the egg T
//
//   stars->SpawnStars();   // the portal, the first time (saves "AvailableStars")
//   stars->Init();         // the portal, at each room start while stars remain
//
// Its object starts inactive; EnableController activates it and the dream egg's arrival
// deactivates it again. A star's id (its spot's index) leaves the saved list at the tap,
// before its flight, so a run that ends mid-flight does not bring it back.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/PlaceholderLook.h"
#include "engine/ui/Image.h"
#include "game/world/rooms/PortalData.h"

class CameraMovement;
class CollectableStar;
class EggRewardsCollectablesController;
class LockedEggController;
class PopupsManager;
class StarHintsPopupController;
class StarsBar;

class CollectableStarsController : public engine::Behaviour {
public:
    static constexpr BabyTypes PORTAL_ANIMAL = BabyTypes::dream;
    static constexpr float CAMERA_MOVE_TIME = 2.0f;  // for a full room width
    static constexpr float STAR_FLIGHT_TIME = 0.5f;
    static constexpr float FLY_IN_TIME = 5.0f;       // for a full room width

    // --- set with the scene ---
    std::vector<engine::Transform*> starSpots;
    std::string starPrefab = "CollectableStar";
    engine::Ref<StarsBar> starsBar;
    engine::Ref<engine::Camera> mainCamera;
    std::shared_ptr<const PortalData> portalData;  // the game's asset when unset
    std::string lockedEggPrefab = "LockedEgg";
    engine::Ref<PopupsManager> popupManager;
    engine::Ref<CameraMovement> cameraMovement;
    engine::ui::Image* jumperStarSticker = nullptr;
    engine::ui::Image* drawingStarSticker = nullptr;
    engine::ui::Image* popItStarSticker = nullptr;
    engine::PlaceholderLook blackStarIcon;
    engine::Ref<EggRewardsCollectablesController> eggRewardsCollectables;

    // --- run-time state ---
    std::vector<int> availableStars;
    engine::Ref<LockedEggController> lockedEgg;
    engine::Ref<StarHintsPopupController> hintsPopup;

    void SpawnStars();
    void Init();
    void EnableController();
    int GetTotalStarsCount() const;
    // The x range of the spots whose stars are still out; (0, 0) when none is.
    std::pair<float, float> GetMinMaxStars() const;
    void UpdateStarsBar();
    void ShowMiniGameStickers();

    void InitLockedEgg();
    void CreateStars(bool flyIn);
    void InitStar(CollectableStar& star, int id);
    void ShootStars();
    void PlayEggAppearAnimation();
    void OnStarClick(int id, CollectableStar& star);
    void OnStarCollected(CollectableStar& star);
    void CheckIfAllAreCollected();
    void ShowMapHint();
    void ShowMiniGameHint();
    void OnStarBarClick();
    void OnEggTouch();

    // The stars made at the last CreateStars, by spot index; for the room's own callers.
    const std::vector<engine::Ref<CollectableStar>>& Stars() const { return stars_; }

    void OnEnable() override;
    void OnDisable() override;

private:
    const PortalData& Data();
    engine::Routine EggAppearSequence();
    void Subscribe(bool on);

    std::vector<engine::Ref<CollectableStar>> stars_;
    std::vector<std::function<void()>> unsubscribe_;
};
