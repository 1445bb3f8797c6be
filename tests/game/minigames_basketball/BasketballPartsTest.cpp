/*
 * Tests the pieces of the basketball scene one by one: the cannon, a creature's flight and
 * landing, the progress bar, the reward picture, the crowd, and a court built from damaged data.
 * The cannon tests feed it made-up touches and step frames, while the creature tests set state and
 * position directly and call Step by hand. Crowd reactions are set off by invoking the creatures'
 * own events. The damaged court works on a copy of the assets, which has to be edited before the
 * scene is opened.
 */
#include "tests/game/minigames_basketball/BasketballFixture.h"

#include <filesystem>
#include <fstream>
#include <functional>

#include "engine/math/Mathf.h"
#include "engine/resources/Resources.h"
#include "tests/support/TempFolder.h"
#include "engine/physics3d/BoxCollider.h"
#include "engine/physics3d/SphereCollider.h"
#include "engine/skeleton/AnimationState.h"
#include "game/framework/input/EngineSeams.h"
#include "game/minigames/basketball/BasketballCheerleaders.h"

namespace basketball_test {
namespace {

using engine::Vector3;

// Euler angles may be reported from 0 to 360, so the difference from zero is taken to get a signed
// angle: 310 degrees reads as -50.
float PivotAngle(const BasketballCannon& cannon) {
    return engine::Mathf::DeltaAngle(0.0f, cannon.pivotRotTransform->LocalEulerAngles().z);
}

// A finger at a world point, already lifted when `lifted`.
std::shared_ptr<WrenTouch> Finger(BasketballGameController& game, Vector3 world, bool lifted) {
    // The screen point stays at zero because the world point is written straight into pos. The
    // active flag and the phase are set together, so a lifted finger is both inactive and Ended.
    auto touch = std::make_shared<WrenTouch>(engine::Vector2{}, std::make_shared<CameraScreenSpace>(game.gameCamera.Get()));
    touch->pos = world;
    touch->active = !lifted;
    touch->touch.phase = lifted ? engine::TouchPhase::Ended : engine::TouchPhase::Moved;
    return touch;
}

TEST_F(BasketballTest, TheSwingingBarrelSweepsFromMinus50ToMinus10AndBackEvery8Seconds) {
    BasketballGameController& game = Open();
    // The court's own control is UserRotateCannon, as the drag test asserts, so the swinging
    // barrel has to be chosen before Start.
    game.cannon->controlType = ControllType::UserButtonClick;
    Seconds(4);
    BasketballCannon& cannon = *game.cannon;
    ASSERT_EQ(cannon.State(), ToyState::Equipped);
    const float dt = 1.0f / 60.0f;
    // Each timer value lies one frame before the moment of interest, because the frame adds dt
    // before the angle is read. The moments are thus 0, 4, 8 and 2 s: the two ends of the swing,
    // the return, and the middle of the way up, where -50 and -10 average to -30.
    for (auto [before, angle] : {std::pair{-dt, -50.0f}, {4.0f - dt, -10.0f}, {8.0f - dt, -50.0f}, {2.0f - dt, -30.0f}}) {
        cannon.lerpTimer = before;
        Frame();
        EXPECT_NEAR(PivotAngle(cannon), angle, 0.05f) << "at " << before + dt << " s";
    }
}

TEST_F(BasketballTest, AReleaseFiresAlongTheMuzzleAndSwingsTheBarrelBack) {
    BasketballGameController& game = Open();
    game.cannon->controlType = ControllType::UserButtonClick;
    Seconds(4);
    BasketballCannon& cannon = *game.cannon;
    BasketballPlayer* loaded = cannon.animal.Get();
    ASSERT_NE(loaded, nullptr);
    EXPECT_TRUE(cannon.trajectoryObj->ActiveSelf());
    // The two dots nearest the start of the list stay hidden even while the trajectory as a whole
    // is shown.
    for (int dot : {0, 1}) EXPECT_FALSE(cannon.trajectoryPoints[dot]->GetGameObject().ActiveSelf());
    // The press and the release need a frame each: the cannon first sees a held finger, then the
    // same touch lifted. The touch is changed through activeTouch, so it is the one the cannon
    // already follows.
    cannon.OnTouch(Finger(game, {}, false));
    Frame();
    cannon.activeTouch->active = false;
    cannon.activeTouch->touch.phase = engine::TouchPhase::Ended;
    // Read before the firing frame, since the barrel is swinging and starts back once it has
    // fired; afterwards the direction would no longer be that of the shot.
    const Vector3 up = cannon.toySnapPosition->Up();
    Frame();
    EXPECT_EQ(cannon.State(), ToyState::Empty);
    EXPECT_EQ(loaded->State(), BasketballAnimalState::InAir);
    // Comparing whole vectors checks direction and speed together: 10 units a second along the
    // muzzle.
    EXPECT_LT((loaded->RigidBody()->Velocity() - up * 10.0f).Magnitude(), 0.25f);
    EXPECT_FALSE(cannon.trajectoryObj->ActiveSelf());
    EXPECT_EQ(cannon.lerp->endRot, Vector3(0, 0, -50));
    // The range leaves room for the shake having already run for a frame: one of 0.35 s would then
    // stand at about 0.333 s.
    EXPECT_GT(cannon.cameraShake->shakeDuration, 0.3f);
    EXPECT_LE(cannon.cameraShake->shakeDuration, 0.35f);
    for (int dot : {0, 1}) EXPECT_FALSE(cannon.trajectoryPoints[dot]->GetGameObject().ActiveSelf());
    Seconds(0.6);
    EXPECT_NEAR(PivotAngle(cannon), -50.0f, 0.5f) << "the barrel has swung back";
}

TEST_F(BasketballTest, AFarDragAimsNoMoreThan60DegreesFromUpright) {
    BasketballGameController& game = Play();
    BasketballCannon& cannon = *game.cannon;
    ASSERT_EQ(cannon.controlType, ControllType::UserRotateCannon);
    const Vector3 pivot = cannon.pivotRotTransform->Position();
    // The angle is measured from upright and is negative to the right. An offset of (0.5, 3) gives
    // atan(0.5 / 3) = 9.46 degrees and is followed exactly, while (30, 0.5) would give about 89
    // degrees and is held at 60.
    for (auto [offset, angle] : {std::pair{Vector3(30, 0.5f, 0), -60.0f}, {Vector3(-30, 0.5f, 0), 60.0f},
                                 {Vector3(0.5f, 3, 0), -9.46f}}) {
        cannon.OnTouch(Finger(game, pivot + offset, false));
        // The angle is read after two seconds, so that the barrel has time to turn to its aim.
        Seconds(2);
        EXPECT_NEAR(PivotAngle(cannon), angle, 0.2f) << offset.x;
        // The drag is ended by hand after each offset, so that the next finger starts a new one
        // with the creature still in the cannon.
        cannon.OnTouchEnd(false);
        cannon.dragging = false;
    }
}

TEST_F(BasketballTest, TouchesCountOnlyWithACreatureInTheCannonDuringPlay) {
    BasketballGameController& game = Open();
    BasketballCannon& cannon = *game.cannon;
    Frame();
    cannon.OnTouch(Finger(game, {}, false));
    EXPECT_FALSE(cannon.activeTouch) << "nobody in the cannon yet";
    Seconds(4);
    cannon.state = ToyState::Equipping;  // the next creature still jumps in
    cannon.OnTouch(Finger(game, {}, false));
    EXPECT_FALSE(cannon.dragging);
    // From here one condition at a time is restored. The last touch is made just like the refused
    // ones and is accepted, which shows that the states, not the finger, caused the refusals.
    cannon.state = ToyState::Equipped;
    game.SetState(BasketballGameState::LevelTransition);
    cannon.OnTouch(Finger(game, {}, false));
    EXPECT_FALSE(cannon.dragging);
    game.SetState(BasketballGameState::Gameplay);
    cannon.OnTouch(Finger(game, {}, false));
    EXPECT_TRUE(cannon.dragging);
}

// Puts one creature of the running game into the air without a shot and counts the events it
// raises. The test then moves it and calls Step itself, so it decides in which step the landing is
// noticed.
class PlayerTest : public BasketballTest {
protected:
    // A waiting creature (not the loaded one), put in the air at `y`.
    BasketballPlayer& Flying(float y) {
        Play();
        BasketballPlayer* creature = game->gamePlayAnimals.back();
        creature->state = BasketballAnimalState::InAir;
        creature->GetTransform().SetPosition({1.0f, y, -0.019f});
        // The counters are added beside the handlers already attached, so the game still reacts to
        // each event while the test counts it.
        creature->OnRemoveFromStage += [this](BasketballPlayer*) { ++removed; };
        creature->OnLevelIncrease += [this](BasketballPlayer*) { ++levelUps; };
        creature->OnMoveFromScreen += [this] { ++walkedOff; };
        return *creature;
    }
    // Places the creature slightly below ground height, keeping x and z, so that the next Step
    // finds it down. Nothing is raised until that Step is called.
    void Land(BasketballPlayer& creature) {
        Vector3 at = creature.GetTransform().Position();
        at.y = BasketballPlayer::GROUND_POSITION_Y - 0.02f;
        creature.GetTransform().SetPosition(at);
    }
    // The object must carry a collider, since the result is dereferenced without a check.
    engine::Collider& Trigger(const engine::Ref<engine::Transform>& at) { return *at->GetGameObject().GetComponent<engine::Collider>(); }

