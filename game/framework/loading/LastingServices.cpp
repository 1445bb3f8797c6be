/*
 * Assembles object trees in code: CanvasRoot makes a top-level canvas, Element hangs rectangles
 * under it, AddImage and AddText give them something to draw, and the builders then add the
 * controlling component and hand it pointers to the pieces. The intro's loader and the loading
 * scene are built apart from the services, which AddLastingServices creates in one go. The
 * pointers to the pieces are plain, so a controller and what it drives have to stay in the same
 * tree and live equally long.
 */
#include "game/framework/loading/LastingServices.h"

#include <string>
#include <vector>

#include "engine/animator/Animator.h"
#include "engine/animator/AnimatorController.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Prefabs.h"
#include "engine/render/PlaceholderLook.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Raycasters.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/framework/analytics/AnalyticsTrackerPersistentData.h"
#include "game/framework/camera/AspectRatioListener.h"
#include "game/framework/loading/Loader.h"
#include "game/framework/loading/LoadingSceneController.h"
#include "game/framework/loading/SceneTransitionController.h"
#include "game/framework/prefabs/SceneHooks.h"
#include "game/framework/ui/GlobalMessage.h"
#include "game/framework/ui/PageViewTracker.h"
#include "game/framework/ui/ProgressBar.h"
#include "game/framework/view/PlatformBehaviours.h"

namespace {

using engine::Color;
using engine::Vector2;
namespace ui = engine::ui;

constexpr int PAW_PRINT_COUNT = 6;
// The transition's canvas sorts above the message's, so a closed cover also hides a message still
// on screen.
constexpr int TRANSITION_SORTING_ORDER = 100;
constexpr int MESSAGE_SORTING_ORDER = 90;

// A UI element of `size`, centred in its parent (stretched over it when size is empty).
engine::GameObject* Element(const char* name, engine::Transform& parent, Vector2 size = {},
                            Vector2 position = {}) {
    engine::GameObject* object = ui::CreateUiObject(name, &parent);
    ui::RectTransform& rect = ui::RectOf(*object);
    // Only a size with both parts at zero or below stretches; {360, 0} would be taken as a real
    // size, 360 wide with no height. A stretched element ignores `position`.
    if (size.x <= 0.0f && size.y <= 0.0f) {
        rect.Stretch();
    } else {
        rect.SetSizeDelta(size);
        rect.SetAnchoredPosition(position);
    }
    return object;
}

// Raycasts are off unless asked for, so decoration does not take taps meant for what lies beneath
// it.
ui::Image* AddImage(engine::GameObject& object, engine::Shape shape, Color color, bool raycastTarget = false) {
    auto* image = object.AddComponent<ui::Image>();
    image->SetShape(shape);
    image->SetColor(color);
    image->SetRaycastTarget(raycastTarget);
    return image;
}

ui::Text* AddText(engine::GameObject& object, const std::string& text, float fontSize, Color color) {
    auto* label = object.AddComponent<ui::Text>();
    label->SetText(text);
    label->SetFontSize(fontSize);
    label->SetAlignment(engine::TextAlign::Center, engine::TextVerticalAlign::Middle);
    label->SetColor(color);
    label->SetRaycastTarget(false);
    return label;
}

// Stands where the start menu will: once set up it uncovers the screen, as every
// target of the transition does.
engine::GameObject* CanvasRoot(const char* name, int sortingOrder) {
    engine::GameObject* root = ui::CreateUiObject(name);
    root->AddComponent<ui::Canvas>()->SetSortingOrder(sortingOrder);
    root->AddComponent<ui::GraphicRaycaster>();
    return root;
}

// The first state plays once for INTRO_SECONDS and leaves at its end for the looping idle state.
// Its name has to match Loader::animName, because the loader waits for the animator to be in
// another state before it shows its bar. A definition that fails to build is logged and returned
// as null.
std::shared_ptr<const engine::AnimatorController> IntroAnimation() {
    engine::AnimatorControllerDefinition definition;
    definition.name = "WrenfieldIntro";
    definition.layers = {{.name = "Base",
                          .states = {{.name = "owl_full_4",
                                      .length = INTRO_SECONDS,
                                      .events = {{.time = 0.0f, .name = IntroSoundController::PLAY_EVENT}},
                                      .transitions = {{.to = "owl_idle", .hasExitTime = true}}},
                                     {.name = "owl_idle", .length = 1.0f, .loop = true}}}};
    std::string error;
    auto controller = engine::AnimatorController::Create(definition, &error);
    if (!controller) engine::Log::Error("The intro animation does not build: " + error);
    return controller;
}

}  // namespace


