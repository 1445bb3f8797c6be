// Tween and state-animator stepping.
//
// BM_Update500Tweens steps 500 live tweens of the kinds a room runs at once: bobbing
// moves, pulsing scales, endless spins, value tweens with a callback, Catmull-Rom paths and
// looping sequences, on 100 objects under one parent. One iteration is one frame's step;
// the target is well under 1 ms. BM_Advance100Animators steps 100 state animators with
// looping states, clip events and an exit-time transition.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/animator/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"

namespace {

using namespace engine;

// Serves both as the engine's fixed frame time and as the step passed by hand to Tweens::Update
// and Animator::Advance, so each timed iteration stands for one 60 Hz frame.
constexpr float FRAME = 1.0f / 60.0f;

void ResetEngine() {
    EngineConfig config;
    config.fixedFrameTime = FRAME;
    Engine::Instance().Initialize(config);
}

// Leaves 500 running tweens behind. Each object gets a move, a scale and a spin (300); even
// objects add a value tween and a path (100), odd ones a sequence holding one move (100 with the
// nested move counted).
void MakeTweens() {
    ResetEngine();
    GameObject* room = GameObject::Create("Room");
    std::vector<Transform*> things;
    for (int i = 0; i < 100; ++i) {
        things.push_back(&GameObject::Create("Thing", &room->GetTransform())->GetTransform());
    }
    // Static because the callbacks run after this function has returned; a plain local would be
    // gone by then.
    static float sink = 0.0f;
    for (int i = 0; i < 100; ++i) {
        Transform& t = *things[i];
        // Stretches the durations per object, so loops don't all turn round in the same frame: the
        // vertical move takes 1.00 s for i = 0 and 1.99 s for i = 99.
        const float f = static_cast<float>(i) * 0.01f;
        // The loop count of -1 keeps a tween alive however many iterations run; a finite one would
        // end and shrink the measured load.
        Tweens::LocalMoveY(t, 1.0f + f, 1.0f + f).SetLoops(-1, LoopType::Yoyo).SetEase(Ease::InOutSine);
        Tweens::Scale(t, 1.2f, 0.5f + f).SetLoops(-1, LoopType::Yoyo).SetEase(Ease::OutBack);
        Tweens::RotateAround(t, {0, 0, -1}, 360.0f, 3.0f + f).SetLoops(-1).SetEase(Ease::Linear);
        if (i % 2 == 0) {
            Tweens::Value(0.0f, 1.0f, 0.7f + f, [](float v) { sink += v; }).SetLoops(-1, LoopType::Yoyo);
            Tweens::Path(t, {{0, 0, 0}, {1, 1, 0}, {2, 0, 0}, {3, 1, 0}}, 2.0f + f)
                .SetLoops(-1, LoopType::Yoyo)
                .SetOrientToPath(PathOrientation::Right2D);
        } else {
            // 50 objects x (sequence + 1 nested) = 100 tweens
            TweenSequence hop = Tweens::Sequence();
            // One pass lasts 0.4 s of move plus a 0.1 s pause, about 30 steps. The loop is set on
            // the sequence, so the pause repeats with the move.
            hop.Append(Tweens::LocalMoveX(t, 0.5f, 0.4f).SetEase(Ease::OutQuad))
                .AppendInterval(0.1f)
                .SetLoops(-1, LoopType::Yoyo);
        }
    }
    Tweens::Update(FRAME);  // starts them all
}

// Calls the tween step directly instead of running a frame, which keeps other engine work out of
// the timing.
void BM_Update500Tweens(benchmark::State& state) {
    MakeTweens();
    for (auto _ : state) Tweens::Update(FRAME);
    state.counters["topLevel"] = Tweens::ActiveCount();  // 450, plus 50 nested in sequences
    Engine::Instance().Initialize({});
}
BENCHMARK(BM_Update500Tweens)->Unit(benchmark::kMicrosecond);

void BM_Advance100Animators(benchmark::State& state) {
    ResetEngine();
    AnimatorControllerDefinition def;
    def.parameters = {{.name = "Clicked", .type = AnimatorParameterType::Trigger},
                      {.name = "Speed", .type = AnimatorParameterType::Float}};
    // Pressed returns to Idle by exit time without a condition, so a clicked animator can be
    // clicked again later.
    def.layers = {{.name = "Base",
                   .states = {{.name = "Idle", .length = 1.0f, .loop = true,
                               .events = {{.time = 0.5f, .name = "blink"}},
                               .transitions = {{.to = "Pressed", .conditions = {{.parameter = "Clicked"}}},
                                               {.to = "Run", .conditions = {{.parameter = "Speed",
                                                                              .mode = AnimatorConditionMode::Greater,
                                                                              .threshold = 0.5f}}}}},
                              {.name = "Pressed", .length = 0.3f,
                               .transitions = {{.to = "Idle", .hasExitTime = true}}},
                              {.name = "Run", .length = 0.6f, .loop = true}}}};
    auto controller = AnimatorController::Create(def);
    std::vector<Animator*> animators;
    int blinks = 0;
    for (int i = 0; i < 100; ++i) {
        Animator* a = GameObject::Create("Animated")->AddComponent<Animator>();
        a->SetController(controller);
        // Captures the local counter by reference, so the animators may only be advanced while
        // this function is running.
        a->ClipEvents() += [&blinks](const AnimationEvent&) { ++blinks; };
        animators.push_back(a);
    }
    int frame = 0;
    for (auto _ : state) {
        // Set before the Advance loop, so the same frame's step sees the trigger. Frames 30, 60,
        // 90, 120 pick animators 30, 60, 90, 20; only the ten multiples of 10 are ever clicked,
        // each once per 300 frames.
        if (++frame % 30 == 0) animators[frame % 100]->SetTrigger("Clicked");
        for (Animator* a : animators) a->Advance(FRAME);
    }
    benchmark::DoNotOptimize(blinks);
    Engine::Instance().Initialize({});
}
BENCHMARK(BM_Advance100Animators)->Unit(benchmark::kMicrosecond);

}  // namespace
