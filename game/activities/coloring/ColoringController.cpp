/*
 * Runs a colouring scene from choosing a picture to going home. OpenPicture builds the chosen
 * picture, and from then on Update turns the pointer into paint: a press aims the draw camera at
 * the texture of the part under it, and pooled circles and rectangles are then laid down as stamps
 * for that camera. The palette and tool handlers only change the state that the next stamp reads.
 * Two flags steer everything: isGamePlay lets strokes paint and helps choose the room to return
 * to, while leaving_ stops input once an exit has begun.
 */
#include "game/activities/coloring/ColoringController.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/Physics2D.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resources/Resources.h"
#include "engine/tween/Tweens.h"
#include "game/activities/coloring/ColoringPart.h"
#include "game/activities/coloring/ColoringSave.h"
#include "game/activities/coloring/ColoringUI.h"
#include "game/framework/PlayerDataManager.h"
#include "game/framework/TempDataManager.h"
#include "game/framework/ads/AdViewer.h"
#include "game/framework/camera/AspectRatioListener.h"
#include "game/framework/coins/CoinsBar.h"
#include "game/framework/sound/MusicController.h"
#include "game/framework/sound/SoundController.h"
#include "game/framework/ui/CollectableStarButton.h"
#include "game/world/minigame/MinigameWayHome.h"
#include "game/framework/loading/SceneTransitionController.h"
#include "game/framework/data/RewardsData.h"
#include "sdk/ads/AdLocation.h"
#include "sdk/ads/AdServices.h"

namespace {

using engine::Vector2;
using engine::Vector3;

SoundController* Sounds() { return SoundController::Instance(); }

void PlayClick() {
    if (SoundController* sounds = Sounds()) sounds->PlayUISound(UISounds::ButtonClick);
}

bool Contains(const std::vector<int>& list, int value) { return std::find(list.begin(), list.end(), value) != list.end(); }

}  // namespace

ColoringController::ColoringController() = default;
// The destructor belongs in this file because wayHome_ is a unique pointer, which needs the full
// MinigameWayHome type to delete it.
ColoringController::~ColoringController() = default;

// --- creation and start ----------------------------------------------------------------

void ColoringController::Awake() {
    isGamePlay = false;
    if (!drawingsData) drawingsData = ColoringDrawingsData::Load();
    if (!drawingColorsData) drawingColorsData = ColoringPaletteData::Load();
    if (!rewardsData) rewardsData = RewardsData::Instance();
    // Without rewards data the unlock price shown is 0, the same fallback OnDrawingUnlock uses
    // when it charges, so both places must change together.
    if (uiController) uiController->Init(drawingsData->drawings, rewardsData ? rewardsData->unlockDrawingCoins() : 0);
    drawSize = PENCIL_DRAW_SIZE;
    drawLengthBase = 100.0f;
    // Turns a world distance into the x scale of a joining rectangle, at 100 texture pixels to the
    // world unit. A gap of 0.5 units gives 50 / DRAW_TEXTURE_SIZE, so the strip grows in step with
    // the gap.
    rectLengthBase = 100.0f / static_cast<float>(DRAW_TEXTURE_SIZE);
    BuildShapePools();
    wayHome_ = std::make_unique<MinigameWayHome>(MinigameWayHome::Settings{
        .originScene = Scenes::Drawing,
        .destinationLabel = "MainRoom",
        .target = [this] { return LeaveTarget(); },
        .releaseSkins = [this] { GetGameObject().SetActive(false); }});
    if (saver) {
        saver->rewardsData = rewardsData;
        // The picture is kept until the saver reports its capture, because the capture needs it on
        // screen after the exit has already started.
        saver->onCaptured = [this] { UnloadPicture(); };
    }
}

// Creates all the stamps up front as children of this object, each parked until needed. Strokes
// then only move and recolour them, so painting creates no objects. Both pools are filled once,
// from Awake, and a second call would append another full set to each.
void ColoringController::BuildShapePools() {
    auto make = [this](const char* name, const engine::PlaceholderLook& look, int count, std::vector<ColoringShape*>& pool) {
        for (int i = 0; i < count; ++i) {
            engine::GameObject* object = engine::GameObject::Create(name + std::to_string(i), &GetTransform());
            object->SetLayer(PictureDrawArea::SHAPES_LAYER);
            auto* shape = object->AddComponent<ColoringShape>();
            shape->spriteRenderer = object->AddComponent<engine::SpriteRenderer>();
            shape->spriteRenderer->SetLook(look);
            shape->objTransform = &object->GetTransform();
            shape->Park();
            pool.push_back(shape);
        }
    };
    make("CircleShape", circleLook, SHAPE_POOL_SIZE, circlePool);
    make("RectangleShape", rectangleLook, RECTANGLE_POOL_SIZE, rectanglePool);
}

