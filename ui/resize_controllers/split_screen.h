#pragma once
// Keeps a sibling of the resizable panel filling the rest of their parent: laid out from one parent
// edge with the parent's height minus the panel's, plus an offset.

#include "engine/component.h"
#include "engine/ui/rect_transform.h"

namespace UI::ResizeControllers {

class RectResizer;

class SplitScreen : public engine::Cloneable<SplitScreen> {
public:
    engine::Ref<RectResizer> source;
    engine::ui::Edge edge = engine::ui::Edge::Top;
    float offset = 0;

    void UpdateGeometry();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::ListenerKey resizeKey_ = 0, finishKey_ = 0;
};

}  // namespace UI::ResizeControllers
