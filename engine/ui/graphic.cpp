/*
 * Keeps each graphic's mesh until it is marked dirty or its rectangle changes, and registers the
 * graphic with its rectangle and the UI system while it is enabled.
 */
#include "engine/ui/graphic.h"

#include <algorithm>
#include <cmath>

#include "engine/engine.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"

namespace engine::ui {

Color32 Color32::From(const Color& c) {
    // Clamped first, since a value outside 0 … 1 would not fit the byte; 0.5 becomes 127.5 and
    // rounds to 128.
    const auto byte = [](float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
    return {byte(c.r), byte(c.g), byte(c.b), byte(c.a)};
}

const MeshBuilder& Graphic::Mesh(const Rect& rect) {
    if (meshDirty_ || rect != meshRect_) {
        mesh_.Clear();
        PopulateMesh(mesh_, rect);
        meshRect_ = rect;
        // Cleared last, so a SetVerticesDirty call made during PopulateMesh has no effect.
        meshDirty_ = false;
    }
    return mesh_;
}

RectTransform& Graphic::GetRectTransform() const { return RectTransform::Of(Owner()); }

void Graphic::OnCreate() { RectTransform::Of(Owner()); }

void Graphic::OnEnable() {
    GetRectTransform().graphic = this;
    Engine::Current().Ui().GraphicEnabled(this);
}

void Graphic::OnDisable() {
    if (RectTransform* rect = Owner().GetComponent<RectTransform>(); rect && rect->graphic == this) rect->graphic = nullptr;
    Engine::Current().Ui().GraphicDisabled(this);
}

}  // namespace engine::ui
