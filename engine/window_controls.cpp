/*
 * Holds one unowned pointer to the active controls and falls back to a static default object while
 * it is null.
 */
#include "engine/window_controls.h"

namespace engine {
namespace {

WindowControls*& Installed() {
    static WindowControls* controls = nullptr;
    return controls;
}

}  // namespace

WindowControls& WindowControls::Current() {
    static WindowControls standIn;
    return Installed() ? *Installed() : standIn;
}

void WindowControls::Set(WindowControls* controls) { Installed() = controls; }

}  // namespace engine
