// ObjectPool<T>: items made once and handed out again. Get takes a kept item (or makes
// one with the factory) and runs the on-get hook; Release runs the on-release hook and
// keeps the item while fewer than maxCount are kept, dropping it otherwise.
//
//   ObjectPool<std::unique_ptr<Record>> pool([] { return std::make_unique<Record>(); },
//                                            nullptr, [](auto& r) { r->Clear(); }, 0, 100);
//   auto record = pool.Get();
//   pool.Release(std::move(record));
//
// No lock: a pool belongs to the thread that uses it.
#pragma once

#include <cstddef>
#include <functional>
#include <limits>
#include <stdexcept>
#include <utility>
#include <vector>

namespace Wrenfield::Utils {

template <typename T>
class ObjectPool {
public:
    using Factory = std::function<T()>;
    using Hook = std::function<void(T&)>;

    // Fills the pool with `initialCapacity` new items (room for 4 when it is 0 or less).
    // A missing factory is an argument error.
    explicit ObjectPool(Factory objectFactory, Hook onGet = nullptr, Hook onRelease = nullptr, int initialCapacity = 0,
                        int maxCount = std::numeric_limits<int>::max())
        : objectFactory_(std::move(objectFactory)),
          onGet_(std::move(onGet)),
          onRelease_(std::move(onRelease)),
          maxCount_(maxCount) {
        if (!objectFactory_) throw std::invalid_argument("_objectFactory");
        pool_.reserve(static_cast<std::size_t>(initialCapacity > 0 ? initialCapacity : 4));
        for (int i = 0; i < initialCapacity; ++i) pool_.push_back(objectFactory_());
    }

    T Get() {
        T item = pool_.empty() ? objectFactory_() : Pop();
        if (onGet_) onGet_(item);
        return item;
    }

    // A missing item (a null pointer) is an argument error.
    void Release(T item) {
        if constexpr (requires { item == nullptr; }) {
            if (item == nullptr) throw std::invalid_argument("_item");
        }
        if (onRelease_) onRelease_(item);
        if (pool_.size() < static_cast<std::size_t>(maxCount_ < 0 ? 0 : maxCount_)) pool_.push_back(std::move(item));
    }

    void Clear() { pool_.clear(); }
    int Count() const { return static_cast<int>(pool_.size()); }

private:
    T Pop() {
        T item = std::move(pool_.back());
        pool_.pop_back();
        return item;
    }

    std::vector<T> pool_;  // a stack: the last released item is handed out first
    Factory objectFactory_;
    Hook onGet_;
    Hook onRelease_;
    int maxCount_;
};

}  // namespace Wrenfield::Utils
