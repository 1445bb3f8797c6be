// UI submission and ray casts.
//
// The scene is a shop-sized screen: one overlay canvas with a vertical list of 200 rows
// in a masked scroll view, each row an image with a text label (200 labels), plus 100
// loose buttons. BM_UiSubmit is one frame's canvas update (scaler, layout, rect
// transforms) and hand-over of every element to the screen queue; unchanged labels are
// not laid out again. BM_UiRaycast is one touch's ray cast through the event system. Both
// should stay well under 1 ms. BM_Frame200WorldTexts is a whole headless frame drawn
// offscreen at 540 x 960 with 200 rich-text world labels (glyph runs) in view of one
// camera: layout is cached, so the cost is submission and painting the glyphs.
// BM_TextLayoutColdCache lays the shop's labels out from scratch; BM_UiIdleFrame is a
// whole headless frame of the unchanged shop, undrawn.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"
#include "engine/text/TextLayout.h"
#include "engine/text/WorldText.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasRendering.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Raycasters.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"

namespace {

using namespace engine;
using namespace engine::ui;

void BuildShop() {
    EngineConfig config;
    config.fixedFrameTime = 1.0 / 60.0;
    Engine::Instance().Initialize(config);
    GameObject::Create("EventSystem")->AddComponent<EventSystem>();
    GameObject* root = CreateUiObject("Canvas");
    root->AddComponent<Canvas>();
    root->AddComponent<CanvasScaler>()->SetReferenceResolution({1080, 1920});
    root->AddComponent<GraphicRaycaster>();

    GameObject* view = CreateUiObject("View", &root->GetTransform());
    RectOf(*view).SetSizeDelta({900, 1400});
    view->AddComponent<Image>();
    view->AddComponent<RectMask2D>();
    auto* scroll = view->AddComponent<ScrollRect>();
    GameObject* content = CreateUiObject("Content", &view->GetTransform());
    RectTransform& contentRect = RectOf(*content);
    contentRect.SetAnchors({0, 1}, {1, 1});
    contentRect.SetPivot({0.5f, 1});
    auto* column = content->AddComponent<VerticalLayoutGroup>();
    column->SetSpacing(10);
    column->SetChildControlWidth(true);
    column->SetChildControlHeight(true);
    column->SetChildForceExpandHeight(false);
    content->AddComponent<ContentSizeFitter>()->SetVerticalFit(FitMode::PreferredSize);
    scroll->SetContent(&contentRect);
    for (int i = 0; i < 200; ++i) {
        GameObject* row = CreateUiObject("Row", &content->GetTransform());
        row->AddComponent<Image>()->SetShape(Shape::RoundedRectangle, 12);
        row->AddComponent<LayoutElement>()->SetPreferredHeight(120);
        GameObject* label = CreateUiObject("Label", &row->GetTransform());
        RectOf(*label).Stretch();
        auto* text = label->AddComponent<Text>();
        text->SetText("Item <b>" + std::to_string(i) + "</b> <color=#FFD700FF>25</color>");
        text->SetFontSize(40);
    }
    for (int i = 0; i < 100; ++i) {
        GameObject* button = CreateUiObject("Button", &root->GetTransform());
        RectTransform& rect = RectOf(*button);
        rect.SetAnchors({0, 0}, {0, 0});
        rect.SetSizeDelta({80, 80});
        rect.SetAnchoredPosition({50.0f + (i % 10) * 100.0f, 50.0f + (i / 10) * 100.0f});
        button->AddComponent<Image>();
        button->AddComponent<Button>();
    }
    Engine::Instance().RunFrames(2);
}

void BM_UiSubmit(benchmark::State& state) {
    BuildShop();
    CanvasRendering::DrawAll();  // first layout of every label
    RenderSystem::ScreenQueue().Clear();
    for (auto _ : state) {
        CanvasRendering::DrawAll();
        benchmark::DoNotOptimize(RenderSystem::ScreenQueue().Size());
        RenderSystem::ScreenQueue().Clear();
    }
    Engine::Instance().Initialize({});
}
BENCHMARK(BM_UiSubmit)->Unit(benchmark::kMicrosecond);

void BM_UiRaycast(benchmark::State& state) {
    BuildShop();
    EventSystem& events = *EventSystem::Current();
    for (auto _ : state) {
        benchmark::DoNotOptimize(events.RaycastAt({540, 960}).size());
    }
    Engine::Instance().Initialize({});
}
BENCHMARK(BM_UiRaycast)->Unit(benchmark::kMicrosecond);

// Text layout with nothing to reuse: the shop's 200 rich labels laid out from their
// text each time, as when a screen opens or every label changes.
void BM_TextLayoutColdCache(benchmark::State& state) {
    std::vector<std::string> texts;
    for (int i = 0; i < 200; ++i) texts.push_back("Item <b>" + std::to_string(i) + "</b> <color=#FFD700FF>25</color>");
    TextSettings settings;
    settings.fontSize = 40;
    settings.align = TextAlign::Center;
    TextInfo info;
    for (auto _ : state) {
        for (const std::string& text : texts) {
            TextLayout::Layout(text, settings, Rect{-450, -60, 900, 120}, info);
            benchmark::DoNotOptimize(info.visibleCharacterCount);
        }
    }
}
BENCHMARK(BM_TextLayoutColdCache)->Unit(benchmark::kMicrosecond);

// The canvas update alone (scalers, safe areas, rect transforms, layout groups) of the
// unchanged shop: what every frame pays before drawing and ray casts.
void BM_UiIdleCanvasUpdate(benchmark::State& state) {
    BuildShop();
    for (auto _ : state) Canvas::ForceUpdateCanvases();
    Engine::Instance().Initialize({});
}
BENCHMARK(BM_UiIdleCanvasUpdate)->Unit(benchmark::kMicrosecond);

// One frame's canvas update and submission of the shop with nothing changed: the
// canvases need no layout, only their hand-over to the screen queue.
void BM_UiIdleFrame(benchmark::State& state) {
    BuildShop();
    for (auto _ : state) Engine::Instance().RunFrame();
    Engine::Instance().Initialize({});
}
BENCHMARK(BM_UiIdleFrame)->Unit(benchmark::kMicrosecond);

void BM_Frame200WorldTexts(benchmark::State& state) {
    EngineConfig config;
    config.fixedFrameTime = 1.0 / 60.0;
    Engine::Instance().Initialize(config);
    Screen::SetHeadlessSize(540, 960);
    RenderSystem::SetAlwaysDraw(true);
    GameObject* cameraObject = GameObject::Create("Main Camera");
    cameraObject->SetTag("MainCamera");
    cameraObject->GetTransform().SetPosition({0, 0, -10});
    cameraObject->AddComponent<Camera>()->SetOrthographicSize(5);
    for (int i = 0; i < 200; ++i) {
        GameObject* go = GameObject::Create("Label");
        go->GetTransform().SetPosition({-2.2f + (i % 10) * 0.5f, -4.5f + (i / 10) * 0.45f, 0});
        auto* text = go->AddComponent<WorldText>();
        text->SetSize({1.0f, 0.4f});
        text->SetFontSize(0.18f);
        text->SetText("Lv <b>" + std::to_string(i) + "</b> <color=#FFD700FF>x</color>");
    }
    Engine::Instance().RunFrame();  // warm-up: layouts and glyph bitmaps
    for (auto _ : state) Engine::Instance().RunFrame();
    RenderSystem::SetAlwaysDraw(false);
    Screen::SetHeadlessSize(1080, 1920);
    Engine::Instance().Initialize({});
}
BENCHMARK(BM_Frame200WorldTexts)->Unit(benchmark::kMillisecond);

}  // namespace
