/*
 * Registers scene builders and assembles by code the object trees they need. Each Add function
 * creates a root object, hangs its children below it, then fills the component's public pointers
 * with the parts just made. RegisterSceneFlow only stores the builders; objects appear when a
 * builder runs, or when AddIntroLoader is called from the intro's own builder.
 */
#include "game/world/SceneFlow.h"

#include <string>

#include "engine/animator/Animator.h"
#include "engine/animator/AnimatorController.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "game/framework/Scenes.h"
#include "game/framework/loading/Loader.h"
#include "game/framework/loading/LoadingSceneController.h"
#include "game/framework/sound/SoundController.h"
#include "game/framework/ui/GlobalMessage.h"
#include "game/framework/ui/PageViewTracker.h"
#include "game/framework/ui/ProgressBar.h"
#include "game/world/SceneTransitionController.h"

namespace {

constexpr int PAW_PRINT_COUNT = 6;

// The image belongs to its new game object; the returned pointer is for wiring it up. By default
// it does not take touches.
ScreenImage* AddImage(const char* name, engine::Transform& parent, engine::Color color, bool raycastTarget = false) {
    auto* image = engine::GameObject::Create(name, &parent)->AddComponent<ScreenImage>();
    image->color = color;
    image->raycastTarget = raycastTarget;
    return image;
}

// The first state plays once for INTRO_SECONDS, then its exit time leads to the looping idle
// state. A definition that does not build is logged and yields null, which AddIntroLoader passes
// on to the animator.
std::shared_ptr<const engine::AnimatorController> IntroAnimation() {
    engine::AnimatorControllerDefinition definition;
    definition.name = "WrenfieldIntro";
    definition.layers = {{.name = "Base",
                          .states = {{.name = "owl_full_4",
                                      .length = INTRO_SECONDS,
                                      .transitions = {{.to = "owl_idle", .hasExitTime = true}}},
                                     {.name = "owl_idle", .length = 1.0f, .loop = true}}}};
    std::string error;
    auto controller = engine::AnimatorController::Create(definition, &error);
    if (!controller) engine::Log::Error("The intro animation does not build: " + error);
    return controller;
}

}  // namespace

void RegisterSceneFlow() {
    engine::SceneManager::RegisterScene(EnumName(Scenes::LoadingScene), BuildLoadingScene);
    // The order of calls matters: a builder for this name must be registered before this test for
    // the placeholder to stand back. LoadingScene above is registered without such a test.
    if (!engine::SceneManager::HasScene(EnumName(Scenes::IntroScene))) {
        engine::SceneManager::RegisterScene(EnumName(Scenes::IntroScene), BuildStartMenuPlaceholder);
    }
}

engine::GameObject* AddIntroLoader() {
    auto* root = engine::GameObject::Create("Loader");
    auto* animator = root->AddComponent<engine::Animator>();
    animator->SetController(IntroAnimation());

    // The bar sits under a holder of its own, and Loader gets both pointers, so the holder can be
    // switched as a whole.
    auto* holder = engine::GameObject::Create("ProgressBarHolder", &root->GetTransform());
    auto* barObject = engine::GameObject::Create("ProgressBar", &holder->GetTransform());
    barObject->AddComponent<ScreenText>();
    auto* bar = barObject->AddComponent<ProgressBar>();

    auto* loader = root->AddComponent<Loader>();
    loader->progressBarHolder = holder;
    loader->progressBar = bar;
    loader->animator = animator;
    return root;
}

void BuildLoadingScene(engine::Scene&) {
    engine::GameObject::Create("LoadingSceneController")->AddComponent<LoadingSceneController>();
}

