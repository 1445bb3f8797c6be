// PostcardController: the masks-and-stickers activity ("Masks"). The player picks an adult
// from the grid, puts a mask on it, decorates the mask with stickers and presses Done; the
// decorated mask is written as "Hat<kind>.png" in the data folder, the creature loses the
// worn items that cannot go with a mask, and the main room singles it out.
//
//   Creature grid -> (a creature chosen) -> mask step -> (a mask worn, Done) -> sticker step
//   -> (Done) -> saving and leaving. Back goes one step back; Home leaves from any step
//   without saving, for the room the player came from.
//
// The scene builder sets the fields; Start hides the loading screen and shows the coins.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Routine.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "game/activities/postcards/PostcardItems.h"
#include "game/appearance/clothes/ClothData.h"
#include "game/framework/BabyTypes.h"
#include "game/framework/PlayerDataManager.h"

namespace engine {
class Camera;
class Collider2D;
class GameObject;
class PolygonCollider2D;
class RenderTexture;
class Transform;
namespace ui {
class Button;
}
}  // namespace engine
class ClothSkinsManager;
class MaskAnimalSelectionController;
class MaskButton;
class MaskDataHolder;
class MasksUIManager;
class MinigameWayHome;
class PostcardStamp;
class RewardsData;
class StickerButton;
class StickerDataHolder;
class WrenTouch;

// Writes the decorated mask: the save camera draws the mask into its render texture, and
// the next frame it draws is read back and written as a PNG.
class PostcardSave : public engine::Behaviour {
public:
    std::shared_ptr<engine::RenderTexture> postcardRT;
    engine::Camera* cam = nullptr;
    engine::Transform* frame = nullptr;  // what the camera centres on (the mask)
    int imageWidth = 256;
    int imageHeight = 256;
    std::string animalID;
    bool ShouldRender = false;
    engine::Event<bool> OnSaved;  // with whether the file was written

    // "<data folder>/Hat<animalID>.png".
    static std::filesystem::path PicturePath(const std::string& animalID);
    static constexpr const char* FILE_PATTERN = "Hat*.png";
    // Enables the camera; the picture is taken when it next draws.
    void Capture();
    // Reads the render texture and writes the file; false (logged) when it cannot.
    bool WritePicture();

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::SubscriptionId postRender_ = 0;
};

class PostcardController : public engine::Behaviour {
public:
    static constexpr float STICKER_CAM_SIZE = 4.3f;
    static constexpr float CAM_MOVE_DURATION = 1.0f;
    static constexpr float STICKER_CAM_END_Y = 0.4f;
    static constexpr int STICKER_SORTING_ORDER = 3;
    static constexpr const char* AD_LABEL = "Not defined";

    // --- set with the scene ---
    MaskDataHolder* maskDataHolder = nullptr;
    StickerDataHolder* stickerDataHolder = nullptr;
    std::shared_ptr<const RewardsData> rewardsData;
    ClothSkinsManager* clothController = nullptr;
    MaskAnimalSelectionController* animalSelectionController = nullptr;
    MasksUIManager* masksUIManager = nullptr;
    std::function<PostcardStamp*(engine::Transform& parent)> stickerStampTemplate;
    std::vector<engine::GameObject*> backgroundElements;
    engine::Camera* gameCam = nullptr;
    PostcardSave* save = nullptr;
    engine::Transform* stickersHolder = nullptr;
    engine::ui::Button* homeButton = nullptr;
    engine::ui::Button* stickerFlipButton = nullptr;
    // The cloth attachment data when no clothes manager is set (tests).
    std::shared_ptr<const SlotAttachmentsData> attachmentsData;

    // --- state ---
    std::vector<engine::Collider2D*> overlappedColliders;
    bool hasDecoratedMask = false;
    engine::PolygonCollider2D* maskCollider = nullptr;
    std::vector<ClothType> noMaskClothTypes;
    std::vector<PostcardStamp*> activeStickers;
    MaskButton* selectedLockedMask = nullptr;
    StickerButton* selectedLockedSticker = nullptr;
    float initialCamY = 0.0f;
    float initialCamSize = 5.0f;
    bool maskWorn = false;
    static inline engine::Vector2 MinVieportWorldBound;
    static inline engine::Vector2 MaxVieportWorldBound;

    // The transition's input blocker on or off.
    static void BlockInput(bool blocked);

    void InitMaskSelection();
    void InitMaskScroll();
    void InitStickers();
    void TryEquipMask(MaskButton& button);
    void TryBuyAdLockedMask(MaskButton& button);
    void TryBuyCoinLockedMask(MaskButton& button);
    void TryBuyAdLockedSticker(StickerButton& button);
    void TryBuyCoinLockedSticker(StickerButton& button);
    void InitStickerDecoration();
    void ReturnToMaskSelection();
    void ReturnToSelection();
    void CreateStamp(const StickerData& data, const engine::Vector3& screenPoint, const std::shared_ptr<WrenTouch>& touch);
    PostcardStamp* CreateStampBase(const StickerData& data, const engine::Vector3& screenPoint, bool flipped);
    void SortStamps(PostcardStamp& stamp);
    bool OverlapDisplayHat(engine::Collider2D& collider);
    void OnStickerTouch(const engine::Vector3& point);
    void OnStickerRelease();
    void OnMaskStickerRemove(PostcardStamp& stamp);
    void FlipStickers();
    void Complete();
    void ReturnHome();
    // The creature's worn items after Done: those of a mask-removing type are dropped.
    static PlayerDataManager::ClothesMap KeptClothes(const PlayerDataManager::ClothesMap& worn, const std::vector<ClothType>& noMaskTypes);

    PostcardController();
    ~PostcardController() override;

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    engine::Routine CompleteSequence();
    void StripMaskClothes(BabyTypes kind);
    void MoveCamera(float y, float size, std::function<void()> done);

    std::unique_ptr<MinigameWayHome> wayHome_;
    bool leaving_ = false;
    engine::SubscriptionId homeClick_ = 0, flipClick_ = 0, maskPanelIn_ = 0, stickerPanelIn_ = 0;
};
