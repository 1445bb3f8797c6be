/*
 * Runs the mask activity from picking a mask, through placing stickers, to a saved picture and the
 * way home. Taps and panel events reach the controller, which equips or sells items, moves the
 * camera between the two steps and keeps the placed stamps in order. Done starts a coroutine that
 * covers the screen, asks the save component for a picture and waits for its camera to draw.
 * Whether a picture file exists then decides the destination and whether the creature gets the
 * mask in the room. One leaving flag covers both exits, so the first one taken wins.
 */
#include "game/activities/postcards/PostcardController.h"

#include <filesystem>

#include <algorithm>

#include "engine/app/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/io/Files.h"
#include "engine/physics2d/Physics2D.h"
#include "engine/physics2d/PolygonCollider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Screen.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture2D.h"
#include "engine/skeleton/SkeletonComponent.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "game/activities/postcards/MaskAnimalSelection.h"
#include "game/activities/postcards/MasksUI.h"
#include "game/activities/postcards/PostcardSounds.h"
#include "game/activities/postcards/PostcardStickers.h"
#include "game/appearance/clothes/ClothSkinsManager.h"
#include "game/framework/EnumNames.h"
#include "game/framework/GiftsDataManager.h"
#include "game/framework/Scenes.h"
#include "game/framework/TempDataManager.h"
#include "game/framework/ads/AdViewer.h"
#include "game/framework/coins/CoinsBar.h"
#include "game/world/minigame/AdTrackingKeys.h"
#include "game/world/minigame/MinigameWayHome.h"
#include "game/world/badges/NotificationController.h"
#include "game/framework/loading/SceneTransitionController.h"
#include "game/framework/data/RewardsData.h"
#include "game/framework/ui/SceneCreature.h"
#include "game/world/rooms/RoomBase.h"
#include "sdk/ads/AdLocation.h"
#include "sdk/ads/AdServices.h"

using engine::Tweens;
using engine::Vector3;

namespace {

constexpr const char* TAG = "Postcard: ";
// Read when no clothes controller is there to supply the same kind of data.
constexpr const char* SLOT_ATTACHMENTS = "data/appearance/SlotAttachmentsData";
// Frames the capture may wait for the save camera to draw before it gives up.
constexpr int CAPTURE_FRAME_LIMIT = 30;

}  // namespace

// --- PostcardSave ----------------------------------------------------------------------------------

std::filesystem::path PostcardSave::PicturePath(const std::string& animalID) {
    // One file per animal, so a new picture replaces the last: the ID "Fox" gives HatFox.png.
    // Writing and the later existence check both build the name here and so agree.
    return engine::Application::DataPath() / ("Hat" + animalID + ".png");
}

void PostcardSave::Start() {
    if (postcardRT) postcardRT->Clear(engine::Color::Clear());
}

void PostcardSave::OnEnable() {
    // The post-render event belongs to all cameras and outlives this component, so it is joined
    // once and left in OnDisable.
    if (postRender_ != 0) return;
    engine::Ref<PostcardSave> self(this);
    postRender_ = engine::Camera::OnPostRender() += [self](engine::Camera& camera) {
        PostcardSave* saver = self.Get();
        // Called for each camera that draws; just the save camera passes, and just while a capture
        // is wanted.
        if (saver == nullptr || !saver->ShouldRender || &camera != saver->cam) return;
        // Dropped before the writing, so one request gives one picture. It also ends the wait in
        // CompleteSequence, whether or not the file could be written.
        saver->ShouldRender = false;
        const bool written = saver->WritePicture();
        saver->OnSaved(written);
    };
}

void PostcardSave::OnDisable() {
    if (postRender_ != 0) engine::Camera::OnPostRender() -= postRender_;
    // A zero id lets the next OnEnable subscribe again.
    postRender_ = 0;
}