SceneTransitionController* AddSceneTransition() {
    auto* root = engine::GameObject::Create("SceneTransition");
    auto* source = root->AddComponent<engine::AudioSource>();
    // Keeps the source silent at start; the two transition clips are handed to the controller
    // further down.
    source->SetPlayOnAwake(false);

    auto* cover = engine::GameObject::Create("Screen", &root->GetTransform());
    // The block starts fully transparent and takes no touches, so it stops nothing until its
    // raycastTarget is turned on.
    auto* block = AddImage("RaycastBlock", cover->GetTransform(), engine::Color(0, 0, 0, 0), false);
    auto* text = AddImage("LoadingText", cover->GetTransform(), engine::Color(1, 1, 1, 0));
    std::vector<LoadingScreenStep*> paws;
    for (int i = 0; i < PAW_PRINT_COUNT; ++i) {
        const std::string name = "Paw" + std::to_string(i);
        auto* step = engine::GameObject::Create(name, &cover->GetTransform())->AddComponent<LoadingScreenStep>();
        step->stepImage = step->GetGameObject().AddComponent<ScreenImage>();
        step->stepImage->color = engine::Color(1, 1, 1, 0);
        step->stepImage->raycastTarget = false;
        paws.push_back(step);
    }
    // Links the steps into a ring, which needs a second pass because a step's next one does not
    // exist yet while the first pass runs. With 6 paws, paw 5 is followed by paw 0, and paw 0 has
    // (0 + 6 - 1) % 6 = 5 as its last. Adding the size first matters: the index is unsigned, and 0
    // - 1 would wrap round and give 3.
    for (std::size_t i = 0; i < paws.size(); ++i) {
        paws[i]->next = paws[(i + 1) % paws.size()];
        paws[i]->last = paws[(i + paws.size() - 1) % paws.size()];
    }
    // Only the cover is switched off. The root stays active, so the controller on it can run while
    // nothing is drawn.
    cover->SetActive(false);

    auto* transition = root->AddComponent<SceneTransitionController>();
    transition->raycastBlock = block;
    transition->loadingText = text;
    // The vector is moved away here, so the ring has to be complete by now.
    transition->pawPrints = std::move(paws);
    transition->screenParent = cover;
    transition->source = source;
    // Both sounds are generated tones of 0.4 s, higher at the start (520 Hz) than at the end (390
    // Hz).
    transition->transitionStart = engine::AudioClip::Create("TransitionStart", 0.4f, engine::AudioClip::DEFAULT_FREQUENCY,
                                                            1, {.pitchHz = 520.0f});
    transition->transitionEnd = engine::AudioClip::Create("TransitionEnd", 0.4f, engine::AudioClip::DEFAULT_FREQUENCY,
                                                          1, {.pitchHz = 390.0f});
    return transition;
}

// The message panel and the fade are siblings, each with its own label, so either can be shown
// without the other. The fade starts transparent and lets touches through.
GlobalMessage* AddGlobalMessage() {
    auto* root = engine::GameObject::Create("GlobalMessage");
    auto* panel = engine::GameObject::Create("MessagePanel", &root->GetTransform());
    auto* label = engine::GameObject::Create("Label", &panel->GetTransform())->AddComponent<ScreenText>();
    auto* fade = AddImage("Fade", root->GetTransform(), engine::Color(0, 0, 0, 0));
    auto* fadeLabel = engine::GameObject::Create("FadeLabel", &fade->GetTransform())->AddComponent<ScreenText>();
    auto* overlay = root->AddComponent<GlobalMessage>();
    overlay->label = label;
    overlay->messagePanel = panel;
    overlay->fade = fade;
    overlay->fadeLabel = fadeLabel;
    return overlay;
}

// When another builder holds the IntroScene name, none of these calls runs, so that builder has to
// create the services it relies on.
void BuildStartMenuPlaceholder(engine::Scene&) {
    engine::GameObject::Create("SoundController")->AddComponent<SoundController>();
    engine::GameObject::Create("PageViewTracker")->AddComponent<PageViewTracker>();
    AddGlobalMessage();
    AddSceneTransition();
    engine::GameObject::Create("StartMenu");
    engine::Log::Info("Start menu scene: " + EnumName(Scenes::IntroScene));
}
