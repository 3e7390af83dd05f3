#pragma once
// One copy that a pool hands out: the copy's component (`item`) and whatever the owner's wrapper type
// keeps beside it (velocities, timers). Showing and hiding the copy is switching its object on and off.

#include <memory>
#include <string>

#include "engine/engine.h"
#include "framework/extensions_component.h"
#include "framework/extensions_object.h"

namespace Common::Pool {

template <class C>
class Poolable {
public:
    virtual ~Poolable() = default;

    // Null once the copy has been destroyed (with its scene, say).
    C* Item() const { return item.Get(); }
    bool IsActive() const {
        C* c = item.Get();
        return c && c->Owner().ActiveSelf();
    }
    void SetIsActive(bool active) {
        if (C* c = item.Get()) c->Owner().SetActive(active);
    }

    // A wrapper of P's type around a new copy of the template under parent, named with the postfix id
    // ("Bee" gives "Bee(3)"). Its item is null when the template is gone or cannot be copied.
    template <class P>
    static std::unique_ptr<P> Instantiate(const C* templateItem, engine::SceneObject* parent, int id) {
        auto wrapper = std::make_unique<P>();
        if (!templateItem) return wrapper;
        C* copy = ExtensionsComponent::CloneWithObject(*templateItem, parent);
        if (!copy) return wrapper;
        ExtensionsObject::SetNamePostfix(copy->Owner(), std::to_string(id));
        wrapper->item = copy;
        return wrapper;
    }

    engine::Ref<C> item;
};

}  // namespace Common::Pool