// Only arms the capture; the pixels are read in the post-render handler, after the save camera has
// drawn. Without a camera the flag stays unset, so the caller does not wait for a draw that cannot
// come.
void PostcardSave::Capture() {
    if (cam == nullptr) {
        engine::Log::Error(std::string(TAG) + "no save camera; the mask picture is not written");
        OnSaved(false);
        return;
    }
    if (frame) {
        const Vector3 at = frame->Position();
        // Centred on the frame and 20 units in front of it along z: a frame at z 0 puts the camera
        // at -20.
        cam->GetTransform().SetPosition({at.x, at.y, at.z - 20.0f});
    }
    cam->SetEnabled(true);
    ShouldRender = true;
}

bool PostcardSave::WritePicture() {
    // Switched off before the checks, so it stops drawing after a failed attempt as well.
    if (cam) cam->SetEnabled(false);
    if (!postcardRT || animalID.empty()) {
        engine::Log::Error(std::string(TAG) + "nothing to write the mask picture from");
        return false;
    }
    engine::Texture2D picture(imageWidth, imageHeight, engine::TextureFormat::ARGB32);
    engine::RenderTexture* previous = engine::RenderTexture::Active();
    // Pixels are read from the active render target, so the postcard's texture is made active for
    // the read and the former one put back, or later drawing would land in the wrong target.
    engine::RenderTexture::SetActive(postcardRT.get());
    picture.ReadPixels({0.0f, 0.0f, static_cast<float>(imageWidth), static_cast<float>(imageHeight)}, 0, 0);
    engine::RenderTexture::SetActive(previous);
    picture.Apply();
    const std::vector<std::uint8_t> png = picture.EncodeToPNG();
    const std::filesystem::path path = PicturePath(animalID);
    std::string error;
    // An empty encoding counts as a failure too and creates no file; the log line adds a reason
    // only when the write gave one.
    if (png.empty() || !engine::Files::WriteBytes(path, png, &error)) {
        engine::Log::Error(std::string(TAG) + "cannot write " + path.string() + (error.empty() ? "" : ": " + error));
        return false;
    }
    engine::Log::Info(std::string(TAG) + "wrote " + path.filename().string());
    return true;
}

// --- PostcardController -----------------------------------------------------------------------------

PostcardController::PostcardController() = default;
PostcardController::~PostcardController() = default;

void PostcardController::BlockInput(bool blocked) {
    SceneTransitionController* transition = SceneTransitionController::Instance();
    // Does nothing when there is no transition controller or it has no block image.
    if (transition && transition->RaycastBlock()) transition->RaycastBlock()->SetRaycastTarget(blocked);
}

// Splits without changing either input: wearing types A and B with B in the list keeps A and its
// item name.
PlayerDataManager::ClothesMap PostcardController::KeptClothes(const PlayerDataManager::ClothesMap& worn,
                                                              const std::vector<ClothType>& noMaskTypes) {
    PlayerDataManager::ClothesMap kept;
    for (const auto& [type, name] : worn) {
        if (std::find(noMaskTypes.begin(), noMaskTypes.end(), type) == noMaskTypes.end()) kept.insert_or_assign(type, name);
    }
    return kept;
}