// Every subscription is made under this as its key, and OnDisable removes them by that key. A
// handler added here needs its counterpart there, or it would still call into a disabled
// controller and be doubled by the next enable.
void ColoringController::OnEnable() {
    if (uiController) {
        for (DrawingSelectButton* button : uiController->pictureButtons) {
            button->OnDrawingOpen.Subscribe(this, [this](int index) { OnDrawingOpen(index); });
            button->OnDrawingUnlock.Subscribe(this, [this](int index) { OnDrawingUnlock(index); });
        }
        uiController->OnPaletteTabClick.Subscribe(this, [this](PaletteTypes type) { SetPaletteType(type); });
        uiController->OnPaletteColorButtonClick.Subscribe(this, [this](engine::Color colour) { SetDrawColor(colour); });
        uiController->OnPaletteEffectButtonClick.Subscribe(
            this, [this](std::shared_ptr<engine::Material> material, engine::Color colour) { SetDrawMaterial(material, colour); });
        uiController->OnPaintingToolSelect.Subscribe(this, [this](PaintingTools tool) { SetCurrentPaintingTool(tool); });
        uiController->OnAdButtonClick.Subscribe(this, [this] { TryShowPaletteUnlockAd(); });
        if (uiController->homeButton) uiController->homeButton->onClick.Subscribe(this, [this] { GoToHome(); });
        if (uiController->doneButton) uiController->doneButton->onClick.Subscribe(this, [this] { RenderPainting(); });
    }
    if (starButton) starButton->OnClick = [this] { CollectStar(); };
    AspectRatio::AspectRatioListener::OnAspectRatioChanged().Subscribe(this, [this](float) { UpdateLayouts(); });
    // Painting follows a single pointer, so a second finger must not disturb the stroke. The
    // setting belongs to the whole input system, which is why OnDisable turns it back on.
    engine::Input::SetMultiTouchEnabled(false);
}

void ColoringController::OnDisable() {
    if (uiController) {
        for (DrawingSelectButton* button : uiController->pictureButtons) {
            button->OnDrawingOpen.UnsubscribeAll(this);
            button->OnDrawingUnlock.UnsubscribeAll(this);
        }
        uiController->OnPaletteTabClick.UnsubscribeAll(this);
        uiController->OnPaletteColorButtonClick.UnsubscribeAll(this);
        uiController->OnPaletteEffectButtonClick.UnsubscribeAll(this);
        uiController->OnPaintingToolSelect.UnsubscribeAll(this);
        uiController->OnAdButtonClick.UnsubscribeAll(this);
        if (uiController->homeButton) uiController->homeButton->onClick.UnsubscribeAll(this);
        if (uiController->doneButton) uiController->doneButton->onClick.UnsubscribeAll(this);
    }
    if (starButton) starButton->OnClick = nullptr;
    AspectRatio::AspectRatioListener::OnAspectRatioChanged().UnsubscribeAll(this);
    StopLoopSound();
    engine::Input::SetMultiTouchEnabled(true);
}

void ColoringController::Start() {
    if (MusicController* music = MusicController::Instance()) music->PlayMusic(Track::Drawing);
    if (SceneTransitionController* transition = SceneTransitionController::Instance()) transition->HideLoadingScreen(0.0f, true);
    ShowStarMarks();
    if (background) {
        background->SetGradient(selectionTopColor, selectionBottomColor);
        background->UpdateSize();
    }
}

void ColoringController::ShowStarMarks() {
    if (!uiController) return;
    // The stored stars are picture indices, the same numbers that OpenPicture and CollectStar
    // compare with. An index that has no button, or whose button has no star image, is skipped.
    for (int position : PlayerDataManager::Instance().AvailableDrawingStars()) {
        if (DrawingSelectButton* button = uiController->ButtonAt(position); button && button->starImage) {
            button->starImage->SetActive(true);
        }
    }
}

