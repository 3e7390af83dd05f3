#pragma once
// Subscribing with the current value: the listener is added and then called at once with the value it
// would otherwise only get at the next change, so a component also reacts to the state it starts in.

#include <functional>
#include <type_traits>
#include <utility>

#include "engine/event.h"

namespace Common {

// Adds listener to event (if there is an event), then calls it with initial (if there is a listener).
// Answers the key of the added listener, 0 when nothing was added.
template <class T>
engine::ListenerKey AddListener(engine::Event<T>* event,
                                std::type_identity_t<std::function<void(T)>> listener,
                                std::type_identity_t<T> initial) {
    engine::ListenerKey key = event ? event->Add(listener) : 0;
    if (listener) listener(std::move(initial));
    return key;
}

// The same with a listener that ends when owner is destroyed.
template <class T>
engine::ListenerKey AddListener(engine::Event<T>* event, const engine::Object* owner,
                                std::type_identity_t<std::function<void(T)>> listener,
                                std::type_identity_t<T> initial) {
    engine::ListenerKey key = event ? event->Add(owner, listener) : 0;
    if (listener) listener(std::move(initial));
    return key;
}

}  // namespace Common
