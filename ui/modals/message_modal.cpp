/*
 * Shows short messages that stack, drift, fade and then close themselves. Show copies the
 * template, places the copy under the newest live message, appends it to a shared list, fills its
 * texts and starts the Appearance routine, which animates it frame by frame and hides it when its
 * time is up. The shared list ties the messages together: Show uses it to speed up the older ones,
 * and OnDestroy takes a message out again.
 */
#include "ui/modals/message_modal.h"

#include <algorithm>

#include "engine/fresh_static.h"
#include "engine/time.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "framework/text_case.h"
#include "framework/localizator.h"
#include "ui/modals/message_motion.h"

namespace UI::Modals {

std::list<engine::Ref<MessageModal>>& MessageModal::Messages() {
    return engine::FreshStatic<MessageModal, std::list<engine::Ref<MessageModal>>>();
}

MessageModal* MessageModal::Show(std::string_view messageTitleId, std::string_view messageBodyId) {
    MessageModal* modal = Instantiate();
    if (!modal) return nullptr;
    auto& messages = Messages();
    // References to destroyed messages go first, because the loop and the back() call below use
    // what they find without a null check.
    messages.remove_if([](const engine::Ref<MessageModal>& m) { return !m.Get(); });
    if (!messages.empty()) {
        // The factor compounds with each newcomer: a message at the default 40 units per second
        // rises at 44 after one more message and at 48.4 after two.
        for (auto& live : messages) live->appearanceVelocity *= MessageMotion::speedUpPerNewMessage;
        // This has to happen before the new message joins the list, or back() would be the message
        // itself.
        modal->PlaceBelow(*messages.back().Get());
    }
    messages.emplace_back(modal);
    SetTextOrHide(modal->messageTitle, messageTitleId);
    SetTextOrHide(modal->messageBody, messageBodyId);
    modal->StartRoutine(modal->Appearance());
    return modal;
}

MessageModal* MessageModal::Show(std::string_view messageId) {
    return Show(std::string(messageId) + "_Title", std::string(messageId) + "_Body");
}

MessageModal* MessageModal::ShowHardNotEnough() {
    // This id already carries its suffix, so it goes to the two-argument form; the other one would
    // append "_Title" again.
    return Show("Message_HardNotEnough_Title", "");
}

void MessageModal::SetTextOrHide(const engine::Ref<engine::ui::Text>& text, std::string_view id) {
    engine::ui::Text* t = text.Get();
    if (!t) return;
    bool blank = Common::TextCase::IsBlank(id);
    // The whole object of the text is switched off, not just its string.
    t->Owner().SetActive(!blank);
    if (!blank) t->SetText(Movrelle::Localizator::ToLocalized(id));
}

void MessageModal::PlaceBelow(MessageModal& last) {
    auto* panel = uiBase.Get() ? uiBase->Owner().GetComponent<engine::ui::RectTransform>() : nullptr;
    auto* lastPanel = last.uiBase.Get() ? last.uiBase->Owner().GetComponent<engine::ui::RectTransform>() : nullptr;
    // Without both rectangles the message stays where its template put it.
    if (!panel || !lastPanel) return;
    engine::ui::RectTransform* parent = panel->ParentRect();
    float parentHeight = parent ? parent->Size().y : 0;
    // A window made this frame has not been fitted to the screen yet: its canvas knows the size.
    if (auto* canvas = parent ? parent->Owner().GetComponent<engine::ui::Canvas>() : nullptr; canvas && canvas->IsRootCanvas())
        parentHeight = canvas->ScreenSizeInCanvasUnits().y;
    glm::vec2 position = MessageMotion::StackedPosition(lastPanel->AnchoredPosition(), lastPanel->Size().y,
                                                        panel->Size().y, parentHeight, panel->AnchorMin().y);
    panel->SetAnchoredPosition(position);
}

engine::Routine MessageModal::Appearance() {
    auto* panel = uiBase.Get() ? uiBase->Owner().GetComponent<engine::ui::RectTransform>() : nullptr;
    float t = 0;
    // The duration is read once, so changing it later does not affect a running message. At zero
    // or below the loop is skipped and the message hides at once.
    const float d = messageDuration;
    while (t < d) {
        float dt = static_cast<float>(engine::Time::FrameTime());
        // The velocity is read afresh each frame, which is how a speed-up from Show reaches
        // messages already moving.
        if (panel) panel->SetAnchoredPosition(panel->AnchoredPosition() + appearanceVelocity * dt);
        if (uiBase.Get()) uiBase->alpha = MessageMotion::Alpha(t, d);
        float scale = MessageMotion::Scale(t, d);
        if (panel) panel->Owner().SetLocalScale({scale, scale, 1});
        co_await engine::NextFrame{};
        // Time is added after the wait, so the first pass draws the message at t = 0.
        t += static_cast<float>(engine::Time::FrameTime());
    }
    Hide();
}

void MessageModal::OnDestroy() {
    Messages().remove_if([this](const engine::Ref<MessageModal>& m) { return !m.Get() || m.Get() == this; });
    Modal::OnDestroy();
}

}  // namespace UI::Modals
