#pragma once
// An object pool: copies of a template component are made on demand, handed out by Retain and taken
// back by Release, so bursts of short-lived things (coins, particles) reuse their objects.
//
// T is the template's component type (it must derive engine::Cloneable to be copied), P the wrapper
// type, a Poolable<T> that may carry more per-copy state. Copies are named after the template with the
// pool's count at their making as postfix ("Bee(0)", "Bee(1)", ...) and placed under `parent`. The pool
// owns its wrappers; the copies themselves belong to the scene they are in.
//
// Copying a pool (as part of a copied component) copies its name, template and parent, not its
// wrappers: those belong to the original.

#include <algorithm>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/engine.h"
#include "engine/log.h"
#include "framework/poolable.h"

namespace Common::Pool {

template <class T, class P = Poolable<T>>
class Pool {
    static_assert(std::is_base_of_v<Poolable<T>, P>, "the wrapper must derive Poolable<T>");

public:
    using Activator = std::function<void(P& wrapper, int index)>;

    Pool() = default;
    Pool(std::string poolName, T* templateComponent, engine::SceneObject* copiesParent)
        : name(std::move(poolName)), templateItem(templateComponent), parent(copiesParent) {}
    Pool(const Pool& other) : name(other.name), templateItem(other.templateItem), parent(other.parent) {}
    Pool& operator=(const Pool&) = delete;
    Pool(Pool&&) noexcept = default;
    Pool& operator=(Pool&&) noexcept = default;
    virtual ~Pool() = default;

    const std::string& Name() const { return name; }
    // The wrappers handed out and not yet released, in the order of handing out.
    const std::vector<P*>& Actives() const { return actives_; }
    // Idle and active wrappers.
    int Count() const { return static_cast<int>(passives_.size() + actives_.size()); }

    // Hands out count wrappers, oldest idle ones first, making copies while too few are idle; each is
    // shown, counted as active and given to activator with its index in this call. Without a template
    // nothing happens.
    void Retain(int count, const Activator& activator = {}) {
        if (!templateItem || count <= 0) return;
        DropDestroyedIdle();
        while (static_cast<int>(passives_.size()) < count) {
            std::unique_ptr<P> made =
                Poolable<T>::template Instantiate<P>(templateItem.Get(), parent.Get(), Count());
            if (!made->Item()) {
                engine::Log::Error("Pool '" + name + "' cannot copy its template");
                break;
            }
            passives_.push_back(made.get());
            owned_.push_back(std::move(made));
        }
        const int handOut = std::min(count, static_cast<int>(passives_.size()));
        for (int i = 0; i < handOut; ++i) {
            P* wrapper = passives_.front();
            passives_.pop_front();
            wrapper->SetIsActive(true);
            // Counted as active before the activator runs, so that it may release the wrapper again.
            actives_.push_back(wrapper);
            if (activator) activator(*wrapper, i);
        }
    }

    // Hides the wrapper's copy and queues it as idle. A wrapper that is not active in this pool (one
    // released twice, say) is left alone, so that it can never be handed out twice at once.
    void Release(P& wrapper) {
        auto it = std::find(actives_.begin(), actives_.end(), &wrapper);
        if (it == actives_.end()) {
            engine::Log::Warning("Pool '" + name + "': released an item that is not in use");
            return;
        }
        actives_.erase(it);
        wrapper.SetIsActive(false);
        passives_.push_back(&wrapper);
    }

    std::string name;
    // The component that is copied (`template` in other words, a reserved word here). Set by the owner.
    engine::Ref<T> templateItem;
    // Where copies are placed; none: roots of the active scene.
    engine::Ref<engine::SceneObject> parent;

private:
    // Copies can die with their scene; idle wrappers around them are forgotten rather than handed out.
    void DropDestroyedIdle() {
        std::erase_if(passives_, [](P* w) { return w->Item() == nullptr; });
        std::erase_if(owned_, [this](const std::unique_ptr<P>& w) {
            return w->Item() == nullptr &&
                   std::find(actives_.begin(), actives_.end(), w.get()) == actives_.end();
        });
    }

    std::deque<P*> passives_;
    std::vector<P*> actives_;
    std::vector<std::unique_ptr<P>> owned_;
};

}  // namespace Common::Pool
