/*
 * Keeps an icon at the end of a text by measuring the text's preferred width. SetIcon does the
 * placing, on enabling and again from the fixed step once the width differs from the one last
 * measured. TakeText must come first, since it stores the starting position from which the
 * centring shift is counted.
 */
#include "ui/widgets/follow_text.h"

#include "engine/scene_object.h"

namespace Default {
namespace {

Common::UI::TextAlignment HorizontalAlignment(engine::ui::TextAnchor anchor) {
    // Relies on the anchors running left, centre, right in each group of three: value 4 gives 1,
    // Center.
    switch (static_cast<int>(anchor) % 3) {
    case 0: return Common::UI::TextAlignment::Left;
    case 1: return Common::UI::TextAlignment::Center;
    default: return Common::UI::TextAlignment::Right;
    }
}

}  // namespace

// The text's rectangle and where it started, taken once.
bool FollowText::TakeText() {
    if (textRT_.Get()) return true;
    engine::ui::Text* t = text.Get();
    if (!t) return false;
    textRT_ = &t->GetRectTransform();
    m_TextAnchoredPostion = textRT_->AnchoredPosition();
    return true;
}

void FollowText::SetIcon() {
    if (!TakeText()) return;
    engine::ui::Text* t = text.Get();
    engine::ui::RectTransform* textRect = textRT_.Get();
    // Leaving here keeps m_TextWidth as it was; if still -1, the next fixed step tries again.
    if (!t || !textRect || textRect->Size().x == 0) return;
    m_TextWidth = t->PreferredWidth();
    engine::ui::RectTransform& own = engine::ui::RectTransform::Of(Owner());
    const float ownWidth = own.Size().x;
    if (moveTextToCenter) {
        // Added to the stored x, not the current one, so repeated calls do not add up. A 40 wide
        // icon on the right moves the text by -20.
        const float shift = side == Side::Left ? ownWidth * 0.5f : -ownWidth * 0.5f;
        textRect->SetAnchoredPosition({m_TextAnchoredPostion.x + shift, textRect->AnchoredPosition().y});
    }
    own.SetPivot({side == Side::Left ? 1.0f : 0.0f, own.Pivot().y});
    const float x = Common::UI::FollowTextPlacement::IconX(side, HorizontalAlignment(t->Alignment()), m_TextWidth,
                                                           textRect->Size().x, textRect->Pivot().x,
                                                           textRect->AnchoredPosition().x, static_cast<float>(spacing),
                                                           own.AnchoredPosition().x);
    own.SetAnchoredPosition({x, own.AnchoredPosition().y});
}

void FollowText::OnFixedStep() {
    engine::ui::Text* t = text.Get();
    if (t && t->PreferredWidth() != m_TextWidth) SetIcon();
}

}  // namespace Default
