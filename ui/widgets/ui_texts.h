#pragma once
// Small helpers for the optional parts of window templates: a missing text or object is skipped.

#include <string>

#include "engine/scene_object.h"
#include "engine/ui/text.h"

namespace Common::UI {

inline void SetTextIf(const engine::Ref<engine::ui::Text>& text, std::string value) {
    if (engine::ui::Text* t = text.Get()) t->SetText(std::move(value));
}

inline void SetShownIf(const engine::Ref<engine::SceneObject>& object, bool shown) {
    if (engine::SceneObject* o = object.Get()) o->SetActive(shown);
}

template <class C>
void SetShownIf(const engine::Ref<C>& component, bool shown) {
    if (C* c = component.Get()) c->Owner().SetActive(shown);
}

}  // namespace Common::UI
