// Helpers on lists and dictionaries. CollectionExtensions draws from one shared generator
// of the standard library, seeded from the clock once; LinqExtensions::ShuffleList draws
// from the engine's Random instead.
#pragma once

#include <cstddef>
#include <iterator>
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

// AppendItemsFromDictionary's result: the items, then the dictionary's list for each key
// in key order (keys without a list skipped), read only while it is walked. It keeps
// references to the three, which must outlive it; a walk sees them as they are then.
template <class T, class Map, class Key>
class AppendedItems {
public:
    AppendedItems(const std::vector<T>& items, const Map& lists, const std::vector<Key>& keys)
        : items_(&items), lists_(&lists), keys_(&keys) {}

    class iterator {
    public:
        using iterator_category = std::input_iterator_tag;
        using value_type = T;
        using difference_type = std::ptrdiff_t;
        using pointer = const T*;
        using reference = const T&;

        iterator() = default;
        reference operator*() const { return (*current_)[position_]; }
        pointer operator->() const { return &(*current_)[position_]; }
        iterator& operator++() {
            ++position_;
            Settle();
            return *this;
        }
        iterator operator++(int) {
            iterator before = *this;
            ++*this;
            return before;
        }
        bool operator==(const iterator& other) const {
            return current_ == other.current_ && key_ == other.key_ && position_ == other.position_;
        }

    private:
        friend class AppendedItems;
        explicit iterator(const AppendedItems* owner) : owner_(owner), current_(owner->items_) { Settle(); }

        // Moves past lists that are used up, looking each next key up now; at the end the
        // iterator equals end().
        void Settle() {
            while (current_ != nullptr && position_ >= current_->size()) {
                position_ = 0;
                current_ = nullptr;
                while (current_ == nullptr && ++key_ < owner_->keys_->size()) {
                    auto it = owner_->lists_->find((*owner_->keys_)[key_]);
                    if (it != owner_->lists_->end()) current_ = &it->second;
                }
                if (current_ == nullptr) {
                    key_ = IN_ITEMS;  // the end: as a default iterator
                    owner_ = nullptr;
                }
            }
        }

        const AppendedItems* owner_ = nullptr;
        const std::vector<T>* current_ = nullptr;
        static constexpr std::size_t IN_ITEMS = static_cast<std::size_t>(-1);
        std::size_t key_ = IN_ITEMS;  // the index of the key whose list is walked
        std::size_t position_ = 0;
    };

    iterator begin() const { return iterator(this); }
    iterator end() const { return iterator(); }
    std::vector<T> ToVector() const { return std::vector<T>(begin(), end()); }

private:
    const std::vector<T>* items_;
    const Map* lists_;
    const std::vector<Key>* keys_;
};

// The items followed by the dictionary's list for each key, evaluated lazily (see
// AppendedItems). Any map type with find() whose lists are std::vector<T> serves.
template <class T, class Map, class Key>
AppendedItems<T, Map, Key> AppendItemsFromDictionary(const std::vector<T>& items, const Map& lists,
                                                     const std::vector<Key>& keys) {
    return AppendedItems<T, Map, Key>(items, lists, keys);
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
