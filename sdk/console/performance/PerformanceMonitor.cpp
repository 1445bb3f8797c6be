/*
 * Builds a screen overlay and feeds it frame times. Start runs on the launcher and creates a
 * second monitor whose created flag is already set; that one does the work in Update and OnGUI.
 * Update passes the frame's length to Step, which refreshes the rate, writes a column and then
 * scrolls. msCount, currentTexture and the two image positions advance in lockstep, one unit per
 * Step, so a change to one has to be matched in the others.
 */
#include "sdk/console/performance/PerformanceMonitor.h"

#include <cstdio>

#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "sdk/core/TimeUtils.h"

void PerformanceMonitor::Start() {
    if (created) return;
    // One overlay per run: this launcher and a built monitor make two.
    if (engine::FindObjectsOfType<PerformanceMonitor>(true).size() < 2) {
        engine::GameObject* overlay = engine::ui::CreateUiObject(CANVAS_NAME);
        overlay->AddComponent<engine::ui::Canvas>()->SetRenderMode(engine::ui::RenderMode::ScreenSpaceOverlay);
        GetTransform().SetParent(nullptr);
        engine::Object::DontDestroyOnLoad(overlay);
        auto* monitor = overlay->AddComponent<PerformanceMonitor>();
        // Marks the built monitor as finished, so its own Start returns at the first check instead
        // of building again and destroying itself.
        monitor->created = true;
        monitor->AddComponents(*overlay);
    }
    engine::Object::Destroy(this);
}

void PerformanceMonitor::AddComponents(engine::GameObject& canvasObject) {
    canvas = &canvasObject;
    created = true;
    const float width = static_cast<float>(engine::Screen::Width()), height = static_cast<float>(engine::Screen::Height());
    auto* scaler = canvasObject.AddComponent<engine::ui::CanvasScaler>();
    scaler->SetUiScaleMode(engine::ui::ScaleMode::ScaleWithScreenSize);
    // The reference is the screen size at build time, so one canvas unit starts as one pixel; a
    // match of 0 makes later scaling follow the width.
    scaler->SetReferenceResolution({width, height});
    scaler->SetMatchWidthOrHeight(0.0f);

    engine::GameObject* mask = engine::ui::CreateUiObject("Mask", &canvasObject.GetTransform());
    mask->AddComponent<engine::ui::RectMask2D>();
    engine::ui::RectTransform& maskRect = engine::ui::RectOf(*mask);
    maskRect.SetAnchors({0, 0}, {0, 0});
    maskRect.SetAnchoredPosition({width * 0.025f + maxMsCount * 0.5f, height * 0.025f + static_cast<float>(maxMsCount / 4)});
    maskRect.SetSizeDelta({static_cast<float>(maxMsCount), static_cast<float>(2 * maxMsCount)});
    // Squeezes the 600-unit strip to 90 units on screen while the textures keep their full
    // vertical resolution.
    mask->GetTransform().SetLocalScale({1.0f, 0.15f, 1.0f});
    rectMask2D = mask;

    backgroundColor = engine::Color(0.0f, 0.0f, 0.0f, 0.2f);
    const auto makeImage = [&](std::shared_ptr<engine::Texture2D>& texture) {
        engine::GameObject* object = engine::ui::CreateUiObject("RawImage", &mask->GetTransform());
        texture = std::make_shared<engine::Texture2D>(maxMsCount, 2 * maxMsCount);
        texture->SetFilterMode(engine::FilterMode::Point);
        const engine::Color32 background(backgroundColor);
        // Columns not yet written have to look empty, so the whole texture starts as background.
        for (engine::Color32& pixel : texture->MutableRawPixels()) pixel = background;
        texture->Apply();
        auto* image = object->AddComponent<engine::ui::RawImage>();
        // The image gets a plain pointer; the shared_ptr member is what keeps the texture alive,
        // so it must outlast the image.
        image->SetTexture(texture.get());
        image->SetRaycastTarget(false);
        engine::ui::RectTransform& rect = engine::ui::RectOf(*object);
        rect.SetAnchoredPosition({0, 0});
        rect.SetSizeDelta({static_cast<float>(maxMsCount), static_cast<float>(2 * maxMsCount)});
        return image;
    };
    rawImage1 = makeImage(texture1);
    rawImage2 = makeImage(texture2);
    // The second image waits just right of the mask and its texture is written first, so new
    // columns enter at the right edge.
    engine::ui::RectOf(rawImage2->GetGameObject()).SetAnchoredPosition({static_cast<float>(maxMsCount), 0});
    currentTexture = texture2.get();
}