// --- opening a picture -----------------------------------------------------------------

void ColoringController::OpenPicture(int index) {
    if (picture || leaving_) return;  // one picture a visit
    const DrawingData* record = drawingsData ? drawingsData->GetPaintingDataByIndex(index) : nullptr;
    if (record == nullptr) {
        engine::Log::Error("Coloring: no picture of index " + std::to_string(index));
        return;
    }
    // Read before anything is built, because a waiting star both shows the star button and holds
    // back painting further down.
    const bool star = Contains(PlayerDataManager::Instance().AvailableDrawingStars(), index);
    if (starButton) starButton->GetGameObject().SetActive(star);
    pictureIndex = index;
    selectedDrawingRoom = record->drawingPlace;
    if (saver) saver->picIndex = index;
    const std::string templateName = record->templateName;

    if (uiController) {
        uiController->SetGameUIStatus(true);
        if (drawingColorsData) {
            uiController->SetUpPaletteColorButtons(drawingColorsData->drawingColors, gameCamera);
            uiController->SetUpPaletteEffectsButtons(drawingColorsData->drawingEffects, gameCamera);
        }
        uiController->SelectFirstTool();
        // The selection buttons are cut off before their screen is unloaded, so a late press or
        // unlock on one of them cannot ask for another picture.
        for (DrawingSelectButton* button : uiController->pictureButtons) {
            button->OnDrawingOpen.UnsubscribeAll(this);
            button->OnDrawingUnlock.UnsubscribeAll(this);
        }
        uiController->UnloadUISelection();
    }
    Invoke("UnloadUnusedMemory", UNLOAD_DELAY, [] { engine::Resources::UnloadUnused(); });

    PictureDrawArea* built = PictureDrawArea::Build(ColoringDrawingsData::TEMPLATE_FOLDER + templateName, pictureParent);
    picture = built;
    if (built != nullptr) {
        if (uiController && gameCamera) uiController->SetPaintingPosition(*built, *gameCamera);
        if (saver && built->canvas) {
            saver->drawCanvas = &built->canvas->GetTransform();
            saver->UpdateSaveImage();
        }
    }
    // A picture whose star still waits opens with strokes switched off, and CollectStar switches
    // them on. LeaveTarget reads the same flag, so leaving before the star is collected leads back
    // to the previous room.
    isGamePlay = built != nullptr && !star;
    if (coinsBar) coinsBar->GetGameObject().SetActive(false);
    if (background) {
        background->SetGradient(drawingTopColor, drawingBottomColor);
        background->UpdateSize();
        background->PlayBackgroundStripesFadeOutAnim();
    }
    engine::Log::Info("Coloring: picture " + std::to_string(index) + " opened" + (star ? " (its star waits)" : ""));
}

// There are two ways to pay. With rewarded ads off, the price is taken in coins and the picture
// opens at once, or nothing happens if the payment fails. With them on, no coins are taken and the
// picture opens only when the ad reports completion.
void ColoringController::OnDrawingUnlock(int index) {
    const int cost = rewardsData ? rewardsData->unlockDrawingCoins() : 0;
    if (!Wrenfield::AdServices::RewardedAdsEnabled()) {
        if (!CoinsBar::TryPay(cost, coinsBar)) return;
        if (SoundController* sounds = Sounds()) sounds->PlayUISound(UISounds::Buy);
        UnlockDrawing(index);
        return;
    }
    // The ad can outlast this scene. The callback therefore holds a weak handle and looks the
    // controller up again, where a captured this could point to a destroyed object.
    engine::Ref<ColoringController> self(this);
    Utility::AdViewer::PlayAdRewarded(
        Wrenfield::AdLocation::KEYWORD_DRAWING_ITEM,
        [self, index](bool completed) {
            if (ColoringController* controller = self.Get(); controller && completed) controller->UnlockDrawing(index);
        },
        "ColoringPicture_" + std::to_string(index), "Not defined");
}

void ColoringController::UnlockDrawing(int index) {
    if (uiController) {
        if (DrawingSelectButton* button = uiController->ButtonAt(index)) button->Unlock();
    }
    OpenPicture(index);
}

// --- tools and palette -----------------------------------------------------------------

void ColoringController::SetDrawColor(const engine::Color& colour) {
    drawColor = colour;
    SetDrawParticlesColor(colour);
}

