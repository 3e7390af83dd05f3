#pragma once
// What the player sees of a local advert: a dimmed window, a rounded card with the advert's kind and
// its countdown, and a close button in the top-right corner. Drawing only; the advert's logic and
// timing are in movrelle_plugin.h. The card builds its UI under its own object the first time it shows.

#include <string>

#include "engine/component.h"
#include "engine/ui/image.h"
#include "engine/ui/rect.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace Movrelle {

class AdvertCard : public engine::Cloneable<AdvertCard> {
public:
    bool rewarded = true;
    double secondsLeft = 0;
    double totalSeconds = 5;

    // The close button in screen pixels (y up) on a screen of that size.
    static engine::ui::Rect CloseButtonRect(glm::vec2 screenSize);
    static bool HitsCloseButton(glm::vec2 position, glm::vec2 screenSize);

protected:
    void OnEnable() override;
    void OnLateFrame() override;

private:
    void Build();
    void Refresh();

    bool built_ = false;
    engine::Ref<engine::ui::RectTransform> sun_, fill_, track_, picture_;
    engine::Ref<engine::ui::Text> title_, countdown_;
};

}  // namespace Movrelle
