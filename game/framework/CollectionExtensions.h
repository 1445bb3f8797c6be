// Helpers on lists and dictionaries. CollectionExtensions draws from one shared generator
// of the standard library, seeded from the clock once; LinqExtensions::ShuffleList draws
// from the engine's Random instead.
#pragma once

#include <cstddef>
#include <random>
#include <stdexcept>
#include <utility>
#include <vector>

#include "engine/core/Random.h"

namespace CollectionExtensions {

std::mt19937& SharedGenerator();

// Index below `count`, drawn from the shared generator.
inline std::size_t NextIndexBelow(std::size_t count) {
    std::uniform_int_distribution<std::size_t> pick(0, count - 1);
    return pick(SharedGenerator());
}

// A uniformly chosen element; the type's default value (zero, None) for an empty list.
template <class T>
T GetRandomItemFromList(const std::vector<T>& items) {
    if (items.empty()) return T{};
    return items[NextIndexBelow(items.size())];
}

// In place: for n from the count down to 2, swaps element n - 1 with one below n.
template <class T>
void Shuffle(std::vector<T>& items) {
    for (std::size_t n = items.size(); n > 1; --n) {
        std::swap(items[NextIndexBelow(n)], items[n - 1]);
    }
}

// `count` elements copied from `start` on; std::out_of_range past the end.
template <class T>
std::vector<T> GetValuesFromIndexCount(const std::vector<T>& items, std::size_t start, std::size_t count) {
    if (start > items.size() || count > items.size() - start) {
        throw std::out_of_range("GetValuesFromIndexCount: range beyond the array");
    }
    return std::vector<T>(items.begin() + static_cast<std::ptrdiff_t>(start),
                          items.begin() + static_cast<std::ptrdiff_t>(start + count));
}

// The items, then the dictionary's list for each key in order; keys without a list are
// skipped. Any map type with find() serves.
template <class T, class Map, class Key>
std::vector<T> AppendItemsFromDictionary(const std::vector<T>& items, const Map& lists, const std::vector<Key>& keys) {
    std::vector<T> result = items;
    for (const Key& key : keys) {
        auto it = lists.find(key);
        if (it == lists.end()) continue;
        result.insert(result.end(), it->second.begin(), it->second.end());
    }
    return result;
}

}  // namespace CollectionExtensions

namespace LinqExtensions {

template <class Range, class T>
bool TryGetFirstValue(const Range& items, T& first) {
    for (const auto& item : items) {
        first = item;
        return true;
    }
    first = T{};
    return false;
}

// The same swap order as CollectionExtensions::Shuffle, drawing from engine::Random.
template <class T>
void ShuffleList(std::vector<T>& items) {
    for (std::size_t n = items.size(); n > 1; --n) {
        const auto k = static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(n)));
        std::swap(items[k], items[n - 1]);
    }
}

}  // namespace LinqExtensions