// The Loader sits on the same root as the animator it watches, with the bar's holder as a child,
// so hiding the holder hides the bar without stopping the loader's own updates.
engine::GameObject* AddIntroLoader() {
    // The analytics counters start with the first scene, so that the previous run's
    // report and the play-time marks run from the first frames of every run.
    AnalyticsTrackerPersistentData::Instance();
    engine::GameObject* root = CanvasRoot("Loader", 10);
    auto* animator = root->AddComponent<engine::Animator>();
    animator->SetController(IntroAnimation());
    // The intro's sound, played by the animation's first moment.
    auto* sound = root->AddComponent<IntroSoundController>();
    sound->audioPlayer = root->AddComponent<engine::AudioSource>();
    sound->audioPlayer->SetPlayOnAwake(false);
    sound->intro = engine::AudioClip::Load(INTRO_SOUND);

    engine::GameObject* holder = Element("ProgressBarHolder", root->GetTransform(), {360, 44}, {0, -300});
    AddImage(*holder, engine::Shape::RoundedRectangle, Color(0.16f, 0.27f, 0.47f, 1.0f));
    engine::GameObject* fill = Element("ProgressBar", holder->GetTransform());
    ui::Image* fillImage = AddImage(*fill, engine::Shape::RoundedRectangle, Color(1.0f, 0.85f, 0.35f, 1.0f));
    // The image stretches over the whole holder, and the horizontal fill amount, starting at 0,
    // decides how much of it shows; its rectangle keeps its size.
    fillImage->SetFill(engine::FillMethod::Horizontal, 0.0f);
    AddText(*fill, "0%", 24, Color::White());
    auto* bar = fill->AddComponent<ProgressBar>();

    auto* loader = root->AddComponent<Loader>();
    loader->progressBarHolder = holder;
    loader->progressBar = bar;
    loader->animator = animator;
    return root;
}

void BuildLoadingScene(engine::Scene&) {
    engine::GameObject::Create("LoadingSceneController")->AddComponent<LoadingSceneController>();
}

