// Event<Args...>: a list of handlers that is invoked as one.
//
//   Event<int> coinsChanged;
//   auto id = coinsChanged += [](int coins) { ... };
//   coinsChanged(42);          // or coinsChanged.Invoke(42)
//   coinsChanged -= id;
//
// A handler may subscribe or unsubscribe any handler, itself included, while the
// event runs: handlers added during an invocation first run on the next one, and
// handlers removed during an invocation are skipped if they have not run yet.
// A handler may also destroy the event's owner, and with it the event: the
// remaining handlers are then skipped and nothing of the event is touched again.
// Owner-tagged subscriptions (Subscribe(owner, fn) / UnsubscribeAll(owner)) let an
// object drop everything it registered in one call.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace engine {

using SubscriptionId = std::uint64_t;

template <typename... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    Event() = default;
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;
    ~Event() {
        if (destroyed_) *destroyed_ = true;
    }

    SubscriptionId Subscribe(Handler handler) { return Subscribe(nullptr, std::move(handler)); }

    SubscriptionId Subscribe(const void* owner, Handler handler) {
        const SubscriptionId id = ++lastId_;
        entries_.push_back(Entry{id, owner, std::move(handler), true});
        return id;
    }

    SubscriptionId operator+=(Handler handler) { return Subscribe(std::move(handler)); }

    void Unsubscribe(SubscriptionId id) {
        for (auto& entry : entries_) {
            if (entry.id == id) Kill(entry);
        }
        CompactIfIdle();
    }

    void operator-=(SubscriptionId id) { Unsubscribe(id); }

    void UnsubscribeAll(const void* owner) {
        for (auto& entry : entries_) {
            if (entry.owner == owner) Kill(entry);
        }
        CompactIfIdle();
    }

    void Clear() {
        for (auto& entry : entries_) Kill(entry);
        CompactIfIdle();
    }

    std::size_t Count() const {
        std::size_t n = 0;
        for (const auto& entry : entries_) n += entry.alive ? 1 : 0;
        return n;
    }

    bool Empty() const { return Count() == 0; }

    void Invoke(Args... args) {
        bool destroyed = false;
        {
            const InvokeScope scope(*this, destroyed);
            const std::size_t count = entries_.size();  // later additions wait for the next call
            for (std::size_t i = 0; i < count; ++i) {
                if (!entries_[i].alive) continue;
                // Copy: the handler may add entries, which can reallocate the vector.
                Handler handler = entries_[i].handler;
                handler(args...);
                if (destroyed) return;
            }
        }
        CompactIfIdle();
    }

    void operator()(Args... args) { Invoke(args...); }

private:
    struct Entry {
        SubscriptionId id;
        const void* owner;
        Handler handler;
        bool alive;
    };

    // Marks one invocation as running for its lifetime, also when a handler throws.
    // `destroyed_` points at the innermost running invocation's flag; the destructor
    // sets it, and each invocation passes it on to the one it runs inside.
    class InvokeScope {
    public:
        InvokeScope(Event& event, bool& destroyed) : event_(event), destroyed_(destroyed), outer_(event.destroyed_) {
            event_.destroyed_ = &destroyed_;
            ++event_.depth_;
        }
        ~InvokeScope() {
            if (destroyed_) {
                if (outer_) *outer_ = true;
                return;
            }
            event_.destroyed_ = outer_;
            --event_.depth_;
        }
        InvokeScope(const InvokeScope&) = delete;
        InvokeScope& operator=(const InvokeScope&) = delete;

    private:
        Event& event_;
        bool& destroyed_;
        bool* outer_;
    };

    void Kill(Entry& entry) {
        entry.alive = false;
        dirty_ = true;
    }

    void CompactIfIdle() {
        if (depth_ != 0 || !dirty_) return;
        std::erase_if(entries_, [](const Entry& e) { return !e.alive; });
        dirty_ = false;
    }

    std::vector<Entry> entries_;
    SubscriptionId lastId_ = 0;
    int depth_ = 0;
    bool dirty_ = false;
    bool* destroyed_ = nullptr;
};

}  // namespace engine
