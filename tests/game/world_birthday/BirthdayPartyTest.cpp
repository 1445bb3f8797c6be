#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Prefabs.h"
#include "engine/physics2d/CircleCollider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "game/world/birthday/BalloonRiders.h"
#include "game/world/birthday/BirthdayCake.h"
#include "game/world/birthday/BirthdayController.h"
#include "game/world/birthday/BirthdayTrain.h"
#include "game/world/birthday/PartyBalloons.h"
#include "game/world/activities/ActivityManager.h"
#include "game/world/activities/ActivityUIManager.h"
#include "tests/game/world_creatures/CreatureRoomFixture.h"
#include "tests/support/LogLines.h"

namespace {

using creature_room::CreatureRoomTest;
using engine::GameObject;
using engine::Vector3;

std::vector<engine::Ref<AnimalBehaviour>> Refs(std::initializer_list<int> ids, std::vector<AnimalBehaviour*>& pool) {
    std::vector<engine::Ref<AnimalBehaviour>> refs;
    for (int id : ids) refs.emplace_back(pool[static_cast<std::size_t>(id)]);
    return refs;
}

// CutSurplus spares the last entry and removes the ones just before it: cutting 6 to 4 drops
// indices 3 and 4 and keeps 5. Keeping 1 therefore leaves the last entry, not the first, and
// keeping 0 empties the list.
TEST(BirthdaySurplusTest, TheEntriesJustBeforeTheLastGo) {
    struct Case {
        int count, keep;
        std::vector<int> kept;
    };
    const std::vector<Case> cases = {
        {6, 4, {0, 1, 2, 5}},
        {5, 4, {0, 1, 2, 4}},
        {4, 4, {0, 1, 2, 3}},
        {3, 1, {2}},
        {3, 0, {}},
    };
    for (const Case& c : cases) {
        std::vector<GameObject*> objects;
        std::vector<AnimalBehaviour*> pool;
        for (int i = 0; i < c.count; ++i) {
            objects.push_back(GameObject::Create("Guest"));
            pool.push_back(objects.back()->AddComponent<AnimalBehaviour>());
        }
        std::vector<engine::Ref<AnimalBehaviour>> candidates;
        for (AnimalBehaviour* guest : pool) candidates.emplace_back(guest);
        BirthdayController::CutSurplus(candidates, c.keep);
        std::vector<int> kept;
        // Turns each surviving reference back into its index in the pool, so that the result can
        // be compared with the expected list.
        for (const auto& ref : candidates) kept.push_back(static_cast<int>(std::find(pool.begin(), pool.end(), ref.Get()) - pool.begin()));
        EXPECT_EQ(kept, c.kept) << c.count << " keep " << c.keep;
        // This is a plain TEST without a fixture, so its objects are destroyed by hand before the
        // next case.
        for (GameObject* object : objects) GameObject::DestroyImmediate(object);
    }
}

class BirthdayPartyTest : public CreatureRoomTest {
protected:
    void SetUp() override {
        CreatureRoomTest::SetUp();
        // The lambda reads slices when a cake is built, not when it is registered, so a test can
        // still change the number after SetUp.
        engine::Prefabs::Register("TestCake", [this](GameObject& root) {
            for (int i = 0; i < slices; ++i) GameObject::Create("Slice", &root.GetTransform());
            GameObject* holder = GameObject::Create("CandleHolder", &root.GetTransform());
            GameObject::Create("Candle", &holder->GetTransform());
        });
        for (const char* part : {"TestLocomotive", "TestCar"}) {
            engine::Prefabs::Register(part, [](GameObject& root) { root.AddComponent<BirthdayTrainPart>(); });
        }
        engine::Prefabs::Register("TestTrainBalloons", [](GameObject& root) { root.AddComponent<engine::SpriteRenderer>(); });

        GameObject* canvas = engine::ui::CreateUiObject("Canvas");
        canvas->AddComponent<engine::ui::Canvas>();
        activities = canvas->AddComponent<ActivityManager>();
        activities->uiManager = canvas->AddComponent<ActivityUIManager>();
        GameObject* exit = engine::ui::CreateUiObject("ActivityExitButton", &canvas->GetTransform());
        activities->uiManager->exitButton = exit->AddComponent<engine::ui::Button>();
        // Starts hidden, so that finding it active later proves that the party showed it.
        exit->SetActive(false);

        GameObject* root = GameObject::Create("Party");
        party = root->AddComponent<BirthdayController>();
        party->minParticipants = 4;
        party->teleportThreshold = 7.0f;
        party->movementSpeed = 2.0f;
        // An animal at x = 3 should be sent to the centre at 4, one unit away, and not to the one
        // at 30.
        party->predefinedCenterPositions = {{4.0f, 0.0f, 0.0f}, {30.0f, 0.0f, 0.0f}};
        party->formationData.mainBabyPos = {0.0f, 0.0f, -1.0f};
        party->formationData.cakePos = {0.0f, 0.0f, -2.0f};
        // Offsets from the chosen centre, alternating left and right. With the centre at x = 4,
        // the spots lie at x = 2, 6, 0.5 and 7.5.
        party->formationData.participantPositions = {{-2, 0, -1}, {2, 0, -1}, {-3.5f, 0, -1}, {3.5f, 0, -1}};
        train = GameObject::Create("Train", &root->GetTransform())->AddComponent<BirthdayTrainController>();
        train->leadTrainTemplate = "TestLocomotive";
        train->cartTemplates = {"TestCar"};
        train->trainBalloonTemplate = "TestTrainBalloons";
        party->trainController = train;
        cake = GameObject::Create("Cake", &root->GetTransform())->AddComponent<BirthdayCake>();
        cake->cakeTemplate = "TestCake";
        cake->cakeMoveTime = 0.5f;
        cake->sliceFlyTime = 0.3f;
        party->cakeController = cake;
        auto* riders = GameObject::Create("Riders", &root->GetTransform())->AddComponent<BalloonRiderManager>();
        // Switches balloon riders off by default; the rider test raises both limits itself.
        riders->minAmount = riders->maxAmount = 0;
        party->riderManager = riders;
        // Comes last, once the train, cake and riders are all assigned.
        party->Initialize();
    }

