/*
 * Builds an image's quads in the rectangle's local coordinates. Setters that change the shape mark
 * the mesh dirty, and PopulateMesh then picks the first form that applies: masked, sliced, filled,
 * rounded or plain, so a mask overrides the type and the corner radius. Vertices stay white
 * because the colour is multiplied in when drawing.
 */
#include "engine/ui/image.h"

#include <algorithm>

#include "engine/ui/textures.h"

namespace engine::ui {

Sprite Sprite::Of(TextureId texture) {
    Sprite s;
    s.texture = texture;
    if (const TextureData* data = Textures::Get(texture)) s.size = glm::vec2(data->size);
    return s;
}

void Image::SetSprite(const Sprite& sprite) {
    if (hasSprite_ && sprite_ == sprite) return;
    sprite_ = sprite;
    hasSprite_ = true;
    SetVerticesDirty();
}

void Image::ClearSprite() {
    hasSprite_ = false;
    SetVerticesDirty();
}

void Image::SetType(Type type) {
    type_ = type;
    SetVerticesDirty();
}

void Image::SetFillAmount(float amount) {
    amount = std::clamp(amount, 0.0f, 1.0f);
    // Compared after clamping, so setting 1.5 on a full image rebuilds nothing.
    if (amount == fillAmount_) return;
    fillAmount_ = amount;
    SetVerticesDirty();
}

void Image::SetFill(FillMethod method, FillOrigin origin) {
    fillMethod_ = method;
    fillOrigin_ = origin;
    SetVerticesDirty();
}

void Image::SetCornerRadius(float radius) {
    cornerRadius_ = std::max(radius, 0.0f);
    SetVerticesDirty();
}

void Image::SetMaskTexture(TextureId mask) {
    if (mask == mask_) return;
    mask_ = mask;
    SetVerticesDirty();
}

void Image::PopulateMesh(MeshBuilder& mesh, const Rect& rect) {
    // Written as a negated test so that NaN sizes are turned away along with zero and negative
    // ones; the code below divides by the size.
    if (!(rect.size.x > 0) || !(rect.size.y > 0)) return;
    const Color32 white;
    if (mask_ != WhiteTexture) {
        // A simple quad whose corners know where they sit in the mask.
        const Sprite s = hasSprite_ ? sprite_ : Sprite{};
        const glm::vec2 centre = rect.Center(), lo = rect.min, hi = rect.Max();
        const auto corner = [&](glm::vec2 p, glm::vec2 uv) {
            // Both axes are divided by the height, so the mask is not stretched: in a 200 by 100
            // image the corners lie at x ±1 and y ±0.5.
            const glm::vec2 m = (p - centre) / rect.size.y;
            return mesh.AddVertex(p, white, uv, {m.x, m.y, 0, static_cast<float>(ShadeMode::Masked)});
        };
        const uint32_t a = corner(lo, s.uvMin), b = corner({lo.x, hi.y}, {s.uvMin.x, s.uvMax.y}),
                       c = corner(hi, s.uvMax), d = corner({hi.x, lo.y}, {s.uvMax.x, s.uvMin.y});
        mesh.AddTriangle(a, b, c);
        mesh.AddTriangle(c, d, a);
        return;
    }
    if (type_ == Type::Sliced && hasSprite_) return Sliced(mesh, rect);
    if (type_ == Type::Filled) return Filled(mesh, rect);
    if (!hasSprite_ && cornerRadius_ > 0) {
        // The shader cuts the corners by distance; one pixel of margin keeps the soft edge whole.
        const glm::vec2 half = rect.size * 0.5f;
        // At most half the shorter side: a radius of 30 in a 40 by 100 box becomes 20.
        const float radius = std::min({cornerRadius_, half.x, half.y});
        const glm::vec2 margin{1, 1};
        const glm::vec4 shape{half.x, half.y, radius, static_cast<float>(ShadeMode::RoundedBox)};
        // The uv slots carry the distance from the centre in local units, not a place in a
        // texture. The first pair belongs to the top left, hence its positive y.
        mesh.AddQuad(rect.min - margin, rect.Max() + margin, white, {-half.x - margin.x, half.y + margin.y},
                     {half.x + margin.x, -half.y - margin.y}, shape);
        return;
    }
    const Sprite s = hasSprite_ ? sprite_ : Sprite{};
    mesh.AddQuad(rect.min, rect.Max(), white, s.uvMin, s.uvMax);
}

void Image::Sliced(MeshBuilder& mesh, const Rect& rect) const {
    const Sprite& s = sprite_;
    // Borders shrink together when the rectangle is smaller than they are.
    glm::vec2 lo{s.border.x, s.border.y}, hi{s.border.z, s.border.w};
    for (int a = 0; a < 2; ++a) {
        const float sum = lo[a] + hi[a];
        // Borders of 30 and 30 in a width of 40 are scaled by 40/60 to 20 each, which leaves no
        // middle column.
        if (sum > rect.size[a] && sum > 0) {
            lo[a] *= rect.size[a] / sum;
            hi[a] *= rect.size[a] / sum;
        }
    }
    const float xs[4] = {rect.min.x, rect.min.x + lo.x, rect.Max().x - hi.x, rect.Max().x};
    const float ys[4] = {rect.min.y, rect.min.y + lo.y, rect.Max().y - hi.y, rect.Max().y};
    // The texture is cut at the sprite's own borders, not the shrunk ones, so a squeezed corner
    // still shows its whole picture. A left border of 20 in a sprite 100 wide cuts a 0 … 1 span at
    // 0.2.
    const glm::vec2 uvSpan = s.uvMax - s.uvMin;
    // Texture v grows downwards; y grows upwards.
    const float us[4] = {s.uvMin.x, s.uvMin.x + uvSpan.x * s.border.x / s.size.x, s.uvMax.x - uvSpan.x * s.border.z / s.size.x, s.uvMax.x};
    const float vs[4] = {s.uvMax.y, s.uvMax.y - uvSpan.y * s.border.y / s.size.y, s.uvMin.y + uvSpan.y * s.border.w / s.size.y, s.uvMin.y};
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 3; ++x) {
            // Skips parts without area, such as a missing border or a middle squeezed to nothing.
            if (xs[x + 1] <= xs[x] || ys[y + 1] <= ys[y]) continue;
            mesh.AddQuad({xs[x], ys[y]}, {xs[x + 1], ys[y + 1]}, Color32{}, {us[x], vs[y + 1]}, {us[x + 1], vs[y]});
        }
}

