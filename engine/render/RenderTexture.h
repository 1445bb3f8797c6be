// RenderTexture: a texture that cameras draw into. A camera whose target it is draws
// there instead of the screen; a camera that does not clear keeps what is there, so
// stamps drawn frame after frame accumulate (painting, wiping masks).
//
//   auto mask = std::make_shared<RenderTexture>(512, 512, 0);
//   mask->Clear(Color::Clear());
//   drawCamera->SetTargetTexture(mask);
//   drawCamera->SetClearFlags(CameraClearFlags::Nothing);
//   material->SetTexture("_MaskTex", mask);
//
// Read it back with Texture2D::ReadPixels while it is RenderTexture::Active().
#pragma once

#include <memory>

#include "engine/render/Texture.h"

namespace engine {

class RenderTexture : public Texture {
public:
    RenderTexture(int width, int height, int depth = 0);
    ~RenderTexture() override;

    int Depth() const { return depth_; }
    // Render textures are usable at once; Create and Release exist for callers that
    // manage them explicitly. A released texture has no pixels until created again.
    bool Create();
    void Release();
    bool IsCreated() const { return created_; }

    // Fills every pixel (colour and, notionally, depth).
    void Clear(const Color& color);

    // Where drawing writes; advances Version().
    std::vector<Color32>& BeginDrawing();

    static RenderTexture* Active();
    static void SetActive(RenderTexture* texture);

    static std::shared_ptr<RenderTexture> GetTemporary(int width, int height, int depth = 0);
    static void ReleaseTemporary(const std::shared_ptr<RenderTexture>& texture);

private:
    int depth_;
    bool created_ = true;
};

}  // namespace engine
