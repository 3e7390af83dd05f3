#pragma once
// The drawing order shared by every modal window: each new window draws above the last one opened,
// and closing the topmost frees its order for the next.

namespace UI::Modals {

class ModalOrder {
public:
    static constexpr int baseOrder = 1000;

    // The order of the topmost modal; baseOrder while none is open.
    static int CurrentOrder();
    // Modals created and not yet destroyed (the order alone cannot tell: a window closed under others
    // leaves the order where it was).
    static int OpenCount();
    // The sorting order of a modal being created: one above the topmost.
    static int Acquire();
    // A modal of that order is destroyed. Only the topmost one lowers the current order, so closing a
    // window below others leaves the windows above it in place.
    static void Release(int order);
    static void ResetForTests();
};

}  // namespace UI::Modals