void PostcardController::Awake() {
    noMaskClothTypes.clear();
    // The clothes controller's table is used when there is one. Otherwise this object loads its
    // own and holds it in a member, so the plain pointer stays valid during the loop.
    const SlotAttachmentsData* attachments = clothController ? &clothController->AttachmentsData() : nullptr;
    if (attachments == nullptr) {
        if (!attachmentsData) attachmentsData = SlotAttachmentsData::Load(SLOT_ATTACHMENTS);
        attachments = attachmentsData.get();
    }
    if (attachments) {
        for (const SlotAttachment& slot : attachments->clothAttachments) {
            // These are the clothes that cannot be worn together with a mask; StripMaskClothes
            // takes them off at the end.
            if (slot.RemovesMask()) noMaskClothTypes.push_back(slot.Type());
        }
    }
    const float width = static_cast<float>(engine::Screen::Width());
    // At least 1, so the ratio below cannot divide by zero.
    const float height = static_cast<float>(std::max(1, engine::Screen::Height()));
    // Narrower screens lose the extra background: 1024 by 768 is 1.33 and hides it, 1920 by 1080
    // is 1.78 and keeps it.
    if (width / height < 1.6f) {
        for (engine::GameObject* element : backgroundElements) {
            if (element) element->SetActive(false);
        }
    }
    if (gameCam) {
        // The framing of the mask step, which ReturnToMaskSelection goes back to after the sticker
        // close-up.
        initialCamY = gameCam->GetTransform().Position().y;
        initialCamSize = gameCam->OrthographicSize();
    }
    if (!rewardsData) rewardsData = RewardsData::Instance();
    engine::Ref<PostcardController> self(this);
    wayHome_ = std::make_unique<MinigameWayHome>(MinigameWayHome::Settings{
        .originScene = Scenes::Masks,
        .destinationLabel = "MainRoom",
        .target = [self] {
            const bool decorated = self && self->hasDecoratedMask;
            return decorated ? Scenes::MainRoom : TempDataManager::instance().PreviousRoomScene();
        }});
}

void PostcardController::Start() {
    if (SceneTransitionController* transition = SceneTransitionController::Instance()) transition->HideLoadingScreen(0.0f, true);
    // Opened by a launch link before any creature has grown: nobody to put a mask on.
    if (SceneCreature::PickAdult() == BabyTypes::None) {
        SceneCreature::TellWhyGoingHome("Masks");
        // Relies on the helper made in Awake. The return skips the coin update, as the scene is
        // being left.
        ReturnHome();
        return;
    }
    // The scene's own bar comes first, then the shared one; the same choice is made when paying.
    if (CoinsBar* bar = masksUIManager && masksUIManager->coinsBar ? masksUIManager->coinsBar : CoinsBar::Instance()) {
        bar->UpdateCoins(PlayerDataManager::Instance().Coins());
    }
}

void PostcardController::OnEnable() {
    engine::Ref<PostcardController> self(this);
    // OnDisable keeps these subscriptions, so the id checks stop a second enable from doubling
    // them.
    if (homeButton && homeClick_ == 0) {
        homeClick_ = homeButton->onClick += [self] {
            if (self) self->ReturnHome();
        };
    }
    if (stickerFlipButton && flipClick_ == 0) {
        flipClick_ = stickerFlipButton->onClick += [self] {
            if (self) self->FlipStickers();
        };
    }
    // One id guards both panel events, as they are subscribed together.
    if (masksUIManager && maskPanelIn_ == 0) {
        stickerPanelIn_ = masksUIManager->OnStickerPanelAnimateIn += [self] {
            if (self) self->InitStickers();
        };
        maskPanelIn_ = masksUIManager->OnMaskPanelAnimateIn += [self] {
            if (self) self->InitMaskScroll();
        };
    }
}

void PostcardController::OnDisable() {}

// ReturnHome and CompleteSequence both check the helper before using it.
void PostcardController::OnDestroy() { wayHome_.reset(); }

void PostcardController::InitMaskSelection() {
    MaskAnimal* figure = animalSelectionController ? animalSelectionController->SelectedAnimalClone : nullptr;
    // Back to normal speed, as the sticker step slows the figure down.
    if (figure && figure->skeletonAnimation) figure->skeletonAnimation->SetTimeScale(1.0f);
    if (masksUIManager == nullptr) return;
    engine::Ref<PostcardController> self(this);
    // Raises the mask panel's event on the way, which fills the list through InitMaskScroll.
    masksUIManager->ShowMaskPanel();
    masksUIManager->OnInitMaskSelection([self] {
        if (self) self->ReturnToSelection();
    });
}

