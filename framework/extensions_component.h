#pragma once
// Copies of components with their objects, and lists of like children that grow by copying the first.
// Only components deriving engine::Cloneable survive a copy; for any other the copy has none.

#include <cstddef>
#include <vector>

#include "engine/engine.h"

namespace Common::ExtensionsComponent {

// A copy of the source's object (with its children) under parent; answers the copy's component that
// matches the source (the same one among several of that type), or null when the copy lacks it.
template <class T>
T* CloneWithObject(const T& source, engine::SceneObject* parent) {
    const engine::SceneObject& from = source.Owner();
    size_t rank = 0;  // which of the object's T components the source is
    for (size_t i = 0; i < from.ComponentCount(); ++i) {
        const engine::Component* c = from.ComponentAt(i);
        if (c == &source) break;
        if (dynamic_cast<const T*>(c)) ++rank;
    }
    engine::SceneObject* copy = engine::Current().Instantiate(from, parent);
    for (size_t i = 0; i < copy->ComponentCount(); ++i) {
        if (T* t = dynamic_cast<T*>(copy->ComponentAt(i)); t && rank-- == 0) return t;
    }
    return nullptr;
}

// The index-th T among the active ones on the component's object and its descendants. The cache is
// filled with them when it is empty and then kept; an index past its end adds copies of cache[0]
// (beside it, under its parent) until the index exists. Null for a negative index, when nothing was
// found, or when a copy lacks its T (a component type that cannot be copied).
template <class T>
T* GetChildOrClone(const engine::Component& component, int index, std::vector<T*>& cache) {
    if (cache.empty()) component.Owner().GetComponentsInChildren(cache);
    if (index < 0 || cache.empty()) return nullptr;
    const size_t wanted = static_cast<size_t>(index);
    while (cache.size() <= wanted) {
        T* copy = CloneWithObject(*cache.front(), cache.front()->Owner().Parent());
        if (!copy) return nullptr;
        cache.push_back(copy);
    }
    return cache[wanted];
}

}  // namespace Common::ExtensionsComponent