    int removed = 0;
    int levelUps = 0;
    int walkedOff = 0;
};

TEST_F(PlayerTest, TouchingTheRewardWithoutTheRingScoresNothingAndTheCreatureLeaves) {
    BasketballPlayer& creature = Flying(3.0f);
    const std::size_t queue = game->gamePlayAnimals.size();
    // The ring's trigger has not been passed, so the reward alone must leave the state at InAir.
    creature.OnTriggerEnter(*game->reward->GetGameObject().GetComponent<engine::Collider>());
    EXPECT_EQ(creature.State(), BasketballAnimalState::InAir);
    creature.Step(0.02f);
    EXPECT_EQ(removed, 0) << "still in the air";
    Land(creature);
    creature.Step(0.02f);
    EXPECT_EQ(removed, 1);
    EXPECT_EQ(creature.State(), BasketballAnimalState::RemoveFromScreen);
    EXPECT_EQ(game->gamePlayAnimals.size(), queue - 1);
    // A hundred steps of 0.02 s make the 2 s wait, during which the creature must stay; the step
    // after them sends it off to the right.
    for (int i = 0; i < 100; ++i) creature.Step(0.02f);  // 2 s on the ground
    EXPECT_EQ(walkedOff, 0);
    creature.Step(0.02f);
    EXPECT_EQ(creature.State(), BasketballAnimalState::MoveOffScreen);
    EXPECT_EQ(walkedOff, 1);
    EXPECT_GT(creature.screenRightPos.x, creature.GetTransform().Position().x);
}

TEST_F(PlayerTest, LosingTheLastCreatureRunsTheLoss) {
    BasketballPlayer& creature = Flying(3.0f);
    // Leaves this creature as the only one in the queue, so that its landing empties it and the
    // game's own handler runs the loss.
    game->gamePlayAnimals = {&creature};
    Land(creature);
    creature.Step(0.02f);
    EXPECT_TRUE(game->gamePlayAnimals.empty());
    EXPECT_EQ(game->state, BasketballGameState::Lose);
    EXPECT_TRUE(Shown(game->watchAdPopup)) << "without rewarded ads the continue is offered for coins";
}

TEST_F(PlayerTest, AScoredCreatureRaisesTheLevelOnceWhenItIsDown) {
    BasketballPlayer& creature = Flying(3.0f);
    int clearShots = 0;
    creature.OnClearShot += [&](Vector3) { ++clearShots; };
    // The order matters: passing the ring marks the clear shot, and only then does touching the
    // reward count as a score. The test above touches the reward alone and gets nothing.
    creature.OnTriggerEnter(Trigger(game->basketLarge));
    EXPECT_TRUE(creature.isClearShot);
    creature.OnTriggerEnter(*game->reward->GetGameObject().GetComponent<engine::Collider>());
    EXPECT_EQ(clearShots, 1);
    EXPECT_EQ(creature.State(), BasketballAnimalState::AddToRow);
    creature.Step(0.02f);
    EXPECT_EQ(levelUps, 0) << "not down yet";
    Land(creature);
    creature.Step(0.02f);
    // A second step on the ground shows that the level is raised once per score and not once per
    // step.
    creature.Step(0.02f);
    EXPECT_EQ(levelUps, 1);
    EXPECT_EQ(removed, 0);
}

TEST_F(BasketballTest, TheBarMarksStepsBetweenTheStartAndTheTrophy) {
    struct Case {
        int trophieLevel;
        int marks;
    };
    // With trophies at levels 1, 3 and 6, the bar marks the levels before the next trophy: none
    // before 1, two before 3 (1 and 2), and five before 6.
    for (const Case c : {Case{0, 0}, Case{1, 2}, Case{2, 5}}) {
        SCOPED_TRACE(c.trophieLevel);
        TearDown();
        SetUp();
        PlayerDataManager::Instance().SetTrophieLevel(c.trophieLevel);
        BasketballGameController& game = Play();
        EXPECT_TRUE(game.progressBar->IsActive());
        EXPECT_EQ(game.progressBar->StepCount(), c.marks);
    }
}

TEST_F(BasketballTest, AStarShowsAtHalfSizeWithItsGlowLoweredAndTheNextCoinAtItsOwnSize) {
    BasketballGameController& game = Play();
    BasketballReward& reward = *game.reward;
    // Both values are taken before the star changes them, so the coin that follows can be compared
    // with the scene's own size and position.
    const Vector3 pictureScale = reward.spriteRenderer->GetTransform().LocalScale();
    const Vector3 glowAt = reward.glowRenderer->GetTransform().LocalPosition();
    reward.InitReward({.coinValue = 3, .rewardType = RewardType::Star});
    EXPECT_EQ(reward.spriteRenderer->GetTransform().LocalScale(), Vector3(0.5f, 0.5f, 0.5f));
    EXPECT_EQ(reward.glowRenderer->GetTransform().LocalScale(), Vector3(0.18f, 0.18f, 0.18f));
    EXPECT_FLOAT_EQ(reward.glowRenderer->GetTransform().LocalPosition().y, -0.15f);
    reward.InitReward({.coinValue = 3, .rewardType = RewardType::Coin});
    EXPECT_EQ(reward.spriteRenderer->GetTransform().LocalScale(), pictureScale);
    EXPECT_EQ(reward.glowRenderer->GetTransform().LocalPosition(), glowAt);
    EXPECT_EQ(reward.CoinValue(), 3);
}

TEST_F(BasketballTest, TheCrowdActsOnlyOnceInitialised) {
    // Everything is put on a single object with one shared skeleton, so one look at track 1 covers
    // both the cheerleader and the referee.
    engine::GameObject* go = engine::GameObject::Create("Cheerleader");
    auto* skeleton = go->AddComponent<engine::SkeletonAnimation>();
    skeleton->SetSkeletonDataAsset("skeletons/creature");
    skeleton->Initialize(false);
    auto* list = go->AddComponent<BasketballCheerleaderAnimationList>();
    list->skeleton = skeleton;
    const SpineAni happy(AnimationReferenceAsset::Named("happy"), 1);
    list->cheerleaderHappyAnimations.push_back({"happy", happy, false, false});
    list->cheerleaderSadAnimations.push_back({"sad", SpineAni(AnimationReferenceAsset::Named("sad"), 1), false, false});
    auto* cheer = go->AddComponent<BasketballCheerleader>();
    cheer->skeleton = skeleton;
    cheer->animList = list;
    auto* refereeList = go->AddComponent<BasketballRefereeAnimationList>();
    refereeList->skeleton = skeleton;
    refereeList->whistleAndYellowCard.animation = happy;
    auto* referee = go->AddComponent<BasketballReferee>();
    referee->skeleton = skeleton;
    referee->animList = refereeList;

    cheer->PlayHappyAnimation();
    cheer->PlaySadAnimation();
    referee->PlayWhistleAnimation();
    referee->PlayHappyAnimation();
    EXPECT_FALSE(skeleton->GetAnimationState()->GetCurrent(1)) << "nothing plays before Init";

    cheer->Init();
    cheer->PlayHappyAnimation();
    ASSERT_TRUE(skeleton->GetAnimationState()->GetCurrent(1));
    // The list holds a single happy animation, so the choice is certain and its name can be
    // checked.
    EXPECT_EQ(skeleton->GetAnimationState()->GetCurrent(1)->GetAnimation()->Name(), "happy");
    EXPECT_EQ(cheer->GetSkin(), "cheerleader1");
    // The skin number is one above the position: position 1 wears cheerleader2.
    cheer->position = 1;
    EXPECT_EQ(cheer->GetSkin(), "cheerleader2");
}

TEST_F(BasketballTest, TheCrowdCheersAClearShotAndSulksAtAMiss) {
    BasketballGameController& game = Play();
    auto* crowd = engine::FindObjectOfType<BasketballCrowd>();
    ASSERT_NE(crowd, nullptr);
    ASSERT_EQ(crowd->cheerleaders.size(), 2u);
    // Gives an empty name when the track is empty, so a missing reaction fails the comparison
    // instead of dereferencing null.
    auto emotion = [](engine::SkeletonComponent* skeleton) {
        auto entry = skeleton->GetAnimationState()->GetCurrent(static_cast<int>(AnimationTrack::Emotion));
        return entry && entry->GetAnimation() ? entry->GetAnimation()->Name() : std::string();
    };
    engine::SkeletonComponent* first = crowd->cheerleaders[0]->skeleton.Get();
    engine::SkeletonComponent* referee = crowd->referee->skeleton.Get();
    // The event is invoked without any flight, so only the crowd's link to the creatures is
    // tested. Either of two animations is accepted where the reaction may vary.
    game.players[1]->OnClearShot.Invoke({});
    EXPECT_TRUE(emotion(first) == "happy" || emotion(first) == "youWon") << emotion(first);
    EXPECT_TRUE(emotion(referee) == "happy" || emotion(referee) == "laugh") << emotion(referee);
    game.players[1]->OnRemoveFromStage.Invoke(game.players[1].Get());
    EXPECT_TRUE(emotion(first) == "sad" || emotion(first) == "whoops") << emotion(first);
    EXPECT_EQ(emotion(referee), "headShake");
}

}  // namespace
}  // namespace basketball_test

