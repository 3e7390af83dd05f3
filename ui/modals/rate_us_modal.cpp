/*
 * Wires a modal's two buttons to the rating request: either one hides the window, and a stored
 * rating stops Show before any template is copied.
 */
#include "ui/modals/rate_us_modal.h"

#include "engine/device.h"
#include "engine/settings.h"
#include "ui/modals/rate_us_request.h"

namespace UI::Modals {

bool RateUsModal::IsRated() {
    return RateUsRequest::IsRated(engine::Current().GetSettings());
}

RateUsModal* RateUsModal::Show() {
    if (IsRated()) return nullptr;
    return Instantiate();
}

void RateUsModal::Rate() {
    RateUsRequest::Rate(engine::Device::Identifier(), [](std::string_view url) { return engine::Device::OpenUrl(url); },
                        engine::Current().GetSettings());
    Hide();
}

void RateUsModal::OnCreate() {
    // Without the base call the window would keep order 0 and its canvas would not be raised above
    // the open modals.
    Modal::OnCreate();
    if (auto* b = rateButton.Get()) b->OnClick.Add(this, [this] { Rate(); });
    if (auto* b = laterButton.Get()) b->OnClick.Add(this, [this] { Hide(); });
}

}  // namespace UI::Modals
