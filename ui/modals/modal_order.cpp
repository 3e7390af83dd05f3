/*
 * One process-wide counter starts at 1000, hands the first modal 1001, and steps down when the
 * order released equals it.
 */
#include "ui/modals/modal_order.h"

namespace UI::Modals {
namespace {

int currentOrder = ModalOrder::baseOrder;

}  // namespace

int ModalOrder::CurrentOrder() {
    return currentOrder;
}

int ModalOrder::Acquire() {
    return ++currentOrder;
}

void ModalOrder::Release(int order) {
    if (order == currentOrder) --currentOrder;
}

void ModalOrder::ResetForTests() {
    currentOrder = baseOrder;
}

}  // namespace UI::Modals
