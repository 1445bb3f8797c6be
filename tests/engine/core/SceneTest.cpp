/*
 * Loads, unloads and searches small scenes built in code, and checks when each change becomes
 * visible. The fixture registers builders that create one root object named after the scene, so
 * finding "RoomRoot" tells whether Room has been made. It also records load and unload events in
 * order. Loads asked for between frames act at once, while those asked for inside a frame or
 * during the making of a scene are put off, so the place of each Frame call matters.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "tests/support/EngineFixture.h"

using namespace engine;

namespace {

class SceneTest : public testing_support::EngineTest {
protected:
    std::vector<std::string> events;

    void SetUp() override {
        EngineTest::SetUp();
        for (const char* name : {"Intro", "Room", "Loading"}) {
            // The name is captured by value, since the builder runs long after the loop variable
            // has gone. The pointer stays valid because it refers to a string literal.
            SceneManager::RegisterScene(name, [name](Scene&) { GameObject::Create(std::string(name) + "Root"); });
        }
        SceneManager::SceneLoaded() += [this](Scene& s, LoadSceneMode) { events.push_back("loaded " + s.Name()); };
        SceneManager::SceneUnloaded() += [this](Scene& s) { events.push_back("unloaded " + s.Name()); };
    }
};

TEST_F(SceneTest, SingleLoadReplacesScenesButKeepsKeptObjects) {
    SceneManager::LoadScene("Intro");
    auto* keeper = GameObject::Create("Keeper");
    Object::DontDestroyOnLoad(keeper);
    Frame();
    SceneManager::LoadScene("Room");  // between frames: at once
    EXPECT_EQ(SceneManager::GetActiveScene()->Name(), "Room");
    EXPECT_EQ(GameObject::Find("IntroRoot"), nullptr);
    EXPECT_NE(GameObject::Find("RoomRoot"), nullptr);
    EXPECT_NE(GameObject::Find("Keeper"), nullptr);
    // The old scene is unloaded before the new one reports that it is loaded. Keeper was created
    // while Intro was active and would have gone with it without DontDestroyOnLoad.
    EXPECT_EQ(events, (std::vector<std::string>{"loaded Intro", "unloaded Intro", "loaded Room"}));
}

TEST_F(SceneTest, LoadInsideAFrameWaitsForItsEnd) {
    struct Loader : Behaviour {
        bool done = false;
        void Update() override {
            // Update runs in each frame, so without this guard a longer run would add another Room
            // each time.
            if (done) return;
            done = true;
            SceneManager::LoadScene("Room", LoadSceneMode::Additive);
            seenDuringFrame = GameObject::Find("RoomRoot") != nullptr;
        }
        // Starts as true so that the test fails if Update never runs; only the search made right
        // after the load request can clear it.
        bool seenDuringFrame = true;
    };
    SceneManager::LoadScene("Intro");
    auto* loader = GameObject::Create("L")->AddComponent<Loader>();
    Frame();
    EXPECT_FALSE(loader->seenDuringFrame);
    EXPECT_NE(GameObject::Find("RoomRoot"), nullptr);
    EXPECT_EQ(SceneManager::SceneCount(), 2);
    // The count of 2 shows that the additive load left Intro in place.
    EXPECT_EQ(SceneManager::GetActiveScene()->Name(), "Intro");  // additive keeps the active scene
}

// A scene whose Awake loads another (a launch link does) outside a frame: the scene being
// made finishes first, its later objects wake on live objects, and the load takes effect
// at the next frame.
TEST_F(SceneTest, ALoadAskedForWhileASceneIsMadeWaitsForTheNextFrame) {
    struct Opener : Behaviour {
        // The default mode replaces the open scenes. Acting on it here would destroy Launch while
        // its builder is still adding objects.
        void Awake() override { SceneManager::LoadScene("Room"); }
    };
    struct Late : Behaviour {
        // Touches both its own transform and its parent's, so it needs the two objects to be alive
        // when it wakes.
        void Awake() override { GetTransform().SetParent(nullptr); }
    };
    SceneManager::RegisterScene("Launch", [](Scene&) {
        GameObject::Create("Opener")->AddComponent<Opener>();
        GameObject* parent = GameObject::Create("Parent");
        GameObject* late = GameObject::Create("Late");
        late->GetTransform().SetParent(&parent->GetTransform());
        late->AddComponent<Late>();
    });
    SceneManager::LoadScene("Launch");
    // LoadScene has returned with Launch complete and active, although Opener has already asked
    // for Room. One frame later Room has replaced it and Late is gone.
    EXPECT_EQ(SceneManager::GetActiveScene()->Name(), "Launch");
    EXPECT_NE(GameObject::Find("Late"), nullptr);
    Frame();
    EXPECT_EQ(SceneManager::GetActiveScene()->Name(), "Room");
    EXPECT_EQ(GameObject::Find("Late"), nullptr);
    EXPECT_EQ(events, (std::vector<std::string>{"loaded Launch", "unloaded Launch", "loaded Room"}));
}

TEST_F(SceneTest, AsyncLoadWithHeldActivation) {
    SceneManager::LoadScene("Intro");
    auto op = SceneManager::LoadSceneAsync("Room", LoadSceneMode::Additive);
    ASSERT_TRUE(op);
    // Holding activation has to be set before any frame runs, or the load could finish first.
    op->SetAllowSceneActivation(false);
    bool completed = false;
    op->Completed() += [&](AsyncOperation&) { completed = true; };
    Frames(3);
    // A held load stops at 0.9 however many frames pass. The scene's objects are not created until
    // activation is allowed, and the next frame then completes the operation and raises Completed.
    EXPECT_FLOAT_EQ(op->Progress(), 0.9f);
    EXPECT_FALSE(op->IsDone());
    EXPECT_EQ(GameObject::Find("RoomRoot"), nullptr);
    op->SetAllowSceneActivation(true);
    Frame();
    EXPECT_TRUE(op->IsDone());
    EXPECT_TRUE(completed);
    EXPECT_NE(GameObject::Find("RoomRoot"), nullptr);

    auto unload = SceneManager::UnloadSceneAsync("Intro");
    ASSERT_TRUE(unload);
    Frame();
    EXPECT_TRUE(unload->IsDone());
    // Intro was the active scene, since the additive load did not change that. Unloading it hands
    // the role to the scene that is left.
    EXPECT_EQ(SceneManager::GetActiveScene()->Name(), "Room");
    EXPECT_EQ(GameObject::Find("IntroRoot"), nullptr);
}

TEST_F(SceneTest, UnknownSceneLoadsNothing) {
    // The asynchronous form reports an unknown name with a null operation, so callers have to
    // check the result before using it. The plain form returns nothing and leaves the scene count
    // at 0.
    EXPECT_EQ(SceneManager::LoadSceneAsync("Nowhere"), nullptr);
    SceneManager::LoadScene("Nowhere");
    EXPECT_EQ(SceneManager::SceneCount(), 0);
}

TEST_F(SceneTest, FindByPathTagAndType) {
    struct Marker : Behaviour {};
    auto* room = GameObject::Create("Room");
    auto* bed = GameObject::Create("Bed", &room->GetTransform());
    auto* pillow = GameObject::Create("Pillow", &bed->GetTransform());
    pillow->SetTag("Soft");
    pillow->AddComponent<Marker>();
    EXPECT_EQ(GameObject::Find("Room/Bed/Pillow"), pillow);
    // A bare name is found at any depth, not just among the roots.
    EXPECT_EQ(GameObject::Find("Pillow"), pillow);
    EXPECT_EQ(GameObject::FindWithTag("Soft"), pillow);
    EXPECT_EQ(room->GetComponentInChildren<Marker>(), pillow->GetComponent<Marker>());
    // The search towards the parents begins at the object itself, so it returns the pillow's own
    // transform rather than the bed's.
    EXPECT_EQ(pillow->GetComponentInParent<Transform>(), &pillow->GetTransform());
    // The pillow stays active itself but is now inactive in the hierarchy. Global searches skip it
    // unless inactive objects are asked for, while the path lookup from a transform below still
    // reaches it.
    bed->SetActive(false);
    EXPECT_EQ(GameObject::Find("Pillow"), nullptr);
    EXPECT_EQ(FindObjectOfType<Marker>(), nullptr);
    EXPECT_NE(FindObjectOfType<Marker>(true), nullptr);
    EXPECT_EQ(room->GetTransform().Find("Bed/Pillow"), &pillow->GetTransform());
}

}  // namespace

namespace {

TEST_F(SceneTest, ReleasingUnusedAssetsCompletesAtTheEndOfTheFrame) {
    int releases = 0;
    SceneManager::ReleasingUnusedAssets() += [&] { ++releases; };
    auto op = SceneManager::UnloadUnusedAssets();
    // The request alone does not complete the operation; a frame has to run, and the release event
    // is raised once for it.
    EXPECT_FALSE(op->IsDone());
    Frame();
    EXPECT_TRUE(op->IsDone());
    EXPECT_EQ(releases, 1);
}

}  // namespace
