// A creature picker as the screens build one: a 1080 x 1920 overlay canvas with a scaler,
// a masked horizontal scroll view whose row holds 40 portraits (a frame image and a UI
// skeleton of the real creature, each kind's skin, an idle loop on track 0 and a body
// animation on track 3, out of step), most of them scrolled out of the view.
//
// BM_UiPicker40Creatures/Unpainted is one whole headless frame that nobody paints (what a
// scripted run does): the skeletons step, the canvas is walked and every attachment is
// handed to the screen queue. BM_UiPicker40Frames/Unpainted is the same screen with empty
// portraits, so the difference between the two is what the 40 creatures cost: it should
// stay under 0.1 ms. BM_UiPicker40Creatures/Painted paints that frame at full size.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"
#include "engine/skeleton/SkeletonComponent.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"

namespace {

using namespace engine;
using namespace engine::ui;

constexpr int PORTRAITS = 40;
const char* const KINDS[] = {"strawberry", "scientist", "pirate", "farmer", "cupid", "butterfly", "star", "moon"};
const char* const BODY_ANIMATIONS[] = {"wave", "nod", "happy", "headShake"};

void BuildPicker(bool creatures) {
    EngineConfig config;
    config.fixedFrameTime = 1.0 / 60.0;
    Engine::Instance().Initialize(config);
    Screen::SetHeadlessSize(1080, 1920);
    GameObject::Create("Camera")->AddComponent<Camera>();
    GameObject* root = CreateUiObject("Canvas");
    root->AddComponent<Canvas>();
    root->AddComponent<CanvasScaler>()->SetReferenceResolution({1080, 1920});

    GameObject* view = CreateUiObject("View", &root->GetTransform());
    RectOf(*view).SetSizeDelta({900, 400});
    view->AddComponent<Image>();
    view->AddComponent<RectMask2D>();
    auto* scroll = view->AddComponent<ScrollRect>();
    scroll->SetVertical(false);
    GameObject* content = CreateUiObject("Content", &view->GetTransform());
    RectTransform& contentRect = RectOf(*content);
    contentRect.SetAnchors({0, 0}, {0, 1});
    contentRect.SetPivot({0, 0.5f});
    auto* row = content->AddComponent<HorizontalLayoutGroup>();
    row->SetSpacing(20);
    row->SetChildControlWidth(true);
    row->SetChildControlHeight(true);
    content->AddComponent<ContentSizeFitter>()->SetHorizontalFit(FitMode::PreferredSize);
    scroll->SetContent(&contentRect);
    for (int i = 0; i < PORTRAITS; ++i) {
        GameObject* portrait = CreateUiObject("Portrait", &content->GetTransform());
        portrait->AddComponent<Image>()->SetShape(Shape::RoundedRectangle, 16);
        portrait->AddComponent<LayoutElement>()->SetPreferredWidth(200);
        if (!creatures) continue;
        GameObject* figure = CreateUiObject("Figure", &portrait->GetTransform());
        RectTransform& figureRect = RectOf(*figure);
        figureRect.SetAnchors({0.5f, 0}, {0.5f, 0});
        figureRect.SetAnchoredPosition({0, 30});
        auto* creature = figure->AddComponent<SkeletonGraphic>();
        creature->SetSkeletonDataAsset("skeletons/creature");
        creature->SetInitialSkinName(std::string("toddler/baby ") + KINDS[i % 8]);
        creature->SetPixelsPerUnit(120);
        creature->SetRaycastTarget(false);
        creature->Initialize(false);
        AnimationState& state = *creature->GetAnimationState();
        state.SetAnimation(0, "idle0", true)->SetTrackTime(0.05f * static_cast<float>(i));
        state.SetAnimation(3, BODY_ANIMATIONS[i % 4], true)->SetTrackTime(0.03f * static_cast<float>(i));
    }
    Engine::Instance().RunFrames(2);
}

void Unpainted(benchmark::State& state, bool creatures) {
    BuildPicker(creatures);
    RenderSystem::SetAlwaysDraw(false);
    for (auto _ : state) Engine::Instance().RunFrame();
    Engine::Instance().Initialize({});
}

void BM_UiPicker40Creatures(benchmark::State& state) { Unpainted(state, true); }
BENCHMARK(BM_UiPicker40Creatures)->Name("BM_UiPicker40Creatures/Unpainted")->Unit(benchmark::kMicrosecond);

void BM_UiPicker40Frames(benchmark::State& state) { Unpainted(state, false); }
BENCHMARK(BM_UiPicker40Frames)->Name("BM_UiPicker40Frames/Unpainted")->Unit(benchmark::kMicrosecond);

void BM_UiPicker40CreaturesPainted(benchmark::State& state) {
    BuildPicker(true);
    RenderSystem::SetAlwaysDraw(true);
    for (auto _ : state) Engine::Instance().RunFrame();
    RenderSystem::SetAlwaysDraw(false);
    Engine::Instance().Initialize({});
}
BENCHMARK(BM_UiPicker40CreaturesPainted)
    ->Name("BM_UiPicker40Creatures/Painted")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
