/*
 * Runs a row's hold-to-repeat and the busy count that goes with it. SetRepeat starts RepeatRoutine
 * and retains the menu once; stopping, hiding or destroying the row leads to ReleaseBusy, where
 * holdsUIBusy_ limits each retain to one release. Init has to come first, since the menu is found
 * through the body.
 */
#include "ui/menu/menu_body_row.h"

#include <algorithm>
#include <cmath>

#include "engine/time.h"
#include "gameplay/building.h"
#include "ui/menu/menu.h"
#include "ui/menu/menu_body.h"

namespace UI::Menu {

MenuBody* MenuBodyRow::GetMenuBody() const { return menuBody_.Get(); }

Gameplay::Building* MenuBodyRow::CurrentBuilding() const { return currentBuilding_.Get(); }

Menu* MenuBodyRow::GetMenu() const {
    MenuBody* body = menuBody_.Get();
    return body ? body->GetMenu() : nullptr;
}

void MenuBodyRow::Init(MenuBody& body, Gameplay::Building* building) {
    menuBody_ = &body;
    currentBuilding_ = building;
}

void MenuBodyRow::SetRepeat(RepeatFunction repeat) {
    repeatRoutine_.Stop();
    repeatRoutine_ = {};
    if (repeat) {
        // A hidden row cannot be held.
        if (!IsActiveAndEnabled()) return;
        repeatRoutine_ = StartRoutine(RepeatRoutine(std::move(repeat)));
        // A second hold signal restarts the routine but must not retain the menu again.
        if (!holdsUIBusy_) {
            if (Menu* menu = GetMenu()) {
                busyMenu_ = menu;
                holdsUIBusy_ = true;
                menu->RetainUIBusy();
            }
        }
        return;
    }
    ReleaseBusy();
}

void MenuBodyRow::ReleaseBusy() {
    if (!holdsUIBusy_) return;
    // Cleared before the call, so that a nested call returns at the check above instead of
    // releasing twice.
    holdsUIBusy_ = false;
    if (Menu* menu = busyMenu_.Get()) menu->ReleaseUIBusy();
    busyMenu_ = nullptr;
}

engine::Routine MenuBodyRow::RepeatRoutine(RepeatFunction repeat) {
    // Starting at 1 makes the first pass repeat at once. At 50 per second a frame of 0.1 s adds 5,
    // handed on as one call for 5; the fraction stays for later frames.
    double count = 1;
    double rate = repeatsPerSecondMin;
    while (true) {
        const double dt = engine::Time::FrameTime();
        rate = std::min(rate + repeatsAcceleration * dt, repeatsPerSecondMax);
        count += rate * dt;
        if (count >= 1) {
            const double whole = std::floor(count);
            count -= whole;
            if (!repeat(static_cast<int>(whole))) {
                // With 1 due again, the next frame already retries.
                count = 1;
                rate = repeatsPerSecondMin;
            }
        }
        co_await engine::NextFrame();
    }
}

void MenuBodyRow::OnDisable() {
    // A hidden or destroyed row cannot be held any more: its routine has stopped with it.
    repeatRoutine_.Stop();
    repeatRoutine_ = {};
    ReleaseBusy();
}

void MenuBodyRow::OnDestroy() { ReleaseBusy(); }

}  // namespace UI::Menu
