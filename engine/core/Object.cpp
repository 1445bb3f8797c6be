/*
 * Gives each Object an id on construction and retires it on destruction, so that Lookup can turn
 * an id back into a pointer or nullptr. The generation in an id moves on both when a slot is
 * filled and when it is emptied. Destroy and DestroyImmediate only choose the moment; the virtual
 * hooks do the work.
 */
#include "engine/core/Object.h"

#include "engine/core/Engine.h"

namespace engine {

// The slot table behind ObjectId. Freed slots are reused last-in first-out; their
// generation has already moved on, so old ids stay dead.
class ObjectRegistry {
public:
    static ObjectRegistry& Instance() {
        static ObjectRegistry registry;
        return registry;
    }

    ObjectId Add(Object* object) {
        std::uint32_t index;
        if (!free_.empty()) {
            index = free_.back();
            free_.pop_back();
        } else {
            index = static_cast<std::uint32_t>(slots_.size());
            slots_.push_back(Slot{nullptr, 0});
        }
        Slot& slot = slots_[index];
        slot.object = object;
        // The first object in slot 0 gets {0, 1}; its death moves the generation to 2 and the next
        // occupant gets {0, 3}, so {0, 1} no longer matches.
        ++slot.generation;
        if (slot.generation == 0) ++slot.generation;  // wrapped: skip the null generation
        return ObjectId{index, slot.generation};
    }

    void Remove(ObjectId id) {
        if (id.index >= slots_.size()) return;
        Slot& slot = slots_[id.index];
        // A stale or repeated id stops here; otherwise the index could enter free_ twice and two
        // objects would share a slot.
        if (slot.generation != id.generation) return;
        slot.object = nullptr;
        ++slot.generation;
        if (slot.generation == 0) ++slot.generation;
        free_.push_back(id.index);
    }

    Object* Lookup(ObjectId id) const {
        if (id.index >= slots_.size()) return nullptr;
        const Slot& slot = slots_[id.index];
        return slot.generation == id.generation ? slot.object : nullptr;
    }

private:
    struct Slot {
        Object* object;
        std::uint32_t generation;
    };
    std::vector<Slot> slots_;
    std::vector<std::uint32_t> free_;
};

Object::Object(std::string name) : name_(std::move(name)) {
    id_ = ObjectRegistry::Instance().Add(this);
}

// Runs after the destructors of derived classes, so the id still resolves while they execute.
Object::~Object() { ObjectRegistry::Instance().Remove(id_); }

Object* Object::Lookup(ObjectId id) { return ObjectRegistry::Instance().Lookup(id); }

void Object::Destroy(Object* object, float delaySeconds) {
    if (object == nullptr) return;
    if (delaySeconds > 0.0f) {
        // Held as a Ref, so an object that dies before the delay is over reads as empty.
        Engine::Instance().DestroyAfter(Ref<Object>(object), delaySeconds);
        return;
    }
    object->ScheduleDestroy();
}

void Object::DestroyImmediate(Object* object) {
    if (object != nullptr) object->DestroyNow();
}

}  // namespace engine
