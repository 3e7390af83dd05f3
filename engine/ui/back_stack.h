#pragma once
// The windows that the back key closes (Escape on a desktop, a phone's back button), topmost first.
// A window says how it closes: by its own close button (Escape then does what that button does, and
// nothing while the button is hidden or cannot be pressed) or by a callback. A window leaves the stack
// when it asks to or when it is destroyed.

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/component.h"
#include "engine/object.h"

namespace engine::ui {

class Button;

class BackStack {
public:
    // Answers whether the window closed (or began to close).
    using Close = std::function<bool()>;
    enum class Result { NothingOpen, Closed, Refused };

    // `order`: the window's drawing order; the highest is on top (the later of equal ones).
    void Push(const Component& window, int order, Close close);
    void Push(const Component& window, int order, Ref<Button> closeButton);
    void Remove(const Component& window);
    // Closes the topmost window that is still there.
    Result CloseTop();
    bool IsEmpty();

private:
    struct Entry {
        Ref<Component> window;
        int order = 0;
        uint64_t sequence = 0;
        Close close;
    };
    void Purge();

    std::vector<Entry> entries_;
    uint64_t sequence_ = 0;
};

}  // namespace engine::ui