void PostcardController::InitMaskScroll() {
    if (maskDataHolder == nullptr) return;
    // Runs each time the mask panel is about to slide in: the first time builds the list, later
    // ones reload it so that lock states are current.
    if (maskDataHolder->recyclableScroll && maskDataHolder->recyclableScroll->Initialized()) {
        maskDataHolder->RefreshDataInScroll();
    } else {
        maskDataHolder->InitScroll();
    }
}

// Works like InitMaskScroll but is reached twice per sticker step: directly from
// InitStickerDecoration, and again when the panel slides in, where it becomes a reload.
void PostcardController::InitStickers() {
    if (stickerDataHolder == nullptr) return;
    if (stickerDataHolder->recyclableScroll && stickerDataHolder->recyclableScroll->Initialized()) {
        stickerDataHolder->RefreshDataInScroll();
    } else {
        stickerDataHolder->InitScroll();
    }
}

// Where free, ad and coin masks all end up. It unlocks the mask itself, so the buying methods just
// call it once the price is met.
void PostcardController::TryEquipMask(MaskButton& button) {
    if (button.maskData == nullptr) return;
    PostcardSounds::UI(UISounds::ButtonClick);
    button.maskData->SetIsUnlocked(true);
    button.InitLockState();
    if (button.notification) button.notification->TryRemoveNotification();
    engine::Ref<PostcardController> self(this);
    if (masksUIManager) {
        // Takes effect for the first mask only; while Done is showing, the manager keeps the
        // handler it has.
        masksUIManager->OnMaskSelected([self] {
            if (self) self->InitStickerDecoration();
        });
    }
    MaskAnimal* figure = animalSelectionController ? animalSelectionController->SelectedAnimalClone : nullptr;
    if (figure && figure->spriteRenderer) {
        // The new picture replaces the last mask's on the same renderer, so trying several masks
        // leaves one on the figure.
        figure->spriteRenderer->SetLook(PostcardItems::Picture(*button.maskData));
        figure->spriteRenderer->GetGameObject().SetActive(true);
    }
    maskWorn = true;
    if (animalSelectionController) animalSelectionController->ReactToMaskEquip();
    engine::Log::Info(std::string(TAG) + "mask " + std::to_string(button.maskData->id) + " is worn");
}

void PostcardController::TryBuyAdLockedMask(MaskButton& button) {
    if (button.maskData == nullptr) return;
    selectedLockedMask = &button;
    engine::Ref<PostcardController> self(this);
    // The ad finishes much later, when the cell or the whole scene may have gone. Weak references
    // turn the late call into nothing.
    engine::Ref<MaskButton> target(&button);
    Utility::AdViewer::PlayAdRewarded(
        Wrenfield::AdLocation::KEYWORD_PURCHASE_BRANCH,
        [self, target](bool completed) {
            if (!completed || !self || !target) return;
            // The tracking name carries the mask's id, so mask 12 ends in "_12". A mask is worn
            // only when the ad was completed.
            self->TryEquipMask(*target.Get());
        },
        std::string(AdTrackingKeys::MASK_ITEM_TRACK_KEY) + "_" + std::to_string(button.maskData->id), AD_LABEL);
}

void PostcardController::TryBuyCoinLockedMask(MaskButton& button) {
    if (button.maskData == nullptr) return;
    CoinsBar* bar = masksUIManager && masksUIManager->coinsBar ? masksUIManager->coinsBar : CoinsBar::Instance();
    const int price = button.maskData->coinPrice;
    // A price of 0 means there is nothing to sell for coins, so no payment is tried.
    if (price == 0) return;
    // A refused payment leaves the mask locked and offers the ad popup, which slides the panel
    // away. After a successful one TryEquipMask does the unlocking.
    if (!CoinsBar::TryPay(price, bar)) {
        PostcardSounds::UI(UISounds::NotEnough);
        if (masksUIManager) masksUIManager->OpenWatchAdGetCoinsPopUp();
        return;
    }
    PostcardSounds::UI(UISounds::Buy);
    TryEquipMask(button);
}