namespace basketball_test {
namespace {

// The game's assets in a folder of the test's own, with the court data edited.
class DamagedCourtTest : public BasketballTest {
protected:
    // The root is read before it is redirected, since it is the source of the copy. Tests then
    // edit the copy freely and the real assets stay as they are.
    void SetUp() override {
        BasketballTest::SetUp();
        const auto source = engine::Resources::Root();
        std::filesystem::copy(source, assets_.Path(), std::filesystem::copy_options::recursive);
        engine::Resources::SetRoot(assets_.Path());
    }
    // The root is put back before the rest is torn down, and before assets_ goes away with the
    // fixture, so that later tests do not load from the temporary folder.
    void TearDown() override {
        engine::Resources::SetRoot({});
        BasketballTest::TearDown();
    }
    // Must run before the scene is opened. The reading stream is a temporary that closes at the
    // end of its statement, so the file can then be overwritten. Text that is not valid JSON
    // throws and fails the test.
    void Edit(const std::string& path, const std::function<void(nlohmann::json&)>& change) {
        const auto file = assets_.Path() / path;
        nlohmann::json json = nlohmann::json::parse(std::ifstream(file));
        change(json);
        std::ofstream(file) << json.dump(1);
    }
    testing_support::TempFolder assets_;
};

TEST_F(DamagedCourtTest, AMissingCannonAnimationOrSkinIsNamedAndHomeStillLeaves) {
    Edit("data/minigames/basketball/Basketball.json", [](nlohmann::json& court) {
        court["court"].erase("Cannon");
        court["court"]["animations"]["inAir"] = "flyAround";
    });
    Edit("data/minigames/basketball/BasketballCrowd.json", [](nlohmann::json& crowd) { crowd["referee"]["skin"] = "nobody"; });
    // The game runs its full four seconds with the cannon missing, so code that uses it during
    // start and play must cope with an empty reference.
    BasketballGameController& game = Play();
    EXPECT_TRUE(log_.ContainsFragment(engine::LogType::Error, "the court has no \"Cannon\""));
    EXPECT_TRUE(log_.ContainsFragment(engine::LogType::Error, "no animation \"flyAround\""));
    EXPECT_TRUE(log_.ContainsFragment(engine::LogType::Error, "no skin \"nobody\""));
    EXPECT_FALSE(game.cannon);
    game.homeButton->onClick.Invoke();
    transition_->Cover();
    EXPECT_EQ(transition_->loads, std::vector<Scenes>{Scenes::MainRoom});
}

}  // namespace
}  // namespace basketball_test
