#pragma once
// Identity of everything the engine hands out: scene objects, components and data assets.
//
// Every Object owns a slot in a process-wide registry. A slot carries a generation that grows each time
// the slot is reused, so a Ref (slot + generation) to an object that has been destroyed reads as none.
// All of this is main-thread only.

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

class Object;

class ObjectRegistry {
public:
    struct Id {
        uint32_t slot = 0;  // 0 is never a live slot, so a default Id reads as none
        uint32_t generation = 0;
        friend bool operator==(const Id&, const Id&) = default;
    };

    static Id Allocate(Object* object);
    // Takes a slot for an object that is constructed later (copies of a tree, see CloneScope).
    static Id Reserve();
    static void Bind(Id id, Object* object);
    static void Release(Id id);
    static Object* Resolve(Id id) {
        auto& slots = Slots();
        if (id.slot == 0 || id.slot >= slots.size()) return nullptr;
        const Entry& e = slots[id.slot];
        return e.generation == id.generation ? e.object : nullptr;
    }
    static size_t LiveCount();

private:
    struct Entry {
        Object* object = nullptr;
        uint32_t generation = 0;
        bool inUse = false;
    };
    static std::vector<Entry>& Slots();
    static std::vector<uint32_t>& FreeSlots();
};

// While a tree is being copied, references inside the copy that point into the source tree are
// redirected to the matching objects of the copy. Ref's copy constructor consults the innermost scope.
class CloneScope {
public:
    CloneScope();
    ~CloneScope();
    CloneScope(const CloneScope&) = delete;
    CloneScope& operator=(const CloneScope&) = delete;

    // Declares that `source` is copied into the (reserved) id `copy`.
    void Map(ObjectRegistry::Id source, ObjectRegistry::Id copy) { map_[Key(source)] = copy; }
    ObjectRegistry::Id Remap(ObjectRegistry::Id id) const {
        auto it = map_.find(Key(id));
        return it == map_.end() ? id : it->second;
    }
    static CloneScope* Current() { return current_; }

private:
    static uint64_t Key(ObjectRegistry::Id id) { return (uint64_t(id.slot) << 32) | id.generation; }
    std::unordered_map<uint64_t, ObjectRegistry::Id> map_;
    CloneScope* previous_;
    static inline CloneScope* current_ = nullptr;
};

class Object {
public:
    Object() : id_(ObjectRegistry::Allocate(this)) {}
    // A copy is a new object. Inside a CloneScope it takes the id reserved for it.
    Object(const Object& other);
    Object& operator=(const Object& other) {
        name_ = other.name_;
        return *this;
    }
    virtual ~Object();

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    ObjectRegistry::Id Id() const { return id_; }
    // False once the object was destroyed (its hooks ran); its memory may still be around for the frame.
    bool IsAlive() const { return ObjectRegistry::Resolve(id_) == this; }

protected:
    // Ends the object's identity now: every Ref to it reads as none from here on.
    void ReleaseIdentity();

private:
    ObjectRegistry::Id id_;
    std::string name_;
};

// A weak, generation-checked reference. Reads as none once the target is destroyed.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) : id_(object ? object->Id() : ObjectRegistry::Id{}) {}
    template <class U>
        requires std::is_convertible_v<U*, T*>
    Ref(const Ref<U>& other) : Ref(other.Get()) {}
    Ref(const Ref& other) : id_(other.id_) {
        if (CloneScope* scope = CloneScope::Current()) id_ = scope->Remap(id_);
    }
    Ref& operator=(const Ref& other) = default;

    T* Get() const { return static_cast<T*>(ObjectRegistry::Resolve(id_)); }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const Ref& other) const { return Get() == other.Get(); }
    bool operator==(const T* other) const { return Get() == other; }
    bool operator==(std::nullptr_t) const { return Get() == nullptr; }
    ObjectRegistry::Id Id() const { return id_; }

private:
    ObjectRegistry::Id id_;
};

}  // namespace engine