void PostcardController::TryBuyAdLockedSticker(StickerButton& button) {
    if (button.stickerData == nullptr) return;
    selectedLockedSticker = &button;
    // No reference to the controller is needed, since the button unlocks itself. The click sounds
    // even when the ad was broken off.
    engine::Ref<StickerButton> target(&button);
    Utility::AdViewer::PlayAdRewarded(
        Wrenfield::AdLocation::KEYWORD_PURCHASE_BRANCH,
        [target](bool completed) {
            PostcardSounds::UI(UISounds::ButtonClick);
            if (completed && target) target->Unlock();
        },
        std::string(AdTrackingKeys::MASK_STICKER_TRACK_KEY) + "_" + std::to_string(button.stickerData->id), AD_LABEL);
}

void PostcardController::TryBuyCoinLockedSticker(StickerButton& button) {
    if (button.stickerData == nullptr) return;
    CoinsBar* bar = masksUIManager && masksUIManager->coinsBar ? masksUIManager->coinsBar : CoinsBar::Instance();
    const int price = button.stickerData->coinPrice;
    if (!CoinsBar::TryPay(price, bar)) return;
    PostcardSounds::UI(UISounds::Buy);
    // Buying unlocks the sticker but places nothing; that is CreateStamp's part.
    button.Unlock();
    engine::Log::Info(std::string(TAG) + "sticker " + std::to_string(button.stickerData->id) + " bought for " +
                      std::to_string(price) + " coins");
}

void PostcardController::MoveCamera(float y, float size, std::function<void()> done) {
    if (gameCam == nullptr) {
        // Without a camera the next step still has to start, so the handler runs at once.
        if (done) done();
        return;
    }
    engine::Transform& t = gameCam->GetTransform();
    Tweens::Kill(t);
    Tweens::MoveY(t, y, CAM_MOVE_DURATION).SetEase(engine::Ease::OutSine);
    engine::Ref<engine::Camera> camera(gameCam);
    // Height and size change in two tweens of equal length. The handler hangs on this one, so it
    // runs once, when the size has arrived.
    Tweens::Value(gameCam->OrthographicSize(), size, CAM_MOVE_DURATION, [camera](float s) {
        if (camera) camera->SetOrthographicSize(s);
    })
        .SetTarget(gameCam)
        .SetEase(engine::Ease::OutSine)
        .OnComplete([done = std::move(done)] {
            if (done) done();
        });
}

void PostcardController::InitStickerDecoration() {
    if (animalSelectionController == nullptr || animalSelectionController->SelectedAnimalClone == nullptr) return;
    MaskAnimalSelectionController& selection = *animalSelectionController;
    // Stops here without a figure, since the mask panel, the stickers and the collider all depend
    // on it.
    selection.PlayIdleAnim(false);
    PostcardSounds::UI(UISounds::ButtonClick);
    selection.HideTailWithDelay(0.75f);
    engine::Ref<PostcardController> self(this);
    const float y = gameCam ? gameCam->GetTransform().Position().y : 0.0f;
    // The sticker offset is added to the camera's present height, while the size is absolute.
    MoveCamera(y + STICKER_CAM_END_Y, STICKER_CAM_SIZE, [self] {
        if (!self) return;
        MaskAnimal* figure = self->animalSelectionController ? self->animalSelectionController->SelectedAnimalClone : nullptr;
        if (figure && figure->skeletonAnimation) figure->skeletonAnimation->SetTimeScale(0.45f);
        if (self->gameCam) {
            // The visible corners depend on the camera's place and size, so they are measured
            // after the move. The depth of 10 matches the one used to place stamps.
            const Vector3 lo = self->gameCam->ScreenToWorldPoint({0.0f, 0.0f, 10.0f});
            const Vector3 hi = self->gameCam->ScreenToWorldPoint(
                {static_cast<float>(engine::Screen::Width()), static_cast<float>(engine::Screen::Height()), 10.0f});
            MinVieportWorldBound = {lo.x, lo.y};
            MaxVieportWorldBound = {hi.x, hi.y};
        }
    });
    if (masksUIManager) {
        masksUIManager->OnStickerInit(
            [self] {
                if (self) self->Complete();
            },
            [self] {
                if (self) self->ReturnToMaskSelection();
            });
    }
    MaskAnimal* figure = selection.SelectedAnimalClone;
    // Hung under the figure's mask, so stickers move along with it while it animates.
    if (stickersHolder && figure->maskParent) stickersHolder->SetParent(figure->maskParent, false);
    // OverlapDisplayHat tests stickers against this collider; until it is set, each test fails.
    maskCollider = figure->SetUpCollider();
    InitStickers();
}

