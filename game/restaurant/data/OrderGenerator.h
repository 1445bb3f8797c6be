// The orders of a serving level, drawn from its data, and the check of a level against
// what a serving scene can show.
//
//   OrderGenerator generator{.maxSameFillsInRow = 2, .coinsMultiplier = 1.0f};
//   std::deque<Order> orders = generator.CreateOrders(*level, failedOrderList);
//   for (const std::string& breach : CheckLevel(*level, {.plateSlots = 6})) Log::Error(breach);
//
// An order's queue is: bottom (or the level's first fill), an optional base, fills, then
// the top or tops; a drink stands apart. Picks use the engine's seeded random source.
// A horizontally placed dish's order takes as many ingredients as the plate has places;
// when that is fewer than the order's count the order must take a drink and a base, and
// a pick from an empty list is left out. Fills never exceed the plate's places.
#pragma once

#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "game/restaurant/data/Order.h"

struct OrderGenerator {
    int maxSameFillsInRow = 2;
    float coinsMultiplier = 1.0f;
    int failedLevels = 0;
    bool rewardReduced = false;

    // With `failedOrderList` set, only the orders at those 1-based positions.
    std::deque<Order> CreateOrders(const FoodLevelData& level,
                                   const std::optional<std::vector<int>>& failedOrderList) const;
    Order CreateOrder(const FoodLevelData& level, const OrderLevelData& data) const;
};

// What a serving scene holds for showing orders.
struct ServingLimits {
    int plateSlots = 1 << 20;
    int bubblePanels = 1 << 20;
    int orderCards = 1 << 20;
};

// One line per breach, each naming the level: picks that would come from an empty list,
// fills beyond the plate's places, orders longer than the plate or the bubble, fewer cards
// than orders. An empty list for a sound level.
std::vector<std::string> CheckLevel(const FoodLevelData& level, const ServingLimits& limits);
