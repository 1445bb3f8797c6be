/*
 * Tracks the active texture through one non-owning pointer and manages the pixel array that
 * drawing writes into. Clear and BeginDrawing go through Create, so a released texture gets its
 * array back on next use. Release and the destructor drop the active pointer when it names this
 * texture.
 */
#include "engine/render/RenderTexture.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace engine {

namespace {
RenderTexture* activeTexture = nullptr;
}

RenderTexture::RenderTexture(int width, int height, int depth) : Texture(std::max(width, 1), std::max(height, 1)), depth_(depth) {
    if (width <= 0 || height <= 0) {
        Log::Error("RenderTexture: bad size " + std::to_string(width) + "x" + std::to_string(height) + ", made 1x1");
    }
}

RenderTexture::~RenderTexture() {
    if (activeTexture == this) activeTexture = nullptr;
}

bool RenderTexture::Create() {
    if (!created_) {
        ResizeDrawn(width_, height_);
        created_ = true;
    }
    return true;
}

void RenderTexture::Release() {
    if (activeTexture == this) activeTexture = nullptr;
    drawn_.clear();
    // clear() alone keeps the capacity; this asks for the memory back.
    drawn_.shrink_to_fit();
    created_ = false;
    MarkDrawnChanged();
}

void RenderTexture::Clear(const Color& color) {
    Create();
    std::fill(drawn_.begin(), drawn_.end(), Color32(color));
    MarkDrawnChanged();
}

std::vector<Color32>& RenderTexture::BeginDrawing() {
    Create();
    // Marked before the caller writes, so call BeginDrawing again for each round of drawing.
    MarkDrawnChanged();
    return drawn_;
}

RenderTexture* RenderTexture::Active() { return activeTexture; }
void RenderTexture::SetActive(RenderTexture* texture) { activeTexture = texture; }

std::shared_ptr<RenderTexture> RenderTexture::GetTemporary(int width, int height, int depth) {
    return std::make_shared<RenderTexture>(width, height, depth);
}

void RenderTexture::ReleaseTemporary(const std::shared_ptr<RenderTexture>& texture) {
    // Drops the pixels even while others still hold the pointer.
    if (texture) texture->Release();
}

}  // namespace engine