void ColoringController::SetDrawMaterial(std::shared_ptr<engine::Material> material, const engine::Color& colour) {
    drawMaterial = std::move(material);
    materialColor = colour;
    SetDrawParticlesColor(colour);
}

void ColoringController::SetPaletteType(PaletteTypes type) {
    currentPaletteType = type;
    SetDrawParticlesColor(type == PaletteTypes::Effect ? materialColor : drawColor);
    // In colour mode PaintShape sets only the tint and leaves the material alone. Clearing the
    // material here keeps a reused stamp from painting a plain colour with the effect it carried
    // before.
    for (auto* pool : {&circlePool, &rectanglePool}) {
        for (ColoringShape* shape : *pool) shape->spriteRenderer->SetSharedMaterial(nullptr);
    }
    ResetShapePositions();
}

// Sets stamp size, loop sound and particle shape together for the two stroke tools. The bucket
// gets size 0 because it never reaches DrawUpdate; its one stamp is scaled in
// SetUpCameraForColoringPart. A new loop sound is heard only when the next loop starts, since a
// playing one is not replaced.
void ColoringController::SetCurrentPaintingTool(PaintingTools tool) {
    if (tool != PaintingTools::Bucket) {
        const bool pencil = tool == PaintingTools::Pencil;
        drawSize = pencil ? PENCIL_DRAW_SIZE : BRUSH_DRAW_SIZE;
        currentSound = pencil ? MinigameSounds::EraseLoop : MinigameSounds::DrawLoop;
        if (drawParticles) {
            drawParticles->Main().startSize = pencil ? engine::MinMaxFloat(0.15f, 0.4f) : engine::MinMaxFloat(0.22f, 0.55f);
            drawParticles->Shape().radius = pencil ? 0.09f : 1.0f;
        }
    } else {
        drawSize = 0.0f;
    }
    currentTool = tool;
    ResetShapePositions();
}

void ColoringController::SetDrawParticlesColor(const engine::Color& colour) {
    if (drawParticles) drawParticles->Main().startColor = colour;
    for (engine::ParticleSystem* system : bucketParticles) system->Main().startColor = colour;
}

void ColoringController::TryShowPaletteUnlockAd() {
    if (isShowingAd) return;
    // Blocks further requests until the callback runs. The flag is cleared whether or not the ad
    // was completed, so a player who skips it can try again.
    isShowingAd = true;
    engine::Ref<ColoringController> self(this);
    Utility::AdViewer::PlayAdRewarded(
        Wrenfield::AdLocation::KEYWORD_TOOL_UNLOCK,
        [self](bool completed) {
            ColoringController* controller = self.Get();
            if (controller == nullptr) return;
            if (completed && controller->uiController) controller->uiController->UnlockPaletteEffects();
            controller->isShowingAd = false;
        },
        "ColoringPalette", "Not defined");
}

void ColoringController::CollectStar() {
    PlayerDataManager& player = PlayerDataManager::Instance();
    std::vector<int> stars = player.AvailableDrawingStars();
    // Works on a copy of the list and stores it back whole. Every entry equal to pictureIndex
    // goes, so a duplicate cannot bring the star back.
    stars.erase(std::remove(stars.begin(), stars.end(), pictureIndex), stars.end());
    player.SetAvailableDrawingStars(std::move(stars));
    isGamePlay = picture.Get() != nullptr;
}

// --- leaving ---------------------------------------------------------------------------

void ColoringController::GoToHome() {
    if (leaving_) return;
    LeaveScene();
    usedHomeButton = true;
}

// Finishing takes two frames. This one enables the saver's camera and hides the interface;
// FinishPainting then asks for the capture and leaves. Setting leaving_ first stops painting
// during the wait and makes a second press do nothing. When there is no picture or no target
// texture, the capture is skipped but the exit goes on.
void ColoringController::RenderPainting() {
    if (leaving_) return;
    leaving_ = true;
    const bool capture = picture && saver && saver->cam && saver->cam->TargetTexture();
    if (capture) saver->cam->SetEnabled(true);
    if (uiController) {
        uiController->SetGameUIStatus(false);
        if (uiController->homeButton) uiController->homeButton->GetGameObject().SetActive(false);
    }
    StartCoroutine(FinishPainting(capture));
}

