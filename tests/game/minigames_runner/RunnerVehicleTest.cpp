/*
 * Drives the runner's vehicles through their input provider and checks jumping, height limits,
 * crashes and power-ups. The car tests start with Car(), which opens the scene, stops the run,
 * lets the car land and stores the input provider, so Tap() works only after it. Presses go into
 * the provider and take effect when Frame() or Seconds() advances the game. The balloon test
 * mounts its own vehicle with a separate provider, and the last test reads a provider directly
 * with no vehicle at all.
 */
#include "tests/game/minigames_runner/RunnerFixture.h"

#include "engine/physics2d/BoxCollider2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include <stdexcept>

#include "game/minigames/runner/ride/RunnerInput.h"
#include "game/minigames/runner/track/Collectibles.h"

namespace runner_test {
namespace {

// The scene's car on its start ground with the world held still.
class RunnerVehicleTest : public RunnerTest {
protected:
    GroundVehicle& Car() {
        Adult(BabyTypes::dragon);
        RunnerManager& run = Open(BabyTypes::dragon);
        // Stopped before the wait below, so that second is spent on landing and not on running
        // along the track.
        run.isMoving = false;
        if (!run.currentVehicle->IsGroundVehicle()) {
            // The clouds came first: the meadow's car instead, on the cloud bank.
            for (const auto& stage : run.stages) {
                // The stage has to be current before SwitchToStage(true) is called. If no stage
                // has this name, the current one stays.
                if (stage->name == "Meadow") run.currentStage = stage.get();
            }
            run.SwitchToStage(true);
        }
        Seconds(1.0);  // down onto the ground
        auto* car = dynamic_cast<GroundVehicle*>(run.currentVehicle.Get());
        EXPECT_NE(car, nullptr);
        provider = run.inputProvider.Get();
        return *car;
    }
    float VelocityY(VehicleBase& vehicle) { return vehicle.rb->Velocity().y; }
    // Press and release fall between two frames. The press is remembered after the release, so the
    // next Frame() still sees it and the car jumps.
    void Tap() {
        provider->JumpButtonClicked();
        provider->JumpButtonReleased();
    }
    engine::Collider2D& Bar() {
        engine::GameObject* go = engine::GameObject::Create("DuckBar");
        go->SetTag(GroundVehicle::DUCK_TAG);
        return *go->AddComponent<engine::BoxCollider2D>();
    }
    UIRunnerInputProvider* provider = nullptr;
};

TEST_F(RunnerVehicleTest, OneJumpFromTheGroundAndOneInTheAirAndNoThird) {
    GroundVehicle& car = Car();
    ASSERT_TRUE(car.OnGround());
    Tap();
    Frame();
    EXPECT_TRUE(car.jumped);
    EXPECT_GT(VelocityY(car), 5.0f);
    // 0.3 s later the car is still in the air, so this tap is the second jump and not a new first
    // one.
    Seconds(0.3);
    Tap();
    Frame();
    EXPECT_TRUE(car.doubleJumped);
    while (VelocityY(car) > -1.0f) Frame();
    // Sampled once the car is clearly falling. A lift would raise the velocity above this value,
    // while gravity alone makes it lower still.
    const float falling = VelocityY(car);
    Tap();
    Frame();
    EXPECT_LT(VelocityY(car), falling) << "a third press gives no lift";
    Seconds(3.0);
    EXPECT_TRUE(car.OnGround());
    EXPECT_FALSE(car.jumped) << "landing with the button up allows jumping again";
}

TEST_F(RunnerVehicleTest, TheFlyerStaysBetweenItsHeightLimits) {
    GroundVehicle& car = Car();
    car.SetSpeed(10.0f);
    // Without a release the button counts as held, so the car climbs for the whole three seconds
    // and ends exactly on the upper limit.
    provider->JumpButtonClicked();
    Seconds(3.0);
    EXPECT_FLOAT_EQ(car.GetTransform().Position().y, GroundVehicle::CLAMP_MAX);
    provider->JumpButtonReleased();
    provider->DuckButtonClicked();
    Seconds(3.0);
    EXPECT_FLOAT_EQ(car.GetTransform().Position().y, GroundVehicle::CLAMP_MIN);
}

TEST_F(RunnerVehicleTest, CrashesWaitOutTheGraceTimeAndABarMetWithoutControlCrashesNothing) {
    GroundVehicle& car = Car();
    car.SetGracePeriod(RunnerManager::CONTINUE_GRACE);
    car.Crashed("Obstacle");
    EXPECT_FALSE(game->Lost());
    Seconds(1.4);
    car.OnTriggerEnter2D(Bar());
    EXPECT_FALSE(game->Lost());
    // 1.4 + 0.2 = 1.6 s since the grace time was set, which is past its end: the last bar below
    // does crash the car.
    Seconds(0.2);

    // The finish's slow-down has taken control away: a bar now is no crash.
    car.EnableControl(false);
    car.OnTriggerEnter2D(Bar());
    EXPECT_FALSE(game->Lost());
    // Set by hand with no frame in between, so the input has no chance to change it before the
    // trigger call.
    car.isDucking = true;
    car.EnableControl(true);
    car.OnTriggerEnter2D(Bar());
    EXPECT_FALSE(game->Lost()) << "ducking under it";
    car.isDucking = false;
    car.OnTriggerEnter2D(Bar());
    EXPECT_TRUE(game->Lost());
    EXPECT_TRUE(log_.ContainsFragment(engine::LogType::Log, "Runner: crashed into DuckBar"));
}

TEST_F(RunnerVehicleTest, AnAirVehicleLeavesJumpAndDuckUnread) {
    Adult(BabyTypes::dragon);
    RunnerManager& run = Open(BabyTypes::dragon);
    run.isMoving = false;
    VehicleBase* balloon = Vehicles::Create("minigames/runner/vehicles/Balloon", {0, 0, 0}, nullptr);
    ASSERT_NE(balloon, nullptr);
    auto* input = engine::GameObject::Create("BalloonInput")->AddComponent<UIRunnerInputProvider>();
    balloon->Mount(nullptr, nullptr, nullptr, nullptr, input);
    input->ResetInputValues();
    input->JumpButtonClicked();
    input->DuckButtonClicked();
    Seconds(1.0);
    // The fields are read directly because JumpInputPressed() would clear the press it reports.
    EXPECT_TRUE(input->hasClickedJump);
    EXPECT_TRUE(input->hasClickedDuck);
    EXPECT_NEAR(balloon->GetTransform().Position().y, dynamic_cast<AirVehicle*>(balloon)->hoverY, 0.05f);
}

TEST_F(RunnerVehicleTest, OnePowerAtATimeTheSameKindRestartsItAndTheEffectFadesBeforeTheEnd) {
    GroundVehicle& car = Car();
    const auto& powers = game->chunkManager->powerups;
    // Hands out a reference, so a kind missing from the list has to throw.
    const auto of = [&](PowerupKind kind) -> const BasePowerupData& {
        for (const auto& data : powers) {
            if (data->Kind() == kind) return *data;
        }
        throw std::runtime_error("no such power-up");
    };
    const BasePowerupData& bubble = of(PowerupKind::Invulnerability);
    const BasePowerupData& rocket = of(PowerupKind::Speed);
    const BasePowerupData& magnet = of(PowerupKind::Magnet);

    bubble.ApplyPower(car);
    EXPECT_TRUE(car.hasInvulnerability);
    rocket.ApplyPower(car);
    EXPECT_FALSE(car.hasSpeed) << "another kind while one runs does nothing";
    // Leaves a gap between a restarted timer and a running one: without the restart powerDuration
    // would be about Duration() - 1.
    Seconds(1.0);
    bubble.ApplyPower(car);
    EXPECT_FLOAT_EQ(car.powerDuration, bubble.Duration()) << "the same kind starts its time again";

    // The effect starts fading its disappear time before the end and is no longer current.
    Seconds(bubble.Duration() - bubble.effectDisappearTime + 0.05);
    EXPECT_FALSE(car.currentPowerupEffect);
    EXPECT_TRUE(car.hasInvulnerability);
    // The two waits add up to Duration() + 0.05 s, just past the end of the restarted power.
    Seconds(bubble.effectDisappearTime);
    EXPECT_FALSE(car.HasPowerup());

    magnet.ApplyPower(car);
    Seconds(1.0);
    magnet.ApplyPower(car);
    EXPECT_NEAR(car.powerDuration, magnet.Duration() - 1.0f, 0.05f) << "the magnet is not extended";
}

class RunnerInputTest : public testing_support::EngineTest {};

TEST_F(RunnerInputTest, PressesAndReleasesAreReportedOnceToTheFirstReader) {
    UIRunnerInputProvider& input = *engine::GameObject::Create("Input")->AddComponent<UIRunnerInputProvider>();
    input.JumpButtonClicked();
    input.JumpButtonClicked();
    EXPECT_TRUE(input.JumpInputPressed());
    EXPECT_FALSE(input.JumpInputPressed()) << "two taps before a read are one press";
    // Reading the press does not clear the hold, which lasts until the button is released.
    EXPECT_TRUE(input.JumpInputHold());
    input.DuckButtonClicked();
    input.ResetInputValues();
    EXPECT_FALSE(input.DuckInputPressed());
    input.DuckButtonReleased();
    EXPECT_TRUE(input.DuckInputReleased()) << "a release after a clear still counts";
}

}  // namespace
}  // namespace runner_test
