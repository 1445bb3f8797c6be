/*
 * Sends native messages from a second thread and checks that they wait in the main-thread queue
 * until it is drained, then reach the component on the object they name. Receiver accepts one
 * method name and stores each text with the thread it ran on, so one comparison covers content,
 * order and thread.
 */
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/threads/MainThreadQueue.h"
#include "platform/android/NativeMessages.h"
#include "tests/support/EngineFixture.h"

namespace {

using platform::android::NativeMessages;

class Receiver : public engine::Behaviour, public platform::android::INativeMessageReceiver {
public:
    // Returning false marks the method as unknown here, and Deliver hands that back as its own
    // result.
    bool ReceiveNativeMessage(std::string_view method, const std::string& text) override {
        if (method != "OnPing") return false;
        received.push_back(text + (engine::IsMainThread() ? "@main" : "@other"));
        return true;
    }
    std::vector<std::string> received;
};

class NativeMessagesTest : public testing_support::EngineTest {};

TEST_F(NativeMessagesTest, MessagesFromAnyThreadReachTheNamedObjectOnTheMainThreadInOrder) {
    auto* receiver = engine::GameObject::Create("Root")->AddComponent<Receiver>();
    std::thread library([] {
        NativeMessages::Send("Root", "OnPing", "1");
        NativeMessages::Send("Root", "OnUnknown", "ignored");
        NativeMessages::Send("Root", "OnPing", "2");
    });
    // After the join every send has finished, so the empty list proves that sending alone delivers
    // nothing.
    library.join();
    EXPECT_TRUE(receiver->received.empty());
    engine::MainThreadQueue::Drain();
    EXPECT_EQ(receiver->received, (std::vector<std::string>{"1@main", "2@main"}));
}

TEST_F(NativeMessagesTest, AMissingObjectOrMethodTakesNothing) {
    engine::GameObject::Create("Root")->AddComponent<Receiver>();
    EXPECT_FALSE(NativeMessages::Deliver("Nobody", "OnPing", ""));
    EXPECT_FALSE(NativeMessages::Deliver("Root", "OnOther", ""));
    EXPECT_TRUE(NativeMessages::Deliver("Root", "OnPing", ""));
}

}  // namespace
