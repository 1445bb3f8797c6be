/*
 * Checks the object pool and the observable value through their callbacks. The pool's factory
 * numbers the items it makes, so a test can tell a reused item from a new one, and its hooks
 * record the order of Get and Release. The observable's listener records only the values it is
 * told about.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <vector>

#include "sdk/core/ObjectPool.h"
#include "sdk/core/Observable.h"

namespace {

using Wrenfield::Utils::ObjectPool;
using Wrenfield::Utils::Observable;

TEST(ObjectPoolTest, ReusesTheLastReleasedItemAndDropsPastTheMaximum) {
    int made = 0;
    std::vector<int> got, released;
    ObjectPool<std::shared_ptr<int>> pool([&made] { return std::make_shared<int>(++made); },
                                          [&got](auto& item) { got.push_back(*item); },
                                          [&released](auto& item) { released.push_back(*item); }, 1, 2);
    EXPECT_EQ(pool.Count(), 1);  // filled at once with the initial capacity
    // The first Get takes the item made in advance; the next two find the pool empty and make
    // items 2 and 3.
    auto first = pool.Get();
    auto second = pool.Get();
    auto third = pool.Get();
    EXPECT_EQ(made, 3);
    EXPECT_EQ(got, (std::vector<int>{1, 2, 3}));

    pool.Release(first);
    pool.Release(second);
    pool.Release(third);  // the pool holds two already: the third is dropped after its hook
    EXPECT_EQ(released, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(pool.Count(), 2);
    EXPECT_EQ(*pool.Get(), 2);  // the last one kept comes out first
    pool.Clear();
    EXPECT_EQ(pool.Count(), 0);
    // Clear dropped item 1, which was still held, so the factory has to make a fourth.
    EXPECT_EQ(*pool.Get(), 4);
}

TEST(ObjectPoolTest, MissingFactoryOrItemIsAnArgumentError) {
    try {
        ObjectPool<std::unique_ptr<int>> pool(nullptr);
        FAIL() << "a pool without a factory was made";
    } catch (const std::invalid_argument& error) {
        EXPECT_STREQ(error.what(), "_objectFactory");
    }
    ObjectPool<std::unique_ptr<int>> pool([] { return std::make_unique<int>(0); });
    // A null item is refused before it is stored, so the count stays at 0.
    EXPECT_THROW(pool.Release(nullptr), std::invalid_argument);
    EXPECT_EQ(pool.Count(), 0);
}

TEST(ObservableTest, RaisesOnlyWhenTheValueChanges) {
    Observable<int> coins = 10;
    std::vector<int> seen;
    coins.OnValueChanged += [&seen](const int& value) { seen.push_back(value); };
    // Equal to the starting value, so no listener is called.
    coins.Value(10);
    coins.Value(12);
    coins.Value(12);
    coins.Value(0);
    EXPECT_EQ(seen, (std::vector<int>{12, 0}));
    EXPECT_EQ(coins.Value(), 0);
    EXPECT_EQ(Observable<int>().Value(), 0);
}

}  // namespace
