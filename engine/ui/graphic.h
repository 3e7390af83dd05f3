#pragma once
// The base of everything the UI draws: a colour, whether taps hit it, and a mesh in its rectangle's
// local coordinates that the subclass builds (PopulateMesh) when it has changed. The mesh is kept and
// only moved, tinted and clipped at draw time, so steady frames rebuild nothing.
//
// A graphic registers with its rectangle and the UI system while enabled; the canvas draws the
// graphics of its tree in hierarchy order (later siblings on top).

#include <glm/glm.hpp>

#include "engine/component.h"
#include "engine/ui/color.h"
#include "engine/ui/ui_vertex.h"

namespace engine::ui {

class RectTransform;

class Graphic : public Component {
public:
    Color color;
    // A second colour on top, for widgets that tint their graphic by state (pressed, disabled ...).
    Color tint;
    bool raycastTarget = true;

    // Builds the mesh for a rectangle of this size (pivot at 0, 0: `rect` is in local coordinates).
    // Vertex colours are multiplied by `color` and the group alpha when drawn.
    virtual void PopulateMesh(MeshBuilder& mesh, const Rect& rect) = 0;
    virtual TextureId Texture() const { return WhiteTexture; }
    // The mask its masked vertices are drawn through, and its size (see ShadeMode::Masked).
    virtual TextureId MaskTexture() const { return WhiteTexture; }
    virtual float MaskSize() const { return 1; }
    // Whether a point in local coordinates (already inside the rectangle) hits the graphic.
    virtual bool HitsLocalPoint(glm::vec2 local) const { (void)local; return true; }

    // The mesh is rebuilt before it is drawn next.
    void SetVerticesDirty() { meshDirty_ = true; }
    // The mesh for the current rectangle, rebuilt when dirty or when the size has changed.
    const MeshBuilder& Mesh(const Rect& rect);
    RectTransform& GetRectTransform() const;

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    MeshBuilder mesh_;
    Rect meshRect_{{0, 0}, {-1, -1}};
    bool meshDirty_ = true;
};

}  // namespace engine::ui
