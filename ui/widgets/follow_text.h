#pragma once
// An icon that sticks to one end of a text whose width changes (a price with its gem, an amount with
// its coin): it sits `spacing` pixels beyond the text's last (or first) glyph, whatever the text's
// alignment. With moveTextToCenter the text moves by half the icon's width, so the pair stays centred.
// Laid out for a text pivoted at its centre that fills its parent's width, and an icon anchored at that
// parent's left edge (pivot x is the icon's own business: 0 on the right of the text, 1 on its left).

#include "engine/component.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "ui/widgets/layout_math.h"

namespace Default {

class FollowText : public engine::Cloneable<FollowText> {
public:
    using Side = Common::UI::FollowSide;

    int spacing = 5;
    Side side = Side::Right;
    bool moveTextToCenter = false;
    engine::Ref<engine::ui::Text> text;
    engine::Ref<engine::ui::Image> image;

    // Places the icon (and, with moveTextToCenter, the text) for the text's current width.
    void SetIcon();

protected:
    void OnEnable() override { SetIcon(); }
    void OnFixedStep() override;

private:
    bool TakeText();

    engine::Ref<engine::ui::RectTransform> textRT_;
    float m_TextWidth = -1;
    glm::vec2 m_TextAnchoredPostion{0, 0};
};

}  // namespace Default