engine::Routine ColoringController::FinishPainting(bool capture) {
    co_await engine::NextFrame();
    if (capture && saver) saver->shouldRender = true;
    TempDataManager::instance().NewPaintingIndex = pictureIndex;
    leaving_ = false;
    LeaveScene();
}

void ColoringController::LeaveScene() {
    // The guard asks wayHome_ and not leaving_, because RenderPainting has set leaving_ long
    // before it gets here. A second request is dropped.
    if (!wayHome_ || wayHome_->Requested()) return;
    leaving_ = true;
    StopLoopSound();
    wayHome_->LoadHome();
}

bool ColoringController::Leaving() const { return leaving_; }

// Leaving with the done button leads to the room the picture belongs to. The home button, or a
// picture that was never ready for painting, leads to the room the player came from.
Scenes ColoringController::LeaveTarget() const {
    if (!isGamePlay || usedHomeButton) return TempDataManager::instance().PreviousRoomScene();
    return GetRoomScene();
}

Scenes ColoringController::GetRoomScene() const {
    return selectedDrawingRoom != RoomID::Main ? Scenes::SecondRoom : Scenes::MainRoom;
}

void ColoringController::UnloadPicture() {
    if (PictureDrawArea* open = picture.Get()) engine::Object::Destroy(&open->GetGameObject());
    // Cleared at once, so Clear and UpdateLayouts treat the picture as gone from this point on.
    picture = nullptr;
    Invoke("UnloadUnusedMemory", UNLOAD_DELAY, [] { engine::Resources::UnloadUnused(); });
}

void ColoringController::Clear() {
    PlayClick();
    if (PictureDrawArea* open = picture.Get()) {
        for (ColoringPart* part : open->Parts()) part->Clear();
    }
}

void ColoringController::UpdateLayouts() {
    PictureDrawArea* open = picture.Get();
    if (open == nullptr || gameCamera == nullptr) return;
    // The picture and the camera go back to fixed values before the interface places them, so
    // repeated aspect changes start from the same state and do not build on the last layout.
    open->GetTransform().SetPosition({0.0f, 0.0f, 0.0f});
    gameCamera->SetOrthographicSize(6.0f);
    if (uiController) {
        uiController->DebugResetGridLayoutGroups(gameCamera);
        uiController->SetPaintingPosition(*open, *gameCamera);
    }
    if (saver) saver->UpdateSaveImage();
    if (background) background->UpdateSize();
}

// --- painting --------------------------------------------------------------------------

void ColoringController::Update() {
    // Gives finished splashes back: a stopped system is made inactive, which is how the bucket
    // code recognises a free one. It stands before the early return so that splashes are also
    // tidied during an ad or an exit.
    for (engine::ParticleSystem* system : bucketParticles) {
        if (system->GetGameObject().ActiveSelf() && system->IsStopped()) system->GetGameObject().SetActive(false);
    }
    if (Wrenfield::AdServices::state() == Wrenfield::AdServices::STATE_SHOWING_AD || leaving_) return;
    const Vector3 pointer = engine::Input::MousePosition();
    // The press is handled before the stroke in the same frame. It parks the old stamps and aims
    // the draw camera, so in the other order the first stamp of a stroke would be parked straight
    // away.
    if (engine::Input::GetMouseButtonDown(0)) SetUpCameraForColoringPart(pointer);
    if (engine::Input::GetMouseButton(0) && currentTool != PaintingTools::Bucket) {
        DrawUpdate(pointer);
    } else {
        EndStroke();
    }
}

// Forgetting that a stroke was running keeps the next one from being joined to this one's end by a
// long rectangle. It runs on every idle frame, and on every frame with the bucket, so each step
// has to be harmless when repeated.
void ColoringController::EndStroke() {
    wasDrawingLastFrame = false;
    StopLoopSound();
    if (drawParticles && drawParticles->IsPlaying()) drawParticles->Stop();
}

void ColoringController::StopLoopSound() {
    if (!coloringSound) return;
    if (SoundController* sounds = Sounds()) sounds->StopAudioSource(coloringSound);
    // DrawUpdate starts a loop only while this handle is empty, so without the reset the sound
    // would not come back after a pause.
    coloringSound.Reset();
}