void PostcardController::ReturnToMaskSelection() {
    PostcardSounds::UI(UISounds::ButtonClick);
    if (animalSelectionController) animalSelectionController->PlayIdleAnim(true);
    // The list holds plain pointers, so it is emptied before the stamps are destroyed.
    activeStickers.clear();
    if (stickersHolder) {
        // A copy, as destroying children may change the holder's own list during the loop.
        const std::vector<engine::Transform*> placed = stickersHolder->Children();
        for (engine::Transform* child : placed) engine::Object::Destroy(&child->GetGameObject());
    }
    engine::Ref<PostcardController> self(this);
    if (masksUIManager) {
        masksUIManager->OnReturnToMaskSelection(
            [self] {
                if (self) self->InitStickerDecoration();
            },
            [self] {
                if (self) self->ReturnToSelection();
            });
    }
    MoveCamera(initialCamY, initialCamSize, nullptr);
    MaskAnimal* figure = animalSelectionController ? animalSelectionController->SelectedAnimalClone : nullptr;
    if (figure && figure->skeletonAnimation) figure->skeletonAnimation->SetTimeScale(1.0f);
    // Detached from the figure, so the holder does not go with it if the figure is removed on the
    // way back to the animals.
    if (stickersHolder) stickersHolder->SetParent(nullptr, true);
}

void PostcardController::ReturnToSelection() {
    PostcardSounds::UI(UISounds::ButtonClick);
    if (maskDataHolder) maskDataHolder->ResetMaskUnlocks();
    maskWorn = false;
    // The collider came from the figure being given up, so it must not be tested any more.
    maskCollider = nullptr;
    if (animalSelectionController) animalSelectionController->ResetSelection();
    if (masksUIManager) masksUIManager->OnReturnToAnimalSelection();
}

void PostcardController::CreateStamp(const StickerData& data, const Vector3& screenPoint,
                                     const std::shared_ptr<WrenTouch>& touch) {
    // A sticker pulled out by a finger appears under it and takes the touch over, so the drag goes
    // on without lifting. One made without a touch goes to the given point and is sorted right
    // away.
    if (touch) {
        PostcardStamp* stamp = CreateStampBase(data, touch->screenPos, data.Flipped());
        if (stamp) stamp->OnTouch(touch);
        return;
    }
    if (PostcardStamp* stamp = CreateStampBase(data, screenPoint, data.Flipped())) SortStamps(*stamp);
}

