/*
 * Holds the two counters behind the drawing order of the modals: the current top order and the
 * number of open windows.
 */
#include "ui/modals/modal_order.h"

namespace UI::Modals {
namespace {

int currentOrder = ModalOrder::baseOrder;
int openCount = 0;

}  // namespace

int ModalOrder::CurrentOrder() {
    return currentOrder;
}

int ModalOrder::OpenCount() { return openCount; }

int ModalOrder::Acquire() {
    ++openCount;
    // The first window gets 1001, strictly above baseOrder, which is what
    // RateUsPrompter::IsAnyWindowOpen tests for.
    return ++currentOrder;
}

void ModalOrder::Release(int order) {
    if (order == 0) return;  // a modal that never acquired one
    if (openCount > 0) --openCount;
    if (order == currentOrder) --currentOrder;
}

void ModalOrder::ResetForTests() {
    currentOrder = baseOrder;
    openCount = 0;
}

}  // namespace UI::Modals
