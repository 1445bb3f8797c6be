/*
 * These tests pin down how three singleton bases treat a second instance, a lookup with nothing to
 * find, and a destruction. Each base gets a small subclass whose ValidAwake counts its runs, so a
 * test can tell the accepted instance from a rejected one. Objects are made directly, or by a
 * scene builder when the point is what happens before components wake. The last part checks the
 * short type name by itself.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "game/framework/singletons/MonoSingleton.h"
#include "game/framework/singletons/PrivateSingleton.h"
#include "game/framework/singletons/Singleton.h"
#include "tests/support/EngineFixture.h"

using engine::GameObject;
using engine::Ref;

namespace {

class Counter : public Singleton<Counter> {
public:
    static inline int validAwakes = 0;

protected:
    void ValidAwake() override { ++validAwakes; }
};

class Listener : public PrivateSingleton<Listener> {
public:
    static inline int validAwakes = 0;
    // Reads the record through Instance() from inside the class and hands it out under a public
    // name for the tests to compare.
    static Listener* Recorded() { return Instance(); }

protected:
    void ValidAwake() override { ++validAwakes; }
};

namespace ads {
// Lives in a named namespace so that the object made for it shows whether the qualifier is
// dropped: the tests expect "Viewer", not "ads::Viewer".
class Viewer : public MonoSingleton<Viewer> {
public:
    static inline int validAwakes = 0;

protected:
    void ValidAwake() override { ++validAwakes; }
};
}  // namespace ads

class SingletonsTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The counters and CanCreateInstance are static and outlive a test. One test below ends
        // with creation switched off, so without this reset the result would depend on the order
        // of the tests.
        Counter::validAwakes = 0;
        Listener::validAwakes = 0;
        ads::Viewer::validAwakes = 0;
        ads::Viewer::CanCreateInstance = true;
    }

    static int ObjectsNamed(const std::string& name) {
        int count = 0;
        GameObject::ForEachObject([&](GameObject& go) { count += go.Name() == name ? 1 : 0; }, true);
        return count;
    }
};

TEST_F(SingletonsTest, SecondSingletonInOneSceneIsGoneBeforeItsValidAwake) {
    // A Ref turns false once its object is destroyed, so the removed object can be checked without
    // touching a dangling pointer.
    Ref<GameObject> first, second;
    engine::SceneManager::RegisterScene("TwoCounters", [&](engine::Scene&) {
        first = GameObject::Create("First");
        first->AddComponent<Counter>();
        second = GameObject::Create("Second");
        second->AddComponent<Counter>();
    });
    engine::SceneManager::LoadScene("TwoCounters");

    ASSERT_TRUE(first);
    EXPECT_FALSE(second);  // removed while the scene woke, no frame ran
    EXPECT_EQ(Counter::Instance(), first->GetComponent<Counter>());
    EXPECT_EQ(Counter::validAwakes, 1);
}

TEST_F(SingletonsTest, SingletonInstanceIsEmptyWithoutOneAndAfterItsDestruction) {
    EXPECT_EQ(Counter::Instance(), nullptr);
    auto* object = GameObject::Create("Counter");
    object->AddComponent<Counter>();
    ASSERT_NE(Counter::Instance(), nullptr);

    engine::Object::Destroy(object);
    // Destroy takes effect with the frame, so the lookup is checked only after one has run.
    Frame();
    EXPECT_EQ(Counter::Instance(), nullptr);
    EXPECT_EQ(ObjectsNamed("Counter"), 0);  // Instance() never creates one

    // A new one can take the place of the destroyed one.
    GameObject::Create("Again")->AddComponent<Counter>();
    EXPECT_NE(Counter::Instance(), nullptr);
    // One run for the destroyed counter and one for its replacement.
    EXPECT_EQ(Counter::validAwakes, 2);
}

TEST_F(SingletonsTest, PrivateSingletonDuplicateLivesUntilTheEndOfTheFrame) {
    GameObject::Create("First")->AddComponent<Listener>();
    Listener* recorded = Listener::Recorded();
    Ref<GameObject> duplicate = GameObject::Create("Second");
    duplicate->AddComponent<Listener>();

    EXPECT_TRUE(duplicate);
    EXPECT_EQ(Listener::Recorded(), recorded);
    // The duplicate is still alive here, yet it was already turned down: only the first listener
    // ran ValidAwake.
    EXPECT_EQ(Listener::validAwakes, 1);
    Frame();
    EXPECT_FALSE(duplicate);
    EXPECT_EQ(Listener::Recorded(), recorded);
}

TEST_F(SingletonsTest, DestroyingADuplicateLeavesTheRecordAlone) {
    GameObject::Create("First")->AddComponent<Listener>();
    Listener* recorded = Listener::Recorded();
    GameObject::Create("Second")->AddComponent<Listener>();
    Frame();  // the duplicate's destruction step runs here
    EXPECT_EQ(Listener::Recorded(), recorded);
}

TEST_F(SingletonsTest, MonoSingletonCreatesExactlyOneObjectNamedAfterTheType) {
    ads::Viewer* viewer = ads::Viewer::Instance();
    ASSERT_NE(viewer, nullptr);
    EXPECT_EQ(viewer->GetGameObject().Name(), "Viewer");
    EXPECT_EQ(ads::Viewer::Instance(), viewer);
    // Instance() has been called twice by now, so a count of one shows that the second call reused
    // the object.
    EXPECT_EQ(ObjectsNamed("Viewer"), 1);
    EXPECT_EQ(ads::Viewer::validAwakes, 1);
}

TEST_F(SingletonsTest, MonoSingletonFindsOneInTheSceneInsteadOfCreating) {
    auto* placed = GameObject::Create("Placed")->AddComponent<ads::Viewer>();
    EXPECT_EQ(ads::Viewer::Instance(), placed);
    EXPECT_EQ(ObjectsNamed("Viewer"), 0);
}

TEST_F(SingletonsTest, MonoSingletonLookupBeforeTheComponentWokeIsNoDuplicate) {
    // A scene builder looks the service up while its own component is still asleep.
    ads::Viewer* seen = nullptr;
    Ref<GameObject> placed;
    engine::SceneManager::RegisterScene("EarlyLookup", [&](engine::Scene&) {
        placed = GameObject::Create("Placed");
        placed->AddComponent<ads::Viewer>();
        // The builder is still running, so this lookup has to find a component that has not woken.
        // Waking it later must not make it count as a second instance of itself.
        seen = ads::Viewer::Instance();
    });
    engine::SceneManager::LoadScene("EarlyLookup");
    ASSERT_TRUE(placed);
    EXPECT_EQ(seen, placed->GetComponent<ads::Viewer>());
    EXPECT_EQ(ads::Viewer::Instance(), seen);
    EXPECT_EQ(ads::Viewer::validAwakes, 1);
}

TEST_F(SingletonsTest, MonoSingletonStopsCreatingAfterADestructionUntilAllowedAgain) {
    // The inner Instance() call creates the viewer that is destroyed here. DestroyImmediate needs
    // no frame, so the flag can be read on the next line.
    engine::Object::DestroyImmediate(&ads::Viewer::Instance()->GetGameObject());
    EXPECT_FALSE(ads::Viewer::CanCreateInstance);
    EXPECT_EQ(ads::Viewer::Instance(), nullptr);
    EXPECT_EQ(ObjectsNamed("Viewer"), 0);

    // One that already exists is still found.
    auto* placed = GameObject::Create("Placed")->AddComponent<ads::Viewer>();
    EXPECT_EQ(ads::Viewer::Instance(), placed);
    engine::Object::DestroyImmediate(&placed->GetGameObject());

    // Finding the placed viewer did not lift the ban; creation comes back only when the flag is
    // set by hand.
    ads::Viewer::CanCreateInstance = true;
    EXPECT_NE(ads::Viewer::Instance(), nullptr);
}

TEST_F(SingletonsTest, MonoSingletonDuplicateIsGoneAtOnceAndSwitchesCreationOff) {
    ads::Viewer* viewer = ads::Viewer::Instance();
    Ref<GameObject> duplicate = GameObject::Create("Duplicate");
    duplicate->AddComponent<ads::Viewer>();
    EXPECT_FALSE(duplicate);
    EXPECT_EQ(ads::Viewer::Instance(), viewer);
    // Destroying a mere duplicate clears the flag too, although the real viewer is still there and
    // still found.
    EXPECT_FALSE(ads::Viewer::CanCreateInstance);
    EXPECT_EQ(ads::Viewer::validAwakes, 1);
}

}  // namespace

// These types stand outside the unnamed namespace, so their qualified names contain named
// namespaces only.
struct AdViewer {};
namespace outer::inner {
struct PageViewTracker {};
template <typename T>
struct Holder {};
}  // namespace outer::inner

namespace {

TEST(SimpleTypeNameTest, DropsNamespacesAndTemplateArguments) {
    EXPECT_EQ(single_instance::SimpleTypeName<AdViewer>(), "AdViewer");
    EXPECT_EQ(single_instance::SimpleTypeName<outer::inner::PageViewTracker>(), "PageViewTracker");
    // The template argument holds "::" itself. Cutting at the last "::" before dropping the
    // arguments would leave "PageViewTracker>" instead of "Holder".
    EXPECT_EQ(single_instance::SimpleTypeName<outer::inner::Holder<outer::inner::PageViewTracker>>(), "Holder");
}

}  // namespace