    int slices = 8;
    ActivityManager* activities = nullptr;
    BirthdayController* party = nullptr;
    BirthdayTrainController* train = nullptr;
    BirthdayCake* cake = nullptr;
};

// Follows one party from start to exit with a single neighbour, checking who walks, who rides,
// when the exit button appears and what is cleaned up.
TEST_F(BirthdayPartyTest, OneNeighbourWalksStandInsRideTheTrainAndTheCakePhasesRunInOrder) {
    testing_support::LogLines log;
    AnimalBehaviour* main = AddAdult(BabyTypes::strawberry, {3.0f, 0.0f, -1.0f});
    AnimalBehaviour* neighbour = AddAdult(BabyTypes::fox, {6.0f, 0.0f, -1.0f});
    ASSERT_TRUE(main && neighbour);
    main->SetState(AnimalState::Waiting);
    neighbour->SetState(AnimalState::Waiting);
    party->StartCelebration(*main);
    ASSERT_TRUE(party->IsInProgress());
    EXPECT_EQ(main->State(), AnimalState::Birthday);
    EXPECT_FALSE(log.Has("birthday move complete"));
    Frames(6);  // one unit at 2 a second
    EXPECT_TRUE(log.Has("birthday move complete"));
    EXPECT_NEAR(main->GetTransform().Position().x, 4.0f, 1e-3f);

    ASSERT_EQ(party->WalkingParticipants().size(), 1u);
    EXPECT_EQ(party->WalkingParticipants()[0].Get(), neighbour);
    ASSERT_EQ(party->TrainParticipants().size(), 3u);
    for (const auto& rider : party->TrainParticipants()) {
        EXPECT_TRUE(rider->IsFake);
        EXPECT_NE(rider->AnimalType(), BabyTypes::strawberry);
        EXPECT_NE(rider->AnimalType(), BabyTypes::fox);
    }
    // Three riders give three parts with the locomotive counted, since it carries a guest too.
    EXPECT_EQ(train->PartList().size(), 3u);
    EXPECT_FALSE(activities->uiManager->exitButton->GetGameObject().ActiveSelf());

    Frames(400);
    EXPECT_EQ(train->ArrivalCount(), 1);
    EXPECT_TRUE(activities->uiManager->exitButton->GetGameObject().ActiveSelf());
    // The walker holds spot 0, so the first rider gets spot 1, whose offset of 2 from the centre
    // at 4 gives x = 6.
    EXPECT_NEAR(party->TrainParticipants()[0]->GetTransform().Position().x, 4.0f + 2.0f, 0.01f);
    const std::vector<std::string> order = {"songs complete", "candles blow start", "candles blow end",
                                            "giving cake slice strawberry", "eat complete"};
    // Looks for the phases as a subsequence: the index moves on only when a line contains the next
    // expected phrase, so other lines may lie between, but a phase out of order leaves it short of
    // the end.
    std::size_t at = 0;
    for (const std::string& line : log.infos) {
        if (at < order.size() && line.find(order[at]) != std::string::npos) ++at;
    }
    EXPECT_EQ(at, order.size());
    // One slice for the birthday animal and one for each of the four guests. The rfind call with
    // position 0 tests for a prefix.
    EXPECT_EQ(std::count_if(log.infos.begin(), log.infos.end(), [](const std::string& l) { return l.rfind("giving cake slice ", 0) == 0; }), 5);

    // Leaves the party the way a player does, through the button, which must end it and put both
    // real animals back to Waiting.
    activities->uiManager->exitButton->onClick.Invoke();
    EXPECT_FALSE(party->IsInProgress());
    EXPECT_EQ(main->State(), AnimalState::Waiting);
    EXPECT_EQ(neighbour->State(), AnimalState::Waiting);
    Frame();
    EXPECT_EQ(animals->SpawnedAnimalCount(), 2);
    EXPECT_EQ(cake->SpawnedCake(), nullptr);
}

// With enough walkers nobody needs a ride, yet the train still comes, decorated, and its arrival
// still counts.
TEST_F(BirthdayPartyTest, EnoughNeighboursMeanAnEmptyTrainWithBalloonsOnItsLocomotive) {
    AnimalBehaviour* main = AddAdult(BabyTypes::strawberry, {4.0f, 0.0f, -1.0f});
    std::vector<AnimalBehaviour*> guests;
    for (BabyTypes kind : {BabyTypes::fox, BabyTypes::panda, BabyTypes::moon, BabyTypes::dj, BabyTypes::mouse}) {
        // The size is read before the new guest is added, so the guests stand at x = 4, 5, 6, 7
        // and 8.
        guests.push_back(AddAdult(kind, {4.0f + static_cast<float>(guests.size()), 0.0f, -1.0f}));
        guests.back()->SetState(AnimalState::Waiting);
    }
    guests[2]->SetState(AnimalState::Sleeping);
    main->SetState(AnimalState::Waiting);
    party->StartCelebration(*main);
    Frames(1);
    // Four of the five could walk; the sleeper stays, the farthest ones are cut.
    EXPECT_EQ(party->WalkingParticipants().size(), 4u);
    EXPECT_TRUE(party->TrainParticipants().empty());
    // With no riders to set the length, the train may have from 3 to 6 parts.
    const int cars = static_cast<int>(train->PartList().size());
    EXPECT_GE(cars, 3);
    EXPECT_LE(cars, 6);
    // The locomotive is the last entry of the part list, not the first; index 0 is the lead only
    // when it is the sole part.
    BirthdayTrainPart* locomotive = train->PartList().back().Get();
    ASSERT_TRUE(locomotive && locomotive->IsLead());
    // The test locomotive has no sprite of its own, so a renderer found here must come from the
    // balloon prefab.
    EXPECT_NE(locomotive->GetGameObject().GetComponentInChildren<engine::SpriteRenderer>(), nullptr);
    Frames(400);
    EXPECT_EQ(train->ArrivalCount(), 1);
    EXPECT_NE(cake->SpawnedCake(), nullptr);
}

// One slice for two eaters: the birthday animal is served first, the guest gets nothing, and the
// eating phase must still finish instead of waiting for a slice that does not exist.
TEST_F(BirthdayPartyTest, AShortCakeHandsOutWhatItHasAndTheDanceStillStarts) {
    slices = 1;
    testing_support::LogLines log;
    AnimalBehaviour* main = AddAdult(BabyTypes::strawberry, {4.0f, 0.0f, -1.0f});
    AnimalBehaviour* guest = AddAdult(BabyTypes::fox, {5.0f, 0.0f, -1.0f});
    main->SetState(AnimalState::Waiting);
    guest->SetState(AnimalState::Waiting);
    cake->SpawnCake(*party, {4.0f, 0.0f, -2.0f}, *main, {engine::Ref<AnimalBehaviour>(guest)}, [] {});
    Frames(60);
    EXPECT_EQ(cake->SlicesHandedOut(), 1);
    EXPECT_TRUE(log.Has("giving cake slice strawberry"));
    EXPECT_FALSE(log.Has("giving cake slice fox"));
    EXPECT_TRUE(log.Has("eat complete"));
    cake->End();
}

TEST_F(BirthdayPartyTest, WithoutGuestsTheSongEndsOnTheNextFrame) {
    testing_support::LogLines log;
    AnimalBehaviour* main = AddAdult(BabyTypes::strawberry, {4.0f, 0.0f, -1.0f});
    // Short enough for the glide to finish within a single frame, which makes the frame counts
    // below exact.
    cake->cakeMoveTime = 0.05f;
    cake->SpawnCake(*party, {4.0f, 0.0f, -2.0f}, *main, {}, [] {});
    Frame();  // the glide ends and the singing begins
    EXPECT_FALSE(log.Has("songs complete"));
    Frame();
    EXPECT_TRUE(log.Has("songs complete"));
    cake->End();
}

// Checks both sides of the dance choice: a draw that favours balloons every time, and a threshold
// that rules them out.
TEST_F(BirthdayPartyTest, DancesNeverPlayTwoBalloonSequencesInARowAndNoneAtThresholdOne) {
    AnimalBehaviour* main = AddAdult(BabyTypes::strawberry, {4.0f, 0.0f, -1.0f});
    cake->cakeMoveTime = 0.05f;
    cake->balloonSequenceThreshold = 0.5f;
    cake->drawValue = [] { return 0.9f; };  // a balloon sequence whenever allowed
    cake->SpawnCake(*party, {4.0f, 0.0f, -2.0f}, *main, {}, [] {});
    Frames(100);
    EXPECT_GT(cake->BalloonSequencesPlayed(), 0);
    // Without two balloon sequences in a row, at least one party animation lies between each pair,
    // so 3 sequences need 2 or more animations. This bound and the next express the same rule.
    EXPECT_GE(cake->PartyAnimationsPlayed(), cake->BalloonSequencesPlayed() - 1);
    EXPECT_LE(cake->BalloonSequencesPlayed(), cake->PartyAnimationsPlayed() + 1);
    cake->End();

    // A separate cake keeps its own drawValue, so the fixed 0.9 set above does not apply to it.
    BirthdayCake* plain = GameObject::Create("Plain")->AddComponent<BirthdayCake>();
    plain->cakeTemplate = "TestCake";
    plain->cakeMoveTime = 0.05f;
    plain->balloonSequenceThreshold = 1.0f;
    plain->SpawnCake(*party, {4.0f, 0.0f, -2.0f}, *main, {}, [] {});
    Frames(100);
    EXPECT_EQ(plain->BalloonSequencesPlayed(), 0);
    EXPECT_GT(plain->PartyAnimationsPlayed(), 0);
    plain->End();
}

TEST_F(BirthdayPartyTest, OneGuestRidesTheLocomotiveAlone) {
    AnimalBehaviour* guest = AddAdult(BabyTypes::fox, {20.0f, 0.0f, -1.0f});
    guest->SetState(AnimalState::Birthday);  // it does nothing by itself
    Formation formation = party->formationData;
    // Works on a copy, so the party's own formation keeps its reference point. Spot 0 now lies at
    // 4 - 2 = 2, where the guest is expected at the end.
    formation.SetReferencePoint({4.0f, 0.0f, 0.0f});
    int arrived = 0;
    // The third argument is the index of the first spot to fill, and the callback counts arrivals
    // so that a repeated call would show up as 2.
    train->SpawnTrain({guest}, formation, 0, [&] { ++arrived; });
    ASSERT_EQ(train->PartList().size(), 1u);
    EXPECT_TRUE(train->PartList()[0]->IsLead());
    EXPECT_EQ(train->PartList()[0]->NextTrainPart(), nullptr);
    Frames(200);
    EXPECT_EQ(arrived, 1);
    EXPECT_NEAR(guest->GetTransform().Position().x, 2.0f, 0.01f);
    EXPECT_FALSE(train->EngineLoopPlaying());
}

// The first tap pops the balloon and disables its collider. The second call goes straight to
// OnTouch, past the collider, so the balloon itself has to ignore it. Once the pop has run, the
// object is inactive.
TEST_F(BirthdayPartyTest, APoppedBalloonIgnoresASecondTap) {
    GameObject* anchor = GameObject::Create("Anchor");
    GameObject* go = GameObject::Create("Balloon", &anchor->GetTransform());
    auto* balloon = go->AddComponent<BirthdayBalloon>();
    balloon->balloonRenderer = go->AddComponent<engine::SpriteRenderer>();
    balloon->circleCollider = go->AddComponent<engine::CircleCollider2D>();
    Frame();
    balloon->OnTouch(nullptr);
    EXPECT_TRUE(balloon->IsPopped());
    EXPECT_FALSE(balloon->circleCollider->Enabled());
    balloon->OnTouch(nullptr);
    EXPECT_TRUE(balloon->IsPopped());
    Frames(40);
    EXPECT_FALSE(go->ActiveSelf());
}

}  // namespace

