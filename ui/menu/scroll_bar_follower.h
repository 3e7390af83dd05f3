#pragma once
// The scroll bar of a menu body: its handle shows which part of the list is in view, and every move of
// the list keeps the bar visible a moment longer (the body fades it).

#include "engine/component.h"
#include "engine/object.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"

namespace UI::Menu {

class MenuBody;

class ScrollBarFollower : public engine::Cloneable<ScrollBarFollower> {
public:
    engine::Ref<engine::ui::ScrollRect> scroll;
    engine::Ref<engine::ui::RectTransform> handle;
    engine::Ref<MenuBody> body;

    void UpdateHandle();

protected:
    void OnCreate() override;
};

}  // namespace UI::Menu
