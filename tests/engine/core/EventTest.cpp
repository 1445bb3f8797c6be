#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/Event.h"

using engine::Event;
using engine::SubscriptionId;

TEST(EventTest, HandlersRunInOrderAndUnsubscribe) {
    Event<int> event;
    std::vector<int> seen;
    const SubscriptionId a = event += [&](int v) { seen.push_back(v); };
    event += [&](int v) { seen.push_back(v * 10); };
    event(1);
    event -= a;
    event(2);
    EXPECT_EQ(seen, (std::vector<int>{1, 10, 20}));
    EXPECT_EQ(event.Count(), 1u);
}

TEST(EventTest, HandlersMayChangeTheListWhileRunning) {
    Event<> event;
    std::vector<char> seen;
    SubscriptionId self = 0, later = 0;
    self = event += [&] {
        seen.push_back('a');
        event -= self;   // itself
        event -= later;  // one that has not run yet
        event += [&] { seen.push_back('n'); };  // added: runs next time only
    };
    event += [&] { seen.push_back('b'); };
    later = event += [&] { seen.push_back('x'); };
    event();
    event();
    EXPECT_EQ(seen, (std::vector<char>{'a', 'b', 'b', 'n'}));
}

TEST(EventTest, OwnerSubscriptionsGoTogether) {
    Event<> event;
    int calls = 0;
    int owner = 0;
    event.Subscribe(&owner, [&] { ++calls; });
    event.Subscribe(&owner, [&] { ++calls; });
    event += [&] { calls += 100; };
    event.UnsubscribeAll(&owner);
    event();
    EXPECT_EQ(calls, 100);
}

// The owner of an event may be destroyed by one of its handlers, also from inside a
// nested invocation; the handlers after it do not run and the freed event is not touched.
TEST(EventTest, AHandlerMayDestroyTheEventWhileItRuns) {
    for (const bool nested : {false, true}) {
        SCOPED_TRACE(nested ? "nested" : "direct");
        auto event = std::make_unique<Event<int>>();
        std::vector<int> seen;
        *event += [&](int depth) {
            seen.push_back(depth);
            if (nested && depth == 0) (*event)(1);
            else event.reset();
        };
        *event += [&](int depth) { seen.push_back(100 + depth); };
        (*event)(0);
        EXPECT_EQ(event, nullptr);
        EXPECT_EQ(seen, nested ? (std::vector<int>{0, 1}) : (std::vector<int>{0}));
    }
}
