#pragma once
// A short message over the game ("Not enough gems"): it drifts, swells and fades over its life and
// then closes itself. Messages shown while others are live stack below the last one and hurry the
// older ones along.

#include <list>
#include <string>
#include <string_view>

#include <glm/glm.hpp>

#include "engine/ui/canvas_group.h"
#include "engine/ui/text.h"
#include "ui/modals/modal.h"

namespace UI::Modals {

class MessageModal : public engine::Cloneable<MessageModal, Modal<MessageModal>> {
public:
    static constexpr std::string_view FullTypeName = "UI.Modals.MessageModal";

    float messageDuration = 5;
    glm::vec2 appearanceVelocity{0, 40};  // canvas units per second
    engine::Ref<engine::ui::CanvasGroup> uiBase;
    engine::Ref<engine::ui::Text> messageTitle;
    engine::Ref<engine::ui::Text> messageBody;

    // Blank ids hide their text.
    static MessageModal* Show(std::string_view messageTitleId, std::string_view messageBodyId);
    static MessageModal* Show(std::string_view messageId);
    static MessageModal* ShowHardNotEnough();
    // Live messages, oldest first.
    static std::list<engine::Ref<MessageModal>>& Messages();

protected:
    bool TakesBackKey() const override { return false; }
    void OnDestroy() override;

private:
    engine::Routine Appearance();
    void PlaceBelow(MessageModal& last);
    static void SetTextOrHide(const engine::Ref<engine::ui::Text>& text, std::string_view id);
};

}  // namespace UI::Modals