// Returns the transition with its cover built but switched off. The controller goes on the root
// and not on the cover, because it switches the cover with SetActive and must keep receiving
// updates itself.
SceneTransitionController* AddSceneTransition() {
    engine::GameObject* root = CanvasRoot("SceneTransition", TRANSITION_SORTING_ORDER);
    auto* source = root->AddComponent<engine::AudioSource>();
    source->SetPlayOnAwake(false);

    engine::GameObject* cover = Element("Screen", root->GetTransform());
    ui::Image* block = AddImage(*cover, engine::Shape::Rectangle, Color(0, 0, 0, 0));
    // Created at {1, 1} since an empty size would make Element stretch it over the screen; the
    // size is then set to zero, the open state from which the cover grows.
    engine::GameObject* maskObject = Element("Mask", cover->GetTransform(), {1, 1});
    AddImage(*maskObject, engine::Shape::Ellipse, Color(0.55f, 0.42f, 0.85f, 1.0f));
    ui::RectOf(*maskObject).SetSizeDelta({0, 0});

    engine::GameObject* textObject = Element("LoadingText", cover->GetTransform(), {320, 90}, {0, 40});
    ui::Image* text = textObject->AddComponent<ui::Image>();
    engine::PlaceholderLook look;
    look.shape = engine::Shape::RoundedRectangle;
    look.cornerRadius = 24;
    look.color = Color(1, 1, 1, 0);
    look.label = {"Loading...", 44, Color(0.36f, 0.25f, 0.6f, 1.0f), true};
    text->SetLook(look);
    text->SetRaycastTarget(false);

    std::vector<LoadingScreenStep*> paws;
    for (int i = 0; i < PAW_PRINT_COUNT; ++i) {
        const std::string name = "Paw" + std::to_string(i);
        // Centres the row: with six prints, the first sits at (0 - 2.5) * 56 = -140 and the last
        // at (5 - 2.5) * 56 = 140. Even prints stand 24 units higher than odd ones.
        const float x = (static_cast<float>(i) - (PAW_PRINT_COUNT - 1) / 2.0f) * 56.0f;
        const float y = (i % 2 == 0) ? -40.0f : -64.0f;
        engine::GameObject* pawObject = Element(name.c_str(), cover->GetTransform(), {34, 40}, {x, y});
        auto* step = pawObject->AddComponent<LoadingScreenStep>();
        step->stepImage = AddImage(*pawObject, engine::Shape::Ellipse, Color(1, 1, 1, 0));
        paws.push_back(step);
    }
    // Closes the ring: print 0 gets 1 as `next` and 5 as `last`, and print 5 gets 0 as `next`.
    // Adding size() before taking 1 away keeps the unsigned index from wrapping below zero at i =
    // 0.
    for (std::size_t i = 0; i < paws.size(); ++i) {
        paws[i]->next = paws[(i + 1) % paws.size()];
        paws[i]->last = paws[(i + paws.size() - 1) % paws.size()];
    }
    cover->SetActive(false);

    auto* transition = root->AddComponent<SceneTransitionController>();
    transition->raycastBlock = block;
    transition->loadingText = text;
    transition->pawPrints = std::move(paws);
    transition->maskRect = &ui::RectOf(*maskObject);
    transition->screenParent = cover;
    transition->source = source;
    // The two clips differ in name and pitch alone, 520 for covering and 390 for uncovering.
    transition->transitionStart = engine::AudioClip::Create("TransitionStart", 0.4f, engine::AudioClip::DEFAULT_FREQUENCY,
                                                            1, {.pitchHz = 520.0f});
    transition->transitionEnd = engine::AudioClip::Create("TransitionEnd", 0.4f, engine::AudioClip::DEFAULT_FREQUENCY,
                                                          1, {.pitchHz = 390.0f});
    return transition;
}

// The fade and the message panel are siblings under one canvas, created in that order so that the
// panel draws over the fade. Both take raycasts, while their labels do not.
GlobalMessage* AddGlobalMessage() {
    engine::GameObject* root = CanvasRoot("GlobalMessage", MESSAGE_SORTING_ORDER);
    engine::GameObject* fadeObject = Element("Fade", root->GetTransform());
    ui::Image* fade = AddImage(*fadeObject, engine::Shape::Rectangle, Color(0, 0, 0, 0), true);
    engine::GameObject* fadeLabelObject = Element("FadeLabel", fadeObject->GetTransform(), {400, 80});
    ui::Text* fadeLabel = AddText(*fadeLabelObject, "...", 40, Color::White());

    engine::GameObject* panel = Element("MessagePanel", root->GetTransform(), {440, 120}, {0, 320});
    AddImage(*panel, engine::Shape::RoundedRectangle, Color(0.16f, 0.27f, 0.47f, 0.92f), true);
    engine::GameObject* labelObject = Element("Label", panel->GetTransform());
    ui::Text* label = AddText(*labelObject, "", 32, Color::White());

    auto* overlay = root->AddComponent<GlobalMessage>();
    overlay->label = label;
    overlay->messagePanel = panel;
    overlay->fade = fade;
    overlay->fadeLabel = fadeLabel;
    return overlay;
}

void AddLastingServices() {
    // Taps on buttons reach the UI through the event system, kept for the whole run.
    if (ui::EventSystem::Current() == nullptr) {
        engine::GameObject* events = engine::GameObject::Create("EventSystem");
        events->AddComponent<ui::EventSystem>();
        engine::Object::DontDestroyOnLoad(events);
    }
    engine::Prefabs::Instantiate("SoundController");
    engine::Prefabs::Instantiate("MusicController");
    engine::GameObject::Create("PageViewTracker")->AddComponent<PageViewTracker>();
    engine::GameObject::Create("AspectRatioListener")->AddComponent<AspectRatio::AspectRatioListener>();
    AnalyticsTrackerPersistentData::Instance();
    AddGlobalMessage();
    AddSceneTransition();
    // What the floors above add, after the game's own.
    SceneHooks::Run(LASTING_SERVICES_HOOK);
}
