// Object: the base of everything that lives in a scene (game objects and components),
// and Ref<T>, the weak handle that other code keeps instead of a raw pointer.
//
// Every live Object owns a slot in one registry; the slot's generation counter is
// advanced when the object dies, so a Ref taken earlier compares its generation on
// every use and reads as empty afterwards instead of dangling:
//
//   Ref<GameObject> bed = GameObject::Create("Bed");
//   Object::DestroyImmediate(bed.Get());
//   if (!bed) { ... }            // empty now
//
// A Ref costs 8 bytes and one indexed load per access. Objects are touched only on
// the main thread, so the registry takes no lock.
#pragma once

#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

namespace engine {

struct ObjectId {
    std::uint32_t index = 0;
    std::uint32_t generation = 0;  // 0 never names a live object

    bool operator==(const ObjectId&) const = default;
};

class Object {
public:
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    ObjectId Id() const { return id_; }

    // Destroys a game object (with its children) or a component at the end of the
    // frame, or after `delaySeconds` of scaled game time.
    static void Destroy(Object* object, float delaySeconds = 0.0f);
    // Destroys now. Prefer Destroy inside frame callbacks.
    static void DestroyImmediate(Object* object);
    // Keeps a root game object (or a component's object) alive across scene loads.
    static void DontDestroyOnLoad(Object* object);

    // The live object in a slot, or nullptr once it has died.
    static Object* Lookup(ObjectId id);

protected:
    explicit Object(std::string name = {});

    // Called by Destroy/DestroyImmediate; game objects and components differ.
    virtual void DestroyNow() = 0;
    virtual void ScheduleDestroy() = 0;

private:
    friend class ObjectRegistry;
    std::string name_;
    ObjectId id_;
};

template <typename T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) : id_(object ? static_cast<const Object*>(object)->Id() : ObjectId{}) {}
    template <typename U>
        requires std::is_convertible_v<U*, T*>
    Ref(const Ref<U>& other) : Ref(static_cast<T*>(other.Get())) {}

    T* Get() const { return static_cast<T*>(Object::Lookup(id_)); }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }

    ObjectId Id() const { return id_; }
    void Reset() { id_ = {}; }

    friend bool operator==(const Ref& a, const Ref& b) { return a.Get() == b.Get(); }
    friend bool operator==(const Ref& a, const T* b) { return a.Get() == b; }

private:
    ObjectId id_;
};

}  // namespace engine
