/*
 * Pins down when behaviours are woken, started, updated, disabled and destroyed, and in what
 * order. Probe objects write a line to one shared journal from their hooks, and a test compares
 * the whole journal with the expected list, so a missing, extra or misplaced call fails. The
 * journal has to be emptied after an engine reset and before the part under test. Other tests
 * cover which callbacks a behaviour is registered for, references to destroyed objects,
 * destruction and exceptions during an update, and the application events.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Prefabs.h"
#include "engine/core/SceneManager.h"
#include "tests/support/EngineFixture.h"

using namespace engine;

namespace {

// Outside the fixture, so that the hooks of probes and the plain lambdas of the cases can write to
// it. It outlives each test and has to be emptied by hand.
std::vector<std::string> journal;

// Logs its hooks under its tag. Both update hooks stay overridden even when they log nothing, so a
// probe always counts as one that wants updates.
class Probe : public Behaviour {
public:
    std::string tag = "p";
    // Turned off where lines that come with every frame would hide the order under test.
    bool updateLogged = true;
    void Awake() override { journal.push_back(tag + ".Awake"); }
    void OnEnable() override { journal.push_back(tag + ".OnEnable"); }
    void Start() override { journal.push_back(tag + ".Start"); }
    void Update() override {
        if (updateLogged) journal.push_back(tag + ".Update");
    }
    void LateUpdate() override {
        if (updateLogged) journal.push_back(tag + ".LateUpdate");
    }
    void OnDisable() override { journal.push_back(tag + ".OnDisable"); }
    void OnDestroy() override { journal.push_back(tag + ".OnDestroy"); }
};

// The tag comes too late for hooks that already run inside AddComponent, but in time for scene and
// prefab builders, whose objects wake later.
Probe* AddProbe(GameObject* go, const std::string& tag) {
    auto* p = go->AddComponent<Probe>();
    p->tag = tag;
    return p;
}

// Overrides nothing, so it stands for a behaviour that no callback list needs.
class QuietBehaviour : public Behaviour {};

class LifecycleTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        journal.clear();
    }
};

// Tags are set after AddComponent, so hooks that run inside AddComponent log "p".
struct Case {
    const char* name;
    // Runs on a fresh engine with an empty journal, and may add marker lines of its own between
    // the steps.
    std::function<void()> act;
    std::vector<std::string> expected;
};

TEST_F(LifecycleTest, OrderOfHooks) {
    const std::vector<Case> cases = {
        {"scene objects wake together before any start",
         [] {
             // Objects made in the builder wake after their tags are set, so even Awake is logged
             // as "a" and "b". Each object gets Awake and OnEnable as a pair, while Start waits
             // until both are awake.
             SceneManager::RegisterScene("S", [](Scene&) {
                 AddProbe(GameObject::Create("A"), "a");
                 AddProbe(GameObject::Create("B"), "b");
             });
             SceneManager::LoadScene("S");
             Engine::Instance().RunFrame();
         },
         {"a.Awake", "a.OnEnable", "b.Awake", "b.OnEnable", "a.Start", "b.Start", "a.Update", "b.Update",
          "a.LateUpdate", "b.LateUpdate"}},
        {"created at run time: awake and enable at once, start on the next update",
         [] {
             auto* go = GameObject::Create("A");
             go->AddComponent<Probe>();
             // Lines before this mark came from AddComponent itself, those after it from the
             // frame.
             journal.push_back("--");
             Engine::Instance().RunFrame();
         },
         {"p.Awake", "p.OnEnable", "--", "p.Start", "p.Update", "p.LateUpdate"}},
        {"disabled and re-enabled: start once",
         [] {
             auto* go = GameObject::Create("A");
             auto* p = go->AddComponent<Probe>();
             p->updateLogged = false;
             Engine::Instance().RunFrame();
             // Switching the object and switching the component each give one OnDisable and one
             // OnEnable. The frame after them must not add a second Start.
             go->SetActive(false);
             go->SetActive(true);
             p->SetEnabled(false);
             p->SetEnabled(true);
             Engine::Instance().RunFrame();
         },
         {"p.Awake", "p.OnEnable", "p.Start", "p.OnDisable", "p.OnEnable", "p.OnDisable", "p.OnEnable"}},
        {"inactive object: awake waits for activation",
         [] {
             auto* go = GameObject::Create("A");
             // Has to come before AddComponent, which would otherwise run Awake at once. The mark
             // below then stands first in the journal, as proof that nothing ran before
             // activation.
             go->SetActive(false);
             auto* p = go->AddComponent<Probe>();
             p->updateLogged = false;
             journal.push_back("--");
             go->SetActive(true);
         },
         {"--", "p.Awake", "p.OnEnable"}},
        {"destroy at the end of the frame",
         [] {
             auto* go = GameObject::Create("A");
             auto* p = AddProbe(go, "a");
             p->updateLogged = false;
             Engine::Instance().RunFrame();
             // Destroy only notes the request: the object can still be found right after it, and
             // the next frame runs the last hooks and removes it.
             Object::Destroy(go);
             journal.push_back("still here: " + std::to_string(GameObject::Find("A") != nullptr));
             Engine::Instance().RunFrame();
             journal.push_back("gone: " + std::to_string(GameObject::Find("A") == nullptr));
         },
         {"p.Awake", "p.OnEnable", "a.Start", "still here: 1", "a.OnDisable", "a.OnDestroy", "gone: 1"}},
        {"destroy at once, children too",
         [] {
             auto* parent = GameObject::Create("P");
             auto* child = GameObject::Create("C", &parent->GetTransform());
             AddProbe(parent, "parent")->updateLogged = false;
             AddProbe(child, "child")->updateLogged = false;
             // Drops the lines from waking, so that just the destruction is compared.
             journal.clear();
             // Two passes in opposite directions: disabling goes from parent to child, destroying
             // from child to parent, so that a child's OnDestroy still runs before its parent's.
             Object::DestroyImmediate(parent);
         },
         {"parent.OnDisable", "child.OnDisable", "child.OnDestroy", "parent.OnDestroy"}},
        {"prefab: every awake before any start",
         [] {
             // As in a scene, the objects of a prefab wake once the builder is done, which is why
             // the tags already show in Awake. The child is awake before the root starts.
             Prefabs::Register("Pair", [](GameObject& root) {
                 AddProbe(&root, "root")->updateLogged = false;
                 AddProbe(GameObject::Create("Kid", &root.GetTransform()), "kid")->updateLogged = false;
             });
             Prefabs::Instantiate("Pair");
             Engine::Instance().RunFrame();
         },
         {"root.Awake", "root.OnEnable", "kid.Awake", "kid.OnEnable", "root.Start", "kid.Start"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The reset comes before the clear, so that anything the hooks of the last case log while
        // the old engine goes down is dropped too.
        Reset(FRAME);
        journal.clear();
        c.act();
        EXPECT_EQ(journal, c.expected);
    }
}

// Physics callbacks, one family each, one of them overridden on a base class.
class ExitWatcher : public Behaviour {
public:
    // The empty body is enough: what counts is that the callback is overridden, not what it does.
    void OnTriggerExit(Collider&) override {}
};
// Adds nothing of its own, so its trigger bit has to come from the override on the base.
class InheritedWatcher : public ExitWatcher {};
class Bumper2D : public Behaviour {
public:
    void OnCollisionStay2D(const Collision2D&) override {}
};

TEST_F(LifecycleTest, OnlyBehavioursWithUpdateJoinTheUpdateList) {
    auto* go = GameObject::Create("A");
    auto* quiet = go->AddComponent<QuietBehaviour>();
    EXPECT_EQ(go->BehaviourHooks(), HOOK_NONE);
    auto* probe = go->AddComponent<Probe>();
    // Asked again after the probe was added: the bits of one behaviour must not spill over to
    // another on the same object.
    EXPECT_EQ(quiet->Hooks(), HOOK_NONE);
    EXPECT_EQ(probe->Hooks(), HOOK_UPDATE | HOOK_LATE_UPDATE);
    // The physics families, also when the override sits on a base class; the object keeps
    // the bits of all its behaviours, even of one that has gone.
    EXPECT_EQ(go->AddComponent<InheritedWatcher>()->Hooks(), HOOK_TRIGGER);
    Bumper2D* bumper = go->AddComponent<Bumper2D>();
    EXPECT_EQ(bumper->Hooks(), HOOK_COLLISION_2D);
    Object::DestroyImmediate(bumper);
    EXPECT_EQ(go->BehaviourHooks(), HOOK_UPDATE | HOOK_LATE_UPDATE | HOOK_TRIGGER | HOOK_COLLISION_2D);
}

TEST_F(LifecycleTest, RefToDestroyedObjectReadsEmpty) {
    auto* go = GameObject::Create("A");
    Ref<GameObject> ref(go);
    // A handle to a component has to go empty as well when it is the object that is destroyed.
    Ref<Probe> probe(go->AddComponent<Probe>());
    ASSERT_TRUE(ref);
    Object::DestroyImmediate(go);
    EXPECT_FALSE(ref);
    EXPECT_FALSE(probe);
    // The slot is reused by a new object; the old handle still reads empty.
    auto* other = GameObject::Create("B");
    EXPECT_FALSE(ref);
    EXPECT_EQ(Ref<GameObject>(other)->Name(), "B");
}

TEST_F(LifecycleTest, DestroyingInsideUpdateIsSafe) {
    struct Killer : Behaviour {
        // A handle and not a plain pointer, so that the frames after the first see it empty and do
        // not destroy a second time.
        Ref<GameObject> victim;
        void Update() override {
            if (victim) Object::DestroyImmediate(victim.Get());
        }
    };
    auto* a = GameObject::Create("A");
    auto* b = GameObject::Create("B");
    // A is made first and so updates first. It destroys B in the middle of the pass, while B's
    // probe is still waiting for its own update.
    a->AddComponent<Killer>()->victim = b;
    auto* probe = AddProbe(b, "b");
    (void)probe;
    // The first frame does the destroying; the other two show that updates go on without B.
    Frames(3);
    EXPECT_EQ(GameObject::Find("B"), nullptr);
}

TEST_F(LifecycleTest, ExceptionInHookIsLoggedAndFrameGoesOn) {
    struct Thrower : Behaviour {
        void Update() override { throw std::runtime_error("boom"); }
    };
    // Made before A, so it throws before A's turn comes. A must still get its Start, Update and
    // LateUpdate in that same frame.
    GameObject::Create("T")->AddComponent<Thrower>();
    AddProbe(GameObject::Create("A"), "a");
    journal.clear();
    Frame();
    EXPECT_EQ(journal, (std::vector<std::string>{"a.Start", "a.Update", "a.LateUpdate"}));
}

TEST_F(LifecycleTest, ApplicationEventsReachActiveBehaviours) {
    struct Listener : Behaviour {
        std::vector<std::string> seen;
        void OnApplicationPause(bool p) override { seen.push_back(p ? "pause" : "resume"); }
        void OnApplicationFocus(bool f) override { seen.push_back(f ? "focus" : "blur"); }
        void OnApplicationQuit() override { seen.push_back("quit"); }
    };
    auto* listener = GameObject::Create("L")->AddComponent<Listener>();
    auto* inactive = GameObject::Create("I");
    auto* sleeping = inactive->AddComponent<Listener>();
    // Has had its Awake and is then switched off, so it exists but must not hear any of the
    // events.
    inactive->SetActive(false);
    // No frame runs in this test: the events have to arrive during these calls, even at a
    // behaviour that has not started yet.
    Engine::Instance().SetPaused(true);
    Engine::Instance().SetPaused(false);
    Engine::Instance().SetFocused(false);
    Engine::Instance().Quit();
    // Asking to quit a second time must not send the event again; the list below holds a single
    // "quit".
    Engine::Instance().Quit();
    EXPECT_EQ(listener->seen, (std::vector<std::string>{"pause", "resume", "blur", "quit"}));
    EXPECT_TRUE(sleeping->seen.empty());
}

}  // namespace