PostcardStamp* PostcardController::CreateStampBase(const StickerData& data, const Vector3& screenPoint, bool flipped) {
    if (!stickerStampTemplate || stickersHolder == nullptr || gameCam == nullptr) return nullptr;
    PostcardStamp* stamp = stickerStampTemplate(*stickersHolder);
    if (stamp == nullptr) return nullptr;
    stamp->GetGameObject().SetName("Sticker_" + std::to_string(data.id));
    stamp->stickerId = data.id;
    // Depth 10 serves just to find x and y; the stamp then takes the holder's z.
    const Vector3 world = gameCam->ScreenToWorldPoint({screenPoint.x, screenPoint.y, 10.0f});
    stamp->GetTransform().SetPosition({world.x, world.y, stickersHolder->Position().z});
    stamp->Init(gameCam, STICKER_SORTING_ORDER, PostcardItems::Picture(data), data.ScaleMultInScene(), flipped);
    engine::Ref<PostcardController> self(this);
    // The stamp calls back through weak references, so it can outlive the controller without
    // reaching a dead object.
    stamp->OnHatCheck = [self](engine::Collider2D& collider) { return self && self->OverlapDisplayHat(collider); };
    stamp->OnStickerRemove += [self](PostcardStamp& s) {
        if (self) self->OnMaskStickerRemove(s);
    };
    stamp->OnStickerSort += [self](PostcardStamp& s) {
        if (self) self->SortStamps(s);
    };
    stamp->OnStckerTouch += [self](Vector3 point) {
        if (self) self->OnStickerTouch(point);
    };
    stamp->OnStickerRelease += [self] {
        if (self) self->OnStickerRelease();
    };
    // Added before returning, so callers can sort it straight away. The entry has to leave the
    // list again when the stamp goes.
    activeStickers.push_back(stamp);
    PostcardSounds::UI(UISounds::ButtonClick);
    return stamp;
}

void PostcardController::SortStamps(PostcardStamp& stamp) {
    // Taken out and added at the end, which moves a known stamp to the front of the pile without
    // listing it twice.
    std::erase(activeStickers, &stamp);
    activeStickers.push_back(&stamp);
    stamp.GetTransform().SetAsLastSibling();
    for (std::size_t k = 1; k < activeStickers.size(); ++k) {
        PostcardStamp* placed = activeStickers[k];
        // Each step in the list is 0.01 nearer the save camera, which looks from the negative
        // side: index 2 gets z -0.02.
        placed->forceZ = -0.01f * static_cast<float>(k);
        Vector3 local = placed->GetTransform().LocalPosition();
        local.z = placed->forceZ;
        placed->GetTransform().SetLocalPosition(local);
    }
}

bool PostcardController::OverlapDisplayHat(engine::Collider2D& collider) {
    // Queried anew on each call, so it reflects where mask and stamp are now. Without a mask
    // collider the answer is false.
    overlappedColliders.clear();
    if (maskCollider == nullptr) return false;
    overlappedColliders = engine::Physics2D::OverlapCollider(*maskCollider);
    return std::find(overlappedColliders.begin(), overlappedColliders.end(), &collider) != overlappedColliders.end();
}

void PostcardController::OnStickerTouch(const Vector3& point) {
    MaskAnimal* figure = animalSelectionController ? animalSelectionController->SelectedAnimalClone : nullptr;
    if (figure) figure->MoveEyeFollower(point);
}

void PostcardController::OnStickerRelease() {
    if (stickerDataHolder && stickerDataHolder->recyclableScroll) {
        // Lets the sticker list scroll sideways again once the finger is off the stamp.
        if (engine::ui::ScrollRect* scroll = stickerDataHolder->recyclableScroll->Scroll()) scroll->SetHorizontal(true);
    }
    MaskAnimal* figure = animalSelectionController ? animalSelectionController->SelectedAnimalClone : nullptr;
    if (figure) figure->StopEyeFollower();
}

void PostcardController::OnMaskStickerRemove(PostcardStamp& stamp) {
    // Only the bookkeeping is done here; a leftover pointer would be followed by the next
    // SortStamps.
    std::erase(activeStickers, &stamp);
    engine::Log::Info(std::string(TAG) + "sticker " + std::to_string(stamp.stickerId) + " dropped off the mask goes");
    PostcardSounds::Minigame(MinigameSounds::DecorateRemoveItem);
}

void PostcardController::FlipStickers() {
    PostcardSounds::UI(UISounds::ButtonClick);
    // Placed stamps are not touched here; CreateStamp passes the data's flip state to new ones.
    if (stickerDataHolder) stickerDataHolder->FlipStickers();
}

