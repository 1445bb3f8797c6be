// A program may end with its objects still alive: they are then destroyed by static
// destruction, after the systems they were registered with may already have gone.
// This test leaves one object of every self-registering kind alive and returns; a
// component that reaches a destroyed registry from its destructor shows up under the
// address sanitizer as the process exits.
#include <gtest/gtest.h>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics3d/BoxCollider.h"
#include "engine/physics3d/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/skeleton/BoneFollower.h"
#include "engine/skeleton/SkeletonComponent.h"
#include "engine/text/WorldText.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Gui.h"
#include "engine/ui/Raycasters.h"
#include "engine/ui/SafeArea.h"

namespace {

using namespace engine;
using namespace engine::ui;

struct Label : GuiBehaviour {
    void OnGUI() override {}
};

TEST(ObjectsAliveAtExit, AreDestroyedAfterTheirSystemsWithoutHarm) {
    Engine::Instance().Initialize({.fixedFrameTime = 1.0 / 60.0});
    auto* go = GameObject::Create("survivor");
    go->AddComponent<Camera>();
    go->AddComponent<AudioListener>();
    go->AddComponent<AudioSource>();
    go->AddComponent<Rigidbody>();
    go->AddComponent<BoxCollider>();
    go->AddComponent<SkeletonAnimation>();
    go->AddComponent<BoneFollower>();
    go->AddComponent<WorldText>();
    go->AddComponent<Label>();
    auto* ui = GameObject::Create("ui");
    ui->AddComponent<Canvas>();
    ui->AddComponent<GraphicRaycaster>();
    ui->AddComponent<SafeArea>();
    GameObject::Create("events")->AddComponent<EventSystem>();
    Engine::Instance().RunFrames(3);
    EXPECT_TRUE(go->ActiveInHierarchy());
    // No reset: the objects outlive the test on purpose.
}

}  // namespace
