/*
 * Turns the finished picture into a PNG by reading back what a dedicated camera has drawn.
 * UpdateSaveImage takes the size from the main region, and CameraSetup gives the camera a render
 * texture of that size and frames the region. Once shouldRender is set, the camera's next
 * post-render event leads to ConvertToImage, which reads and shrinks the pixels, releases the
 * camera, runs onCaptured and only then writes the file. Setup and capture share imageWidth and
 * imageHeight, so these must not change between the two.
 */
#include "game/activities/coloring/ColoringSave.h"

#include "engine/app/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/io/Files.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture2D.h"
#include "game/activities/coloring/ColoringPart.h"
#include "game/framework/GiftsDataManager.h"
#include "game/framework/textures/TextureScaler.h"
#include "game/framework/data/RewardsData.h"
#include "game/world/rooms/Painting.h"
#include "sdk/ads/AdServices.h"

namespace {

constexpr float PIXELS_PER_UNIT = 100.0f;
constexpr float CAMERA_DISTANCE = 20.0f;
constexpr int SHRINK = 3;

}  // namespace

std::filesystem::path ColoringSave::PicturePath(int index) { return Painting::PicturePath(index); }

void ColoringSave::Awake() {
    postRender_ = engine::Camera::OnPostRender().Subscribe(this, [this](engine::Camera& camera) { OnCameraDrawn(camera); });
}

void ColoringSave::OnDestroy() {
    if (postRender_ != 0) engine::Camera::OnPostRender().UnsubscribeAll(this);
    postRender_ = 0;
}

void ColoringSave::UpdateSaveImage() {
    engine::Transform* canvas = drawCanvas.Get();
    const ColoringPart* part = canvas ? canvas->GetGameObject().GetComponent<ColoringPart>() : nullptr;
    // Returning here leaves the sizes and the camera's target as they were, so nothing is prepared
    // for a capture.
    if (part == nullptr || !part->HasSprite()) {
        engine::Log::Error("ColoringSave: the picture has no main region to capture");
        return;
    }
    imageWidth = part->textureWidth;
    imageHeight = part->textureHeight;
    CameraSetup();
}

void ColoringSave::CameraSetup() {
    engine::Transform* canvas = drawCanvas.Get();
    if (cam == nullptr || canvas == nullptr || imageWidth <= 0 || imageHeight <= 0) return;
    cam->SetTargetTexture(std::make_shared<engine::RenderTexture>(imageWidth, imageHeight, 0));
    engine::Vector3 at = canvas->Position();
    at.z -= CAMERA_DISTANCE;
    cam->GetTransform().SetPosition(at);
    // Orthographic size is half the view's height in world units: a region 600 pixels high gives
    // 600 / 100 / 2 = 3. The width follows from the target texture's proportions.
    cam->SetOrthographicSize(static_cast<float>(imageHeight) / PIXELS_PER_UNIT / 2.0f);
}

void ColoringSave::OnCameraDrawn(engine::Camera& camera) {
    // The event is shared by the cameras, so drawings by others are ignored here. The flag is
    // cleared before converting, which makes one request yield one capture.
    if (&camera != cam || !shouldRender) return;
    shouldRender = false;
    ConvertToImage();
}

void ColoringSave::ConvertToImage() {
    const std::shared_ptr<engine::RenderTexture> target = cam->TargetTexture();
    if (!target) return;
    auto image = std::make_shared<engine::Texture2D>(imageWidth, imageHeight, engine::TextureFormat::ARGB32, false);
    engine::RenderTexture* previous = engine::RenderTexture::Active();
    // ReadPixels takes its pixels from the active render texture, so the target is active just for
    // that call and the previous one is put back at once.
    engine::RenderTexture::SetActive(target.get());
    image->ReadPixels({0.0f, 0.0f, static_cast<float>(imageWidth), static_cast<float>(imageHeight)}, 0, 0);
    engine::RenderTexture::SetActive(previous);
    image->Apply();
    // The division is between integers: a width of 1000 asks for 333.
    TextureScaler::Scale(*image, imageWidth / SHRINK, imageHeight / SHRINK, engine::FilterMode::Trilinear);

    // The pixels are already in `image`, so the camera can let go of its target and the callback
    // may unload the picture before the file is written.
    cam->SetTargetTexture(nullptr);
    cam->SetEnabled(false);
    if (onCaptured) onCaptured();

    const std::filesystem::path path = PicturePath(picIndex);
    // This has to be asked before WriteBytes, because afterwards the file exists and a first
    // finish could no longer be told from a repeat.
    const bool firstFinish = !engine::Files::FileExists(path);
    const std::vector<std::uint8_t> png = image->EncodeToPNG();
    std::string error;
    if (png.empty() || !engine::Files::WriteBytes(path, png, &error)) {
        engine::Log::Error("ColoringSave: the picture " + path.filename().string() + " was not written: " + error);
        return;
    }
    // The first finish of a picture pays a bonus gift while rewarded ads are unavailable;
    // paid once the picture is on disk, so a failed write cannot pay it twice.
    if (!Wrenfield::AdServices::RewardedAdsEnabled() && firstFinish) {
        const int bonus = rewardsData ? rewardsData->newPaintingBonusCoins() : 0;
        GiftsDataManager& gifts = GiftsDataManager::instance();
        gifts.AddOrIncreaseCoinsGift(bonus, false);
        gifts.SaveGifts();
    }
    engine::Log::Info("ColoringSave: " + path.filename().string() + " written (" + std::to_string(image->Width()) + " x " +
                      std::to_string(image->Height()) + ")");
}