void PostcardController::StripMaskClothes(BabyTypes kind) {
    PlayerDataManager& player = PlayerDataManager::Instance();
    // Copied, so taking items off below cannot disturb the loop over what was worn.
    const PlayerDataManager::ClothesMap worn = player.GetBabyClothing(kind);
    const PlayerDataManager::ClothesMap kept = KeptClothes(worn, noMaskClothTypes);
    for (const auto& [type, name] : worn) {
        if (kept.contains(type)) continue;
        if (clothController) clothController->TryRemoveItemFromAnimalSkin(kind, type, name, true);
        engine::Log::Info(std::string(TAG) + EnumName(kind) + " takes off " + name + " for the mask");
    }
    // The appearance changes item by item, but the player's record is replaced once, with the
    // clothes that stay.
    player.SetAnimalClothing(kind, kept, true);
}

void PostcardController::Complete() {
    if (leaving_ || animalSelectionController == nullptr || animalSelectionController->SelectedAnimalClone == nullptr) return;
    // Set before anything else, so a second tap on Done or one on Home cannot start another exit.
    leaving_ = true;
    const BabyTypes kind = animalSelectionController->SelectedAnimalClone->Type;
    animalSelectionController->PlayEndAnim();
    // Set in advance; CompleteSequence takes it back when there is no picture.
    RoomBase::hatRecipientAnimal = kind;
    if (save) {
        // The picture's file name comes from this, so it must be set before the capture runs.
        save->animalID = std::string(EnumName(kind));
        if (save->cam) save->cam->SetEnabled(true);
    }
    StripMaskClothes(kind);
    PostcardSounds::UI(UISounds::ButtonClick);
    StartCoroutine(CompleteSequence());
}

engine::Routine PostcardController::CompleteSequence() {
    // A short pause for the end animation before the loading screen covers it; the work after the
    // next wait then happens behind that screen.
    co_await engine::WaitForSeconds(0.3f);
    if (SceneTransitionController* transition = SceneTransitionController::Instance()) transition->ShowLoadingScreen(true, 0.0f);
    co_await engine::WaitForSeconds(1.5f);
    // The bonus is paid only where rewarded ads are off, and is 0 without rewards data.
    if (!Wrenfield::AdServices::RewardedAdsEnabled()) {
        GiftsDataManager& gifts = GiftsDataManager::instance();
        gifts.TryAddMaskBonusCoins(rewardsData ? rewardsData->firstMaskBonusCoins() : 0);
        // Saved at once, as the flag is: a quit before the room keeps the bonus.
        gifts.SaveGifts();
    }
    if (save) {
        save->Capture();
        // The handler clears the flag once the camera has drawn. After 30 frames, about half a
        // second at 60 per second, the wait gives up so the player is not held here.
        for (int frame = 0; save->ShouldRender && frame < CAPTURE_FRAME_LIMIT; ++frame) co_await engine::NextFrame();
        if (save->ShouldRender) {
            // Cleared by hand, so a late draw does not write a picture after the result has been
            // judged.
            save->ShouldRender = false;
            engine::Log::Error(std::string(TAG) + "the save camera never drew; the mask picture is not written");
        }
    }
    // Only a written picture counts: without one the room has no mask to put on.
    std::error_code missing;
    // This form of the check reports trouble through the error code instead of throwing, and a
    // failed query reads as no file.
    const bool written = save != nullptr && std::filesystem::exists(PostcardSave::PicturePath(save->animalID), missing);
    // Has to be set before the way home is used, since its target function reads it.
    hasDecoratedMask = written;
    if (!written) RoomBase::hatRecipientAnimal = static_cast<BabyTypes>(-1);
    if (wayHome_) wayHome_->TryShowInterstitial();
}

void PostcardController::ReturnHome() {
    // Shares the flag with Complete, so Home does nothing once Done has started the ending. The
    // helper is checked first, so the flag is not used up when there is no way to leave.
    if (leaving_ || !wayHome_) return;
    leaving_ = true;
    wayHome_->LoadHome();
}
