#pragma once
// Small drawable UI widgets placed by anchors (fractions of the canvas) and pixel offsets, the way the
// game's screens lay themselves out on any window size.

#include <string>

#include "engine/canvas.h"

namespace engine::ui {

struct Placement {
    glm::vec2 anchorMin{0, 0};  // fraction of the canvas, top-left
    glm::vec2 anchorMax{1, 1};  // fraction of the canvas, bottom-right
    glm::vec2 offsetMin{0, 0};  // pixels added to the anchored top-left corner
    glm::vec2 offsetMax{0, 0};  // pixels added to the anchored bottom-right corner
    CanvasRect Resolve(glm::vec2 canvasSize) const {
        glm::vec2 a = anchorMin * canvasSize + offsetMin;
        glm::vec2 b = anchorMax * canvasSize + offsetMax;
        return {a, b - a, {}, 0};
    }
};

class Panel : public Cloneable<Panel, Drawable> {
public:
    Placement placement;
    Color color = Color::Rgb(30, 36, 56);
    float cornerRadius = 0;
    void Draw(Canvas& canvas) override {
        CanvasRect r = placement.Resolve(canvas.Size());
        r.color = color;
        r.cornerRadius = cornerRadius;
        canvas.Rect(r);
    }
};

class Label : public Cloneable<Label, Drawable> {
public:
    Placement placement;
    std::string text;
    float pixelHeight = 28;
    Color color;
    TextAlign align = TextAlign::Center;
    void Draw(Canvas& canvas) override {
        CanvasRect r = placement.Resolve(canvas.Size());
        float x = align == TextAlign::Left ? r.position.x : align == TextAlign::Right ? r.position.x + r.size.x : r.position.x + r.size.x / 2;
        canvas.Text({text, {x, r.position.y + (r.size.y - pixelHeight) / 2}, pixelHeight, color, align});
    }
};

// A horizontal bar filled from the left by (value - minValue) / (maxValue - minValue).
class Slider : public Cloneable<Slider, Drawable> {
public:
    Placement placement;
    float minValue = 0, maxValue = 1;
    Color background = Color::Rgb(12, 14, 22);
    Color fill = Color::Rgb(255, 196, 64);
    float Value() const { return value_; }
    void SetValue(float v) { value_ = v < minValue ? minValue : v > maxValue ? maxValue : v; }
    float NormalizedValue() const { return maxValue > minValue ? (value_ - minValue) / (maxValue - minValue) : 0; }
    void Draw(Canvas& canvas) override {
        CanvasRect r = placement.Resolve(canvas.Size());
        float radius = r.size.y / 2;
        canvas.Rect({r.position, r.size, background, radius});
        float w = r.size.x * NormalizedValue();
        if (w > 0) canvas.Rect({r.position, {w < r.size.y ? r.size.y : w, r.size.y}, fill, radius});
    }

private:
    float value_ = 0;
};

}  // namespace engine::ui