namespace {

// Ending early must not leave a rider on the moving train or remove it along with the train. After
// only two frames End places the guest straight on its spot, 40 + 3.5 = 43.5.
TEST_F(BirthdayPartyTest, EndingWhileGuestsRideLetsThemOffAndTheyStay) {
    AnimalBehaviour* guest = AddAdult(BabyTypes::fox, {20.0f, 0.0f, -1.0f});
    guest->SetState(AnimalState::Birthday);
    Formation formation = party->formationData;
    formation.SetReferencePoint({40.0f, 0.0f, 0.0f});
    train->SpawnTrain({guest}, formation, 3, [] {});  // the last spot, 5.5 ahead: still riding
    Frames(2);
    train->End();
    EXPECT_NEAR(guest->GetTransform().Position().x, 43.5f, 1e-4f);
    Frames(400);  // the locomotive leaves and is destroyed
    // Either outcome counts as gone: the list was emptied, or its reference no longer points to a
    // living object.
    EXPECT_TRUE(train->PartList().empty() || !train->PartList()[0]);
    EXPECT_NE(animals->FindAnimalByType(BabyTypes::fox), nullptr);
}

TEST_F(BirthdayPartyTest, WhenEveryoneIsAtThePartyRidersAreKindsAbsentFromTheRoom) {
    engine::Prefabs::Register("TestRider", [](GameObject& root) { root.AddComponent<BalloonRider>(); });
    AnimalBehaviour* main = AddAdult(BabyTypes::strawberry, {4.0f, 0.0f, -1.0f});
    AnimalBehaviour* guest = AddAdult(BabyTypes::fox, {5.0f, 0.0f, -1.0f});
    auto* riders = party->riderManager.Get();
    riders->riderTemplate = {"TestRider"};
    riders->forcedRiderTemplate = "TestRider";
    // Equal limits take the chance out of the number of riders.
    riders->minAmount = 4;
    riders->maxAmount = 4;
    riders->spawnDelay = 2.0f;
    // Runs after both adults are in the room and before the riders spawn, because riders take
    // their kinds from those the room lacks.
    animals->InitializeUnusedTypes();
    riders->SpawnRiders(party->formationData, {engine::Ref<AnimalBehaviour>(guest)}, *main);
    ASSERT_EQ(riders->Riders().size(), 4u);
    std::vector<BabyTypes> kinds;
    for (std::size_t k = 0; k < riders->Riders().size(); ++k) {
        BalloonRider* rider = riders->Riders()[k].Get();
        EXPECT_NE(rider->Kind(), BabyTypes::strawberry);
        EXPECT_NE(rider->Kind(), BabyTypes::fox);
        // Each kind may appear once, so the current one must not be among those collected so far.
        EXPECT_EQ(std::count(kinds.begin(), kinds.end(), rider->Kind()), 0);
        kinds.push_back(rider->Kind());
        // Every rider sits one unit further along z than the one before: rider 0 at -4, rider 2 at
        // -6.
        EXPECT_FLOAT_EQ(rider->GetTransform().Position().z, -4.0f - static_cast<float>(k));
    }
    riders->End();
    EXPECT_TRUE(riders->Riders().empty());
}

}  // namespace