// Hands out the circles in a ring. With a pool of three the order is 0, 1, 2, 0, so a long stroke
// takes back its own oldest stamp. The caller must set position, scale and paint again, as the old
// values are still on it.
ColoringShape* ColoringController::NextCircle() {
    if (circlePool.empty()) return nullptr;
    ColoringShape* shape = circlePool[static_cast<std::size_t>(circlePoolItetaror)];
    circlePoolItetaror = (circlePoolItetaror + 1) % static_cast<int>(circlePool.size());
    return shape;
}

ColoringShape* ColoringController::NextRectangle() {
    if (rectanglePool.empty()) return nullptr;
    ColoringShape* shape = rectanglePool[static_cast<std::size_t>(rectanglePoolIterator)];
    rectanglePoolIterator = (rectanglePoolIterator + 1) % static_cast<int>(rectanglePool.size());
    return shape;
}

void ColoringController::PaintShape(ColoringShape& shape) const {
    if (currentPaletteType == PaletteTypes::Effect) {
        shape.spriteRenderer->SetSharedMaterial(drawMaterial);
        // White leaves the effect's material untinted; the colour of an earlier plain stamp would
        // otherwise show through it.
        shape.spriteRenderer->SetColor(engine::Color::White());
    } else {
        shape.spriteRenderer->SetColor(drawColor);
    }
}

void ColoringController::ResetShapePositions() {
    for (auto* pool : {&circlePool, &rectanglePool}) {
        for (ColoringShape* shape : *pool) {
            // A bucket stamp may still be growing, and its tween would go on changing the scale
            // after the shape is parked.
            engine::Tweens::Kill(*shape->objTransform);
            shape->Park();
        }
    }
}

// Picks the part under the press and makes its texture the target of the draw camera; with the
// bucket it also drops the fill. The target is chosen on the press alone, so a stroke that slides
// over a neighbouring part still paints the one it began on. A press that hits no part changes
// nothing.
void ColoringController::SetUpCameraForColoringPart(const Vector3& screenPoint) {
    if (gameCamera == nullptr || drawCamera == nullptr) return;
    const float cameraZ = gameCamera->GetTransform().Position().z;
    // The depth passed in is the distance from the camera to the plane z = 0. A camera at z = -10
    // gives 10.
    const Vector3 world = gameCamera->ScreenToWorldPoint({screenPoint.x, screenPoint.y, -cameraZ});
    // The region nearest the camera under the point (later regions lie in front).
    ColoringPart* part = nullptr;
    for (engine::Collider2D* collider : engine::Physics2D::OverlapPointAll({world.x, world.y})) {
        auto* candidate = collider->GetGameObject().GetComponent<ColoringPart>();
        // A part without a texture cannot be painted, so it is passed over and one behind it can
        // still be picked.
        if (candidate == nullptr || !candidate->rt) continue;
        if (part == nullptr || candidate->GetTransform().Position().z < part->GetTransform().Position().z) part = candidate;
    }
    if (part == nullptr) return;
    // Must come before the camera is retargeted, or stamps left from the last stroke could be
    // drawn into the newly chosen texture.
    ResetShapePositions();
    if (part->isMainPicturePart) {
        if (PictureDrawArea* open = picture.Get()) open->StopPictureHint();
    }
    const Vector3 regionAt = part->GetTransform().Position();
    drawCamera->GetTransform().SetPosition({regionAt.x, regionAt.y, regionAt.z - 10.0f});
    drawCamera->SetTargetTexture(part->rt);
    // The orthographic size is half the view height, with 100 pixels to the unit. A texture 1000
    // pixels high covers 10 units, so the size is 5 and the view fits the part exactly from top to
    // bottom.
    drawCamera->SetOrthographicSize(static_cast<float>(part->textureHeight) / 100.0f / 2.0f);
    drawCamera->SetEnabled(true);
    drawParticlesZPos = regionAt.z - 0.05f;

    if (currentTool != PaintingTools::Bucket) return;
    ColoringShape* circle = NextCircle();
    if (circle == nullptr) return;
    PaintShape(*circle);
    engine::Tweens::Kill(*circle->objTransform);
    circle->objTransform->SetLocalScale({1.0f, 1.0f, 1.0f});
    // The stamps all lie on the plane the draw camera looks at, in front of every region.
    circle->objTransform->SetPosition({world.x, world.y, 0.0f});
    // The fill is a single circle growing from scale 1. It may spread past the part's outline,
    // since the draw camera sees only the area of this part's texture.
    engine::Tweens::Scale(*circle->objTransform, coloringShapeFillScale, BUCKET_FILL_TIME);
    if (SoundController* sounds = Sounds()) sounds->PlayMinigameSound(MinigameSounds::PaintBucket, {.volume = 1.0f});
    const engine::Color base = currentPaletteType == PaletteTypes::Effect ? materialColor : drawColor;
    for (engine::ParticleSystem* system : bucketParticles) {
        // Takes the first idle splash. When all are busy the loop ends without one, and the fill
        // itself still happens.
        if (system->GetGameObject().ActiveSelf()) continue;
        system->GetGameObject().SetActive(true);
        system->Main().startColor = engine::Color(base.r - 0.09f, base.g - 0.09f, base.b - 0.09f, 1.0f);
        system->Play();
        if (bucketParticlesParent) bucketParticlesParent->SetPosition({world.x, world.y, BUCKET_PARTICLES_Z_POS});
        break;
    }
}