void PerformanceMonitor::Update() {
    if (!created) return;
    Step(engine::Time::UnscaledDeltaTime(), Wrenfield::TimeUtils::capped_unscaled_delta_time());
    if (engine::Input::GetMouseButtonDown(0)) {
        const engine::Vector3 mouse = engine::Input::MousePosition();
        HandleTap({mouse.x, mouse.y});
    }
}

void PerformanceMonitor::Step(float unscaledSeconds, float cappedSeconds) {
    ++frameCount;
    deltaTime += cappedSeconds;
    // With a rate of 1 the figure changes about once a second: 61 frames in 1.01 s give 60.4. The
    // surplus 0.01 s stays in deltaTime and counts towards the next interval.
    if (deltaTime > 1.0f / fpsUpdateRate) {
        fps = static_cast<float>(frameCount) / deltaTime;
        frameCount = 0;
        deltaTime -= 1.0f / fpsUpdateRate;
    }
    WriteColumn(unscaledSeconds);
    Scroll();
}

void PerformanceMonitor::WriteColumn(float frameSeconds) {
    if (!currentTexture) return;
    const int width = currentTexture->Width(), height = currentTexture->Height();
    // With 600 rows and a limit of 0.1 s, a frame of 0.025 s gives a bar of about 150. Longer
    // frames than the limit exceed the height, and the loop below cuts them off at the top row.
    const int bar = static_cast<int>(frameSeconds * static_cast<float>(height) / maxDeltaTime);
    const engine::Color32 background(backgroundColor), green(engine::Color(0, 1, 0, 1));
    std::vector<engine::Color32>& pixels = currentTexture->MutableRawPixels();
    for (int y = 0; y < height; ++y) {
        // Pixels lie row by row, so a column is reached in steps of width. Background is written
        // above the bar because the column may still hold an older pass.
        pixels[static_cast<std::size_t>(msCount + y * width)] = y <= bar ? green : background;
    }
    currentTexture->Apply();
    // The textures were made maxMsCount wide, so msCount has to wrap there; maxMsCount must not
    // change once they exist.
    if (++msCount >= maxMsCount) {
        msCount = 0;
        currentTexture = currentTexture == texture1.get() ? texture2.get() : texture1.get();
    }
}

void PerformanceMonitor::Scroll() {
    for (const auto& image : {rawImage1, rawImage2}) {
        if (!image) continue;
        engine::ui::RectTransform& rect = engine::ui::RectOf(image->GetGameObject());
        engine::Vector2 at = rect.AnchoredPosition();
        at.x -= 1.0f;
        // An image that has fully left on the left returns to the right, in the same Step in which
        // WriteColumn switches to its texture. Its old columns stay outside the mask until they
        // are overwritten.
        if (at.x <= -static_cast<float>(maxMsCount)) at = {static_cast<float>(maxMsCount), 0.0f};
        rect.SetAnchoredPosition(at);
    }
}

void PerformanceMonitor::HandleTap(const engine::Vector2& screenPoint) {
    const float width = static_cast<float>(engine::Screen::Width()), height = static_cast<float>(engine::Screen::Height());
    // On a 1920 x 1080 screen the corner is x up to about 230 and y from about 1010. Step keeps
    // running while the strip is hidden, so its history is current when it returns.
    if (!rectMask2D || screenPoint.x > width * 0.12f || screenPoint.y < height * 0.935f) return;
    rectMask2D->SetActive(!rectMask2D->ActiveSelf());
}

const char* PerformanceMonitor::Label() {
    std::snprintf(label.data(), label.size(), "%.1f fps", static_cast<double>(fps));
    // The pointer leads into the member buffer, so the next call overwrites the text.
    return label.data();
}

void PerformanceMonitor::OnGUI() {
    if (!created) return;
    const int height = engine::Screen::Height();
    engine::GuiStyle style = engine::Gui::LabelStyle();
    style.fontSize = static_cast<float>(2 * height / 30);
    style.textColor = engine::Color(0.0f, 0.0f, 0.5f, 1.0f);
    engine::Gui::Label({0.0f, 0.0f, static_cast<float>(engine::Screen::Width()), static_cast<float>(height) / 50.0f},
                       Label(), style);
}
