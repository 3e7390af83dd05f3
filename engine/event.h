#pragma once
// Events are ordered lists of listeners.
//
// - Add appends; Raise calls every listener in the order of adding, synchronously.
// - Raise works on a snapshot taken when it starts: listeners added while it runs are called from the
//   next Raise on, listeners removed while it runs are still called this time (except those whose
//   owner has been destroyed in the meantime).
// - A listener is removed by the key that Add returned, or all listeners of one owner key at once.
// - A listener added with an owner Object ends with that object: once the owner reads as none, the
//   listener is dropped and never called again. Components use this so that no ended scene object is
//   called from a long-lived event.
// - Copying an event gives an empty event: listeners belong to the subscriber, not to the data.

#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/object.h"

namespace engine {

using ListenerKey = uint64_t;

template <class... Args>
class Event {
public:
    using Listener = std::function<void(Args...)>;

    Event() = default;
    Event(const Event&) {}
    Event& operator=(const Event&) { return *this; }
    Event(Event&& other) noexcept : entries_(std::move(other.entries_)) {}
    Event& operator=(Event&& other) noexcept {
        entries_ = std::move(other.entries_);
        return *this;
    }

    // Appends a listener; the returned key removes it again.
    ListenerKey Add(Listener listener) { return AddEntry(std::move(listener), {}, nullptr); }
    // Appends a listener that ends when `owner` is destroyed.
    ListenerKey Add(const Object* owner, Listener listener) {
        return AddEntry(std::move(listener), owner ? owner->Id() : ObjectRegistry::Id{}, owner);
    }
    // Appends a listener grouped under an arbitrary tag pointer (see RemoveTagged).
    ListenerKey AddTagged(const void* tag, Listener listener) { return AddEntry(std::move(listener), {}, tag); }

    bool Remove(ListenerKey key) {
        for (size_t i = 0; i < entries_.size(); ++i) {
            if (entries_[i]->key == key) {
                entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(i));
                return true;
            }
        }
        return false;
    }
    // Removes every listener added with this owner or tag.
    size_t RemoveTagged(const void* tag) {
        return std::erase_if(entries_, [tag](const auto& e) { return e->tag == tag; });
    }
    void Clear() { entries_.clear(); }
    size_t Count() const { return entries_.size(); }
    bool Empty() const { return entries_.empty(); }

    void Raise(Args... args) {
        if (entries_.empty()) return;
        if (entries_.size() == 1) {  // the common case, without the snapshot vector
            std::shared_ptr<Entry> only = entries_[0];
            Call(*only, args...);
            return;
        }
        // One snapshot buffer per depth of raising (a listener may raise this event again), each kept
        // for the next raise at its depth: raising allocates nothing once the buffers have grown. The
        // buffers are reached by depth, never held by reference: a deeper raise may move them.
        const size_t depth = depth_;
        struct Leave {
            Event& event;
            size_t depth;
            ~Leave() {
                event.snapshots_[depth].clear();  // let go of removed listeners now
                --event.depth_;
            }
        };
        if (snapshots_.size() <= depth) snapshots_.resize(depth + 1);
        snapshots_[depth].assign(entries_.begin(), entries_.end());
        ++depth_;
        Leave leave{*this, depth};
        for (size_t i = 0; i < snapshots_[depth].size(); ++i) {
            Entry& entry = *snapshots_[depth][i];  // the snapshot keeps it alive through the call
            Call(entry, args...);
        }
    }
    void operator()(Args... args) { Raise(std::forward<Args>(args)...); }

private:
    struct Entry {
        Listener listener;
        ListenerKey key;
        ObjectRegistry::Id owner;
        const void* tag;
    };

    ListenerKey AddEntry(Listener listener, ObjectRegistry::Id owner, const void* tag) {
        ListenerKey key = ++NextKey();
        entries_.push_back(std::make_shared<Entry>(Entry{std::move(listener), key, owner, tag}));
        return key;
    }
    void Call(Entry& entry, Args&... args) {
        if (entry.owner.slot != 0 && ObjectRegistry::Resolve(entry.owner) == nullptr) {
            Remove(entry.key);
            return;
        }
        if (entry.listener) entry.listener(args...);
    }
    static ListenerKey& NextKey() {
        static ListenerKey next = 0;
        return next;
    }

    std::vector<std::shared_ptr<Entry>> entries_;
    std::vector<std::vector<std::shared_ptr<Entry>>> snapshots_;  // by depth of raising
    size_t depth_ = 0;
};

}  // namespace engine
