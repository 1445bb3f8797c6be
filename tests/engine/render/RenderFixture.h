// A headless engine with a small screen, a main camera helper and pixel reads of the
// last drawn frame.
#pragma once

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "tests/support/EngineFixture.h"

namespace render_test {

using namespace engine;

class RenderTest : public testing_support::EngineTest {
protected:
    static constexpr int W = 64;
    static constexpr int H = 64;

    void SetUp() override {
        EngineTest::SetUp();
        Screen::SetWindowSize(std::nullopt);
        Screen::SetHeadlessSize(W, H);
        Screen::SetSafeArea(std::nullopt);
        RenderSystem::SetAlwaysDraw(true);
    }
    void TearDown() override {
        RenderSystem::SetAlwaysDraw(false);
        EngineTest::TearDown();
        Screen::SetHeadlessSize(1080, 1920);
    }

    // An orthographic camera 10 units in front of the z = 0 plane, 10 units tall.
    static Camera* MakeCamera(const char* name = "Main Camera", Color background = Color::Black()) {
        GameObject* go = GameObject::Create(name);
        go->SetTag("MainCamera");
        go->GetTransform().SetPosition({0, 0, -10});
        Camera* camera = go->AddComponent<Camera>();
        camera->SetOrthographicSize(5);
        camera->SetBackgroundColor(background);
        return camera;
    }

    static SpriteRenderer* MakeSprite(const char* name, Vector3 position, Color color, Vector2 size = {2, 2},
                                      Shape shape = Shape::Rectangle) {
        GameObject* go = GameObject::Create(name);
        go->GetTransform().SetPosition(position);
        auto* sprite = go->AddComponent<SpriteRenderer>();
        PlaceholderLook look;
        look.shape = shape;
        look.color = color;
        look.size = size;
        sprite->SetLook(look);
        return sprite;
    }

public:
    // A pixel of the last frame, x right and y up from the bottom-left.
    static Color32 Pixel(int x, int y) {
        const Texture* frame = RenderSystem::LastFrame();
        if (!frame) return {};
        return frame->DrawnPixels()[static_cast<std::size_t>(y) * frame->Width() + x];
    }
    // The pixel under a world point seen by the main camera.
    static Color32 PixelAt(Vector3 world) {
        const Vector3 s = Camera::Main()->WorldToScreenPoint(world);
        return Pixel(static_cast<int>(s.x), static_cast<int>(s.y));
    }
};

inline Color32 C32(const Color& c) { return Color32(c); }

}  // namespace render_test