void Image::Filled(MeshBuilder& mesh, const Rect& rect) const {
    if (fillAmount_ <= 0) return;
    const Sprite s = hasSprite_ ? sprite_ : Sprite{};
    glm::vec2 a = rect.min, b = rect.Max();
    glm::vec2 uvA{s.uvMin.x, s.uvMax.y}, uvB{s.uvMax.x, s.uvMin.y};  // at a and at b
    const int axis = fillMethod_ == FillMethod::Horizontal ? 0 : 1;
    if (fillOrigin_ == FillOrigin::Start) {
        // Position and uv are cut by the same share, so the picture is cropped, not squeezed: at
        // 0.25, a 200 wide image ends 50 from its left and its uv a quarter of the way along.
        b[axis] = a[axis] + rect.size[axis] * fillAmount_;
        uvB[axis] = uvA[axis] + (uvB[axis] - uvA[axis]) * fillAmount_;
    } else {
        a[axis] = b[axis] - rect.size[axis] * fillAmount_;
        uvA[axis] = uvB[axis] - (uvB[axis] - uvA[axis]) * fillAmount_;
    }
    // AddQuad takes the uv of the top left, then of the bottom right, so the v values of the two
    // corners change places.
    mesh.AddQuad(a, b, Color32{}, {uvA.x, uvB.y}, {uvB.x, uvA.y});
}

}  // namespace engine::ui