namespace {

// A refusal must change nothing: no party is in progress and the animal keeps its state. Each
// obstacle is removed before the next is tried, so the accepted start shows that these were the
// only ones.
TEST_F(BirthdayPartyTest, APartyWithoutAPlaceOrWithTooFewSpotsIsRefused) {
    AnimalBehaviour* main = AddAdult(BabyTypes::strawberry, {4.0f, 0.0f, -1.0f});
    main->SetState(AnimalState::Waiting);
    party->formationData.participantPositions.pop_back();  // 3 spots for 4 guests
    EXPECT_FALSE(party->StartCelebration(*main));
    EXPECT_FALSE(party->IsInProgress());
    EXPECT_EQ(main->State(), AnimalState::Waiting);
    party->formationData.participantPositions.push_back({3.5f, 0.0f, -1.0f});
    party->predefinedCenterPositions.clear();
    EXPECT_FALSE(party->StartCelebration(*main));
    EXPECT_FALSE(party->IsInProgress());
    party->predefinedCenterPositions = {{4.0f, 0.0f, 0.0f}};
    EXPECT_TRUE(party->StartCelebration(*main));
    EXPECT_FALSE(party->StartCelebration(*main));  // one at a time
    // Ends the accepted party, so it does not run on past the test.
    party->EndCelebrationEvent();
}

}  // namespace
