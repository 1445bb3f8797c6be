/*
 * Checks that line strips, trails and particle systems keep the right state and put the right
 * pixels on screen. The tests build an object, set up its component, step the engine with Frame()
 * or Frames(n) at 0.1 s a frame, then read either the component's own values or a pixel of the
 * last rendered image. Tests that read pixels call MakeCamera() first. Particle systems come from
 * Make(), which holds the object inactive until its first settings are in place. Expected particle
 * and trail counts are worked out from ages in 0.1 s steps, so another frame step would change
 * them.
 */
#include <vector>

#include "engine/core/Log.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TrailRenderer.h"
#include "tests/engine/render/RenderFixture.h"

namespace render_test {
namespace {

using StripTest = RenderTest;

LineRenderer* MakeLine() { return GameObject::Create("line")->AddComponent<LineRenderer>(); }

TEST_F(StripTest, LinePositionsAreSetCountedAndChecked) {
    LogCapture log(LogCapture::Quiet);
    LineRenderer* line = MakeLine();
    line->SetPositionCount(2);
    line->SetPosition(1, {1, 2, 3});
    EXPECT_EQ(line->GetPosition(1), Vector3(1, 2, 3));
    // Growing the count fills new points with zero; index 0 was never written.
    EXPECT_EQ(line->GetPosition(0), Vector3::Zero());
    line->SetPosition(2, {9, 9, 9});  // past the end: refused
    EXPECT_EQ(line->GetPosition(-1), Vector3::Zero());
    // One error comes from writing index 2 of a two-point line, the other from reading index -1,
    // which still returns zero.
    EXPECT_EQ(log.Count(LogType::Error), 2u);
    line->SetPositions({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}});
    EXPECT_EQ(line->PositionCount(), 3);
    std::vector<Vector3> out(2);
    // The copy is bounded by the smaller side: three points into room for two gives 2.
    EXPECT_EQ(line->GetPositions(out), 2);
    EXPECT_EQ(out[1], Vector3(1, 0, 0));
    line->SetPositionCount(1);
    EXPECT_EQ(line->Positions().size(), 1u);
    // A negative count is taken as 0, which empties the line.
    line->SetPositionCount(-4);
    EXPECT_EQ(line->PositionCount(), 0);
}

TEST_F(StripTest, LineDrawsItsWidthsAndColoursAlongThePath) {
    MakeCamera();
    LineRenderer* line = MakeLine();
    // One leg runs right to the origin and one goes up, which leaves (-2, 2) free: only a closing
    // segment from (0, 4) to (-4, 0) passes there.
    line->SetPositions({{-4, 0, 0}, {0, 0, 0}, {0, 4, 0}});
    line->SetStartWidth(1);
    line->SetEndWidth(1);
    line->SetStartColor(Color::Red());
    line->SetEndColor(Color::Red());
    Frame();
    EXPECT_EQ(PixelAt({-3, 0, 0}), Color32(Color::Red()));
    EXPECT_EQ(PixelAt({0, 3, 0}), Color32(Color::Red()));
    EXPECT_EQ(PixelAt({-3, 1, 0}), Color32(Color::Black()));  // outside half the width
    EXPECT_EQ(PixelAt({3, 0, 0}), Color32(Color::Black()));
    // Closing the loop adds the segment from the last point back to the first.
    EXPECT_EQ(PixelAt({-2, 2, 0}), Color32(Color::Black()));
    line->SetLoop(true);
    // PixelAt() reads the last rendered frame, so the closed loop shows only after another one.
    Frame();
    EXPECT_EQ(PixelAt({-2, 2, 0}), Color32(Color::Red()));
    // Widths along the length: zero at the end leaves the end thin.
    line->SetLoop(false);
    line->SetEndWidth(0);
    line->SetWidthMultiplier(2);
    // The width falls evenly from 1 to 0 and is then doubled: 2 at the start and 0.5 * 2 = 1 half
    // way.
    EXPECT_FLOAT_EQ(line->WidthAt(0), 2.0f);
    EXPECT_FLOAT_EQ(line->WidthAt(0.5f), 1.0f);
    EXPECT_FLOAT_EQ(line->MaxWidth(), 2.0f);
    const Bounds b = line->GetBounds();
    // The box is grown by half the largest width, 2 / 2 = 1. That gives -4 - 1 = -5 here, and 4 +
    // 1 = 5 at the top, although the line has no width left at that end.
    EXPECT_FLOAT_EQ(b.Min().x, -5.0f);
    EXPECT_FLOAT_EQ(b.Max().y, 5.0f);
}

TEST_F(StripTest, LocalSpaceLineMovesWithItsObject) {
    MakeCamera();
    LineRenderer* line = MakeLine();
    // The points stay at y = 0 in the object's own space, so moving the object up by 3 has to
    // carry both the drawing and the bounds.
    line->SetUseWorldSpace(false);
    line->SetPositions({{-1, 0, 0}, {1, 0, 0}});
    line->SetStartWidth(1);
    line->SetEndWidth(1);
    line->GetTransform().SetPosition({0, 3, 0});
    Frame();
    EXPECT_EQ(PixelAt({0, 3, 0}), Color32(Color::White()));
    EXPECT_EQ(PixelAt({0, 0, 0}), Color32(Color::Black()));
    EXPECT_NEAR(line->GetBounds().center.y, 3.0f, 1e-5f);
}

TEST_F(StripTest, TrailKeepsRecentPointsOnly) {
    GameObject* go = GameObject::Create("trail");
    auto* trail = go->AddComponent<TrailRenderer>();
    trail->SetTime(0.35f);  // frames are 0.1 s
    // A point is added only when the object has moved far enough from the last recorded one: the
    // step to 0.2 adds none, the later steps of a whole unit add one each.
    trail->SetMinVertexDistance(0.5f);
    Frame();
    EXPECT_EQ(trail->PositionCount(), 1);
    go->GetTransform().SetPosition({0.2f, 0, 0});  // closer than the minimum distance
    Frame();
    EXPECT_EQ(trail->PositionCount(), 1);
    // With one new point a frame, the ages after the loop are 0, 0.1, 0.2 and 0.3 s. The next
    // older point would be 0.4 s old, past the limit, so four remain.
    for (int i = 1; i <= 6; ++i) {
        go->GetTransform().SetPosition({static_cast<float>(i), 0, 0});
        Frame();
    }
    // Points older than 0.35 s are gone; the newest is where the object is.
    EXPECT_EQ(trail->PositionCount(), 4);
    EXPECT_EQ(trail->GetPosition(trail->PositionCount() - 1), Vector3(6, 0, 0));
    trail->SetEmitting(false);
    // With emission off no new points arrive, and after 0.5 s even the newest is older than 0.35
    // s.
    Frames(5);
    EXPECT_EQ(trail->PositionCount(), 0);
    trail->SetEmitting(true);
    // Lays a fresh point so that Clear() has something to remove.
    Frame();
    trail->Clear();
    EXPECT_EQ(trail->PositionCount(), 0);
}

// Adds a builder for particle systems to the render fixture. Tests change further settings on the
// returned system before they call Play() or Emit().
class ParticleTest : public RenderTest {
protected:
    // Adding the component to an inactive object holds back its Awake until SetActive(true), so
    // playOnAwake and the seed are already set when it runs. On an active object playOnAwake would
    // be set too late. The constant seed keeps the random start values the same from run to run.
    ParticleSystem* Make(bool playOnAwake = false) {
        GameObject* go = GameObject::Create("particles");
        go->SetActive(false);
        auto* ps = go->AddComponent<ParticleSystem>();
        ps->Main().playOnAwake = playOnAwake;
        ps->SetRandomSeed(7);
        go->SetActive(true);
        return ps;
    }
};

TEST_F(ParticleTest, RateAndBurstsEmitOverTheDuration) {
    ParticleSystem* ps = Make();
    ps->Main().duration = 1.0f;
    ps->Main().loop = false;
    ps->Main().startLifetime = 1.5f;
    ps->Emission().rateOverTime = 10.0f;
    // A burst lists time, count, cycles and interval: the second gives 3 particles at 0.45 s and 3
    // more at 0.65 s.
    ps->Emission().bursts = {{0.0f, 5}, {0.45f, 3, 2, 0.2f}};
    ps->Play();
    EXPECT_TRUE(ps->IsPlaying());
    EXPECT_EQ(ps->ParticleCount(), 5);  // the burst at 0 fires on Play
    Frames(5);                          // 0.5 s: 5 by rate, one repeat of the second burst
    EXPECT_EQ(ps->ParticleCount(), 5 + 5 + 3);
    Frames(6);  // past the duration: the second repeat, then no more
    // At 1.1 s the rate has given 10 and the bursts 5 + 2 * 3. Nothing has reached an age of 1.5 s
    // yet, so the live count is still the total, 21.
    EXPECT_EQ(ps->ParticleCount(), 5 + 10 + 6);
    EXPECT_FALSE(ps->IsEmitting());
    EXPECT_TRUE(ps->IsPlaying());  // until its particles are gone
    Frames(15);  // the last were born at 1 s and live 1.5 s
    EXPECT_FALSE(ps->IsPlaying());
    EXPECT_TRUE(ps->IsStopped());
}

TEST_F(ParticleTest, StartValuesLifetimeAndGravity) {
    ParticleSystem* ps = Make();
    auto& main = ps->Main();
    main.startLifetime = 0.5f;
    main.startSpeed = 2.0f;
    main.startColor = Color::Green();
    // Two numbers make a range from which a size is drawn per particle, hence the bounds checks
    // below instead of one exact value.
    main.startSize = {0.5f, 1.5f};
    main.gravityModifier = 1.0f;
    ps->Shape().shape = ParticleEmitterShape::Box;
    ps->Shape().scale = {0, 0, 0};  // everything starts at the emitter, moving up
    // Emit() adds particles without Play(), and the frames below still move and age them.
    ps->Emit(3);
    std::vector<Particle> live;
    ASSERT_EQ(ps->GetParticles(live), 3);
    for (const Particle& p : live) {
        EXPECT_EQ(p.startColor, Color::Green());
        EXPECT_GE(p.startSize, 0.5f);
        EXPECT_LE(p.startSize, 1.5f);
        EXPECT_EQ(p.velocity, Vector3(0, 2, 0));
    }
    Frame();
    // The vector is a copy taken before the step, so it has to be filled again.
    ps->GetParticles(live);
    // One frame of gravity takes 9.81 * 0.1 = 0.981 off the upward speed of 2.
    EXPECT_NEAR(live[0].velocity.y, 2.0f - 0.981f, 1e-4f);
    EXPECT_NEAR(live[0].remainingLifetime, 0.4f, 1e-5f);
    Frames(4);
    EXPECT_EQ(ps->ParticleCount(), 0);  // lived 0.5 s
}

TEST_F(ParticleTest, ParticlesCanBeReadChangedAndCapped) {
    ParticleSystem* ps = Make();
    ps->Main().maxParticles = 4;
    ps->Main().startLifetime = 5.0f;
    ps->Emit(10);
    // Ten were asked for, but the cap lets only four live.
    EXPECT_EQ(ps->ParticleCount(), 4);
    std::vector<Particle> live;
    ps->GetParticles(live);
    live[0].position = {1, 1, 0};
    live[1].remainingLifetime = 0;  // dropped
    // Edits to the copy reach the system only through this call. The count takes the first three
    // of the four entries, and the one without lifetime is left out, so 3 - 1 = 2 remain.
    ps->SetParticles(live, 3);
    EXPECT_EQ(ps->ParticleCount(), 2);
    ps->GetParticles(live);
    EXPECT_EQ(live[0].position, Vector3(1, 1, 0));
    ps->Clear();
    EXPECT_EQ(ps->ParticleCount(), 0);
}

TEST_F(ParticleTest, StopPauseAndChildren) {
    ParticleSystem* parent = Make(true);
    GameObject* childObject = GameObject::Create("child");
    childObject->GetTransform().SetParent(&parent->GetTransform());
    childObject->SetActive(false);  // Awake waits until the settings are made
    auto* child = childObject->AddComponent<ParticleSystem>();
    child->Main().playOnAwake = false;
    childObject->SetActive(true);
    Frame();
    EXPECT_TRUE(parent->IsPlaying());  // played on awake
    EXPECT_FALSE(child->IsPlaying());
    // The parent is already playing, but Play() also reaches the systems below it in the
    // hierarchy, and that is what starts the child.
    parent->Play();
    EXPECT_TRUE(child->IsPlaying());
    Frames(3);
    const int count = parent->ParticleCount();
    EXPECT_GT(count, 0);
    parent->Pause();
    // While paused, neither births nor deaths may change the count.
    Frames(3);
    EXPECT_TRUE(parent->IsPaused());
    EXPECT_EQ(parent->ParticleCount(), count);
    parent->Play();  // resumes
    EXPECT_FALSE(parent->IsPaused());
    parent->Stop();
    // A stop by hand ends IsPlaying() at once, even with particles alive. A system that runs out
    // by itself counts as playing until its last particle is gone.
    EXPECT_FALSE(parent->IsPlaying());
    EXPECT_FALSE(child->IsPlaying());
    EXPECT_GT(parent->ParticleCount(), 0);  // stopping emission keeps the live ones
    parent->Stop(true, ParticleStopBehavior::StopEmittingAndClear);
    EXPECT_TRUE(parent->IsStopped());
}

TEST_F(ParticleTest, TheStopActionRunsOnceWhenAPlayedSystemHasRunOut) {
    ParticleSystem* ps = Make();
    ps->Main().duration = 0.2f;
    ps->Main().loop = false;
    // Particles born at 0 outlive the 0.2 s duration and die at 0.3 s, so the stop must be
    // unreported at 0.2 s and reported by 0.4 s.
    ps->Main().startLifetime = 0.3f;
    ps->Emission().rateOverTime = 0.0f;
    ps->Emission().bursts = {{0.0f, 2}};
    ps->Main().stopAction = ParticleStopAction::Callback;
    int stops = 0;
    ps->Stopped() += [&stops] { ++stops; };
    Frames(3);
    EXPECT_EQ(stops, 0);  // never played: nothing to report
    ps->Play();
    Frames(2);
    EXPECT_EQ(stops, 0);  // its particles still live
    Frames(2);
    EXPECT_EQ(stops, 1);
    // Further idle frames must not report the same run again.
    Frames(3);
    EXPECT_EQ(stops, 1);
    ps->Play();
    ps->Stop(true, ParticleStopBehavior::StopEmittingAndClear);
    Frame();
    EXPECT_EQ(stops, 2);  // a stop by hand counts too

    ps->Main().stopAction = ParticleStopAction::Destroy;
    ps->Play();
    // A raw pointer cannot tell whether its object still exists, so a Ref is taken before the
    // frames that destroy it; it turns false once the object is gone. From then on ps must not be
    // used.
    engine::Ref<GameObject> owner(&ps->GetGameObject());
    Frames(6);
    EXPECT_FALSE(owner);
}

TEST_F(ParticleTest, ParticlesAreDrawnWithTheirColour) {
    MakeCamera();
    ParticleSystem* ps = Make();
    // With no speed and no shape the particle stays at the emitter. Size 2 reaches 1 unit to each
    // side, so (0, 0) is covered and (2, 2) is not.
    ps->Main().startSpeed = 0.0f;
    ps->Main().startSize = 2.0f;
    ps->Main().startColor = Color::Red();
    ps->Shape().enabled = false;
    ps->Emit(1);
    Frame();
    EXPECT_TRUE(ps->IsVisible());
    EXPECT_EQ(PixelAt({0, 0, 0}), Color32(Color::Red()));
    EXPECT_EQ(PixelAt({2, 2, 0}), Color32(Color::Black()));
}

}  // namespace
}  // namespace render_test