// Adds one step to a stroke: a circle at the pointer and, from the second step on, a rectangle
// back to the previous point. The circles round off the ends and bends, while the rectangles close
// the gaps that a fast finger leaves between frames.
void ColoringController::DrawUpdate(const Vector3& screenPoint) {
    if (!isGamePlay || gameCamera == nullptr) return;
    const float cameraZ = gameCamera->GetTransform().Position().z;
    const Vector3 world3 = gameCamera->ScreenToWorldPoint({screenPoint.x, screenPoint.y, -cameraZ});
    const Vector2 at{world3.x, world3.y};
    // Measured in hundredths of a world unit, so a move of 0.01 or less counts as rest.
    // lastDrawPos is not updated on that path, so very slow movement adds up over several frames
    // until it passes the limit.
    const float moved = drawLengthBase * Vector2::Distance(lastDrawPos, at);
    if (moved <= 1.0f) {
        // A finger at rest paints nothing and goes quiet.
        StopLoopSound();
        return;
    }
    if (!wasDrawingLastFrame) lastDrawPos = at;

    if (engine::Physics2D::OverlapPoint(at) != nullptr) {
        if (!coloringSound) {
            if (SoundController* sounds = Sounds()) {
                coloringSound = sounds->PlayMinigameSound(currentSound, {.volume = LOOP_VOLUME, .isLooping = true});
            }
        }
    } else {
        StopLoopSound();
    }
    // Faster movement raises the pitch: half a unit since the last point makes moved 50 and the
    // pitch 1.5.
    coloringSound.SetPitch(1.0f + moved / 100.0f);

    const float scale = drawSize / static_cast<float>(DRAW_TEXTURE_SIZE);
    if (ColoringShape* circle = NextCircle()) {
        circle->objTransform->SetPosition({at.x, at.y, 0.0f});
        circle->objTransform->SetLocalScale({scale, scale, scale});
        PaintShape(*circle);
    }
    if (wasDrawingLastFrame) {
        const float distance = Vector2::Distance(lastDrawPos, at);
        if (ColoringShape* rectangle = NextRectangle()) {
            // The strip is placed at the previous point, not halfway, and turned towards the new
            // one. Its picture therefore has to extend from its anchor along local x to reach the
            // pointer.
            rectangle->objTransform->SetPosition({lastDrawPos.x, lastDrawPos.y, 0.0f});
            rectangle->objTransform->SetLocalScale({rectLengthBase * distance, scale, 1.0f});
            const Vector2 direction = distance > 0.00001f ? (at - lastDrawPos) / distance : Vector2{};
            // The factor turns radians into degrees. A step up and to the right by equal amounts
            // gives about 0.785 radians, which is 45 degrees.
            const float degrees = std::atan2(direction.y, direction.x) * 57.29578f;
            rectangle->objTransform->SetRotation(engine::Quaternion::Euler({0.0f, 0.0f, degrees}));
            PaintShape(*rectangle);
        }
        if (drawParticles) {
            drawParticles->GetTransform().SetPosition({at.x, at.y, drawParticlesZPos});
            if (!drawParticles->IsPlaying()) drawParticles->Play();
        }
    } else if (drawParticles && drawParticles->IsPlaying()) {
        drawParticles->Stop();
    }
    // The next step measures its distance from here and starts its rectangle here, so this must
    // follow all uses of the old point.
    lastDrawPos = at;
    wasDrawingLastFrame = true;
}
