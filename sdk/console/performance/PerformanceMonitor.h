// PerformanceMonitor: the on-screen frame-time strip. A developer places one in a scene
// (the launcher); at start it builds the overlay "PerformanceMonitorCanvas", which lives
// for the run, and removes itself. Each frame leaves a green bar as tall as its frame
// time in a strip at the bottom left (0.1 s fills it), scrolling left; a label at the
// top left shows the frame rate. A press in the top-left corner hides or shows the strip.
//
//   engine::GameObject::Create("PerformanceMonitor")->AddComponent<PerformanceMonitor>();
//
// The strip is two textures of 300 x 600 pixels shown one after the other; each frame
// writes one column and moves both images one unit, so nothing is allocated per frame.
#pragma once

#include <array>
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Gui.h"
#include "engine/ui/RawImage.h"

class PerformanceMonitor final : public engine::GuiBehaviour {
public:
    static constexpr const char* CANVAS_NAME = "PerformanceMonitorCanvas";
    // The build setting that puts a launcher in the intro scene ("1"); off by default.
    static constexpr const char* LAUNCHER_SETTING = "performance_monitor";

    float maxDeltaTime = 0.1f;
    float fpsUpdateRate = 1.0f;
    int maxMsCount = 300;
    int msCount = 0;
    float fps = 0.0f;
    float deltaTime = 0.0f;
    int frameCount = 0;
    std::shared_ptr<engine::Texture2D> texture1, texture2;
    engine::Texture2D* currentTexture = nullptr;
    engine::Color backgroundColor;
    engine::Ref<engine::GameObject> canvas;
    engine::Ref<engine::ui::RawImage> rawImage1, rawImage2;
    engine::Ref<engine::GameObject> rectMask2D;
    bool created = false;

    void Start() override;
    void Update() override;
    void OnGUI() override;

    void AddComponents(engine::GameObject& canvasObject);
    // One frame of the given length: the frame rate, one strip column, the scrolling.
    void Step(float unscaledSeconds, float cappedSeconds);
    // A press at this screen point (origin bottom-left): the top-left corner toggles the strip.
    void HandleTap(const engine::Vector2& screenPoint);
    // The label's text, "59.9 fps".
    const char* Label();

private:
    void WriteColumn(float frameSeconds);
    void Scroll();

    std::array<char, 32> label{};
};
