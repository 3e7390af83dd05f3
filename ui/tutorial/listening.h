#pragma once
// Listeners that the tutorial adds to other objects' events, removed again when the Listening ends,
// however the work that added them ends (finished, stopped, its object destroyed). A routine keeps
// one as a local, so nothing it added outlives it on a long-lived event.
//
// Each listener is also added with an owner (the tutorial), so it is never called once the owner is
// gone, even before the Listening itself ends. The Listening never touches an event whose source
// object was destroyed.

#include <functional>
#include <utility>
#include <vector>

#include "engine/event.h"
#include "engine/object.h"

namespace UI::Tutorial {

class Listening {
public:
    explicit Listening(const engine::Object* owner = nullptr) : owner_(owner ? owner->Id() : engine::ObjectRegistry::Id{}) {}
    Listening(const Listening&) = delete;
    Listening& operator=(const Listening&) = delete;
    ~Listening() { Clear(); }

    // Listens to `event`, which belongs to `source` (none: an event that lives for the whole run).
    template <class... Args, class F>
    void Add(const engine::Object* source, engine::Event<Args...>& event, F&& listener) {
        const engine::Object* owner = engine::ObjectRegistry::Resolve(owner_);
        engine::ListenerKey key = owner ? event.Add(owner, std::forward<F>(listener)) : event.Add(std::forward<F>(listener));
        Entry entry;
        entry.source = source ? source->Id() : engine::ObjectRegistry::Id{};
        entry.hasSource = source != nullptr;
        entry.remove = [&event, key] { event.Remove(key); };
        entries_.push_back(std::move(entry));
    }

    // Removes every listener added so far.
    void Clear() {
        for (Entry& entry : entries_)
            if (!entry.hasSource || engine::ObjectRegistry::Resolve(entry.source)) entry.remove();
        entries_.clear();
    }
    size_t Count() const { return entries_.size(); }

private:
    struct Entry {
        engine::ObjectRegistry::Id source;
        bool hasSource = false;
        std::function<void()> remove;
    };
    engine::ObjectRegistry::Id owner_;
    std::vector<Entry> entries_;
};

}  // namespace UI::Tutorial
