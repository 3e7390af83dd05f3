/*
 * Keeps the open windows in one unsorted vector and looks for the topmost only when asked to close
 * it. Each push takes a fresh sequence number, which settles equal orders. Entries of destroyed
 * windows stay until CloseTop or IsEmpty purges them.
 */
#include "engine/ui/back_stack.h"

#include <algorithm>

#include "engine/scene_object.h"
#include "engine/ui/button.h"

namespace engine::ui {

void BackStack::Push(const Component& window, int order, Close close) {
    // Pushing a window again replaces its entry, so it counts as the newest among equal orders.
    Remove(window);
    entries_.push_back({Ref<Component>(const_cast<Component*>(&window)), order, ++sequence_, std::move(close)});
}

void BackStack::Push(const Component& window, int order, Ref<Button> closeButton) {
    Push(window, order, [closeButton] {
        Button* button = closeButton.Get();
        if (!button || !button->Owner().ActiveInHierarchy() || !button->IsActiveAndEnabled() || !button->IsInteractable()) return false;
        button->OnClick.Raise();
        return true;
    });
}

void BackStack::Remove(const Component& window) {
    std::erase_if(entries_, [&](const Entry& e) { return e.window.Get() == &window; });
}

void BackStack::Purge() {
    std::erase_if(entries_, [](const Entry& e) { return !e.window; });
}

bool BackStack::IsEmpty() {
    Purge();
    return entries_.empty();
}

BackStack::Result BackStack::CloseTop() {
    Purge();
    if (entries_.empty()) return Result::NothingOpen;
    auto top = std::max_element(entries_.begin(), entries_.end(), [](const Entry& a, const Entry& b) {
        return a.order != b.order ? a.order < b.order : a.sequence < b.sequence;
    });
    // A copy: closing may push or remove windows.
    const Close close = top->close;
    // The entry stays unless closing removes or destroys the window; an empty callback counts as
    // refused.
    return close && close() ? Result::Closed : Result::Refused;
}

}  // namespace engine::ui
