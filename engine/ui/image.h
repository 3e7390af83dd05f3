#pragma once
// A picture in a rectangle: a sprite (or plain colour), tinted by the graphic's colour, drawn
//   Simple  - stretched over the rectangle,
//   Sliced  - nine parts: corners keep their size, edges and middle stretch,
//   Filled  - a part of it, `fillAmount` (0 … 1) from one side (horizontal from the left or right,
//             vertical from the bottom or top).
// Without a sprite, a `cornerRadius` above 0 rounds the corners (smoothly, at any scale).
// A mask texture (its material's "_Mask", with "_MaskSize") cuts a simple image to the mask's shape,
// drawn from the middle, `maskSize` image heights across: a transition that opens from a star or a
// circle animates the size.

#include <algorithm>

#include "engine/ui/graphic.h"
#include "engine/ui/sprite.h"

namespace engine::ui {

class Image : public Cloneable<Image, Graphic> {
public:
    enum class Type { Simple, Sliced, Filled };
    enum class FillMethod { Horizontal, Vertical };
    enum class FillOrigin { Start, End };  // left / bottom, right / top

    const Sprite* GetSprite() const { return hasSprite_ ? &sprite_ : nullptr; }
    void SetSprite(const Sprite& sprite);
    void ClearSprite();
    Type GetType() const { return type_; }
    void SetType(Type type);
    float FillAmount() const { return fillAmount_; }
    void SetFillAmount(float amount);  // clamped to 0 … 1
    void SetFill(FillMethod method, FillOrigin origin);
    float CornerRadius() const { return cornerRadius_; }
    void SetCornerRadius(float radius);

    TextureId MaskTextureId() const { return mask_; }
    void SetMaskTexture(TextureId mask);  // WhiteTexture: no mask
    void SetMaskSize(float size) { maskSize_ = std::max(size, 0.0f); }

    void PopulateMesh(MeshBuilder& mesh, const Rect& rect) override;
    TextureId Texture() const override { return hasSprite_ ? sprite_.texture : WhiteTexture; }
    TextureId MaskTexture() const override { return mask_; }
    float MaskSize() const override { return maskSize_; }

private:
    void Sliced(MeshBuilder& mesh, const Rect& rect) const;
    void Filled(MeshBuilder& mesh, const Rect& rect) const;

    Sprite sprite_;
    bool hasSprite_ = false;
    Type type_ = Type::Simple;
    FillMethod fillMethod_ = FillMethod::Horizontal;
    FillOrigin fillOrigin_ = FillOrigin::Start;
    float fillAmount_ = 1;
    float cornerRadius_ = 0;
    TextureId mask_ = WhiteTexture;
    float maskSize_ = 1;
};

}  // namespace engine::ui
