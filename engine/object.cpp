/*
 * Hands out slot-and-generation ids and takes them back for reuse. Reserve picks the slot,
 * Allocate or Bind attaches the object, and Release detaches it and queues the slot. Copying an
 * object under a CloneScope binds it to the id mapped for its source, so references can be
 * redirected before the copy exists.
 */
#include "engine/object.h"

namespace engine {

std::vector<ObjectRegistry::Entry>& ObjectRegistry::Slots() {
    static std::vector<Entry> slots(1);  // slot 0 stays empty: it is the none id
    return slots;
}

std::vector<uint32_t>& ObjectRegistry::FreeSlots() {
    static std::vector<uint32_t> free;
    return free;
}

ObjectRegistry::Id ObjectRegistry::Reserve() {
    auto& slots = Slots();
    auto& free = FreeSlots();
    uint32_t slot;
    if (!free.empty()) {
        slot = free.back();
        free.pop_back();
    } else {
        slot = static_cast<uint32_t>(slots.size());
        slots.emplace_back();
    }
    Entry& e = slots[slot];
    e.generation += 1;  // a reused slot never answers to an old id
    e.object = nullptr;
    e.inUse = true;
    return {slot, e.generation};
}

ObjectRegistry::Id ObjectRegistry::Allocate(Object* object) {
    Id id = Reserve();
    Slots()[id.slot].object = object;
    return id;
}

void ObjectRegistry::Bind(Id id, Object* object) {
    auto& slots = Slots();
    if (id.slot == 0 || id.slot >= slots.size()) return;
    Entry& e = slots[id.slot];
    // An id whose slot has since been reused is ignored, so it can't replace the newer object.
    if (e.generation == id.generation) e.object = object;
}

void ObjectRegistry::Release(Id id) {
    auto& slots = Slots();
    if (id.slot == 0 || id.slot >= slots.size()) return;
    Entry& e = slots[id.slot];
    // Makes a second release harmless, as when ReleaseIdentity is followed by the destructor;
    // otherwise the slot would be queued twice and given to two objects.
    if (e.generation != id.generation || !e.inUse) return;
    e.object = nullptr;
    e.inUse = false;
    FreeSlots().push_back(id.slot);
}

// Includes slots that are reserved but not bound yet.
size_t ObjectRegistry::LiveCount() {
    size_t n = 0;
    for (const Entry& e : Slots())
        if (e.inUse) ++n;
    return n;
}

// Scopes form a stack through previous_, so they must end in reverse order of creation.
CloneScope::CloneScope() : previous_(current_) { current_ = this; }
CloneScope::~CloneScope() { current_ = previous_; }

Object::Object(const Object& other) : name_(other.name_) {
    CloneScope* scope = CloneScope::Current();
    ObjectRegistry::Id reserved = scope ? scope->Remap(other.id_) : ObjectRegistry::Id{};
    // Remap returns its argument when nothing is mapped, so an unchanged id means this copy needs
    // a fresh slot.
    if (scope && !(reserved == other.id_)) {
        id_ = reserved;
        ObjectRegistry::Bind(id_, this);
    } else {
        id_ = ObjectRegistry::Allocate(this);
    }
}

Object::~Object() { ObjectRegistry::Release(id_); }

void Object::ReleaseIdentity() { ObjectRegistry::Release(id_); }

}  // namespace engine
