#pragma once
// A flat list of 2D shapes for the current frame, in screen pixels (origin top-left, y down).
// Components that draw derive from Drawable and add their shapes in Draw, which the engine calls in
// its render phase, lowest layer first; the window backend then draws the list.

#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "engine/component.h"

namespace engine {

struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    static Color Rgb(int r, int g, int b, float a = 1) { return {r / 255.0f, g / 255.0f, b / 255.0f, a}; }
    bool operator==(const Color&) const = default;
};

enum class TextAlign { Left, Center, Right };

struct CanvasRect {
    glm::vec2 position;  // top-left
    glm::vec2 size;
    Color color;
    float cornerRadius = 0;
    bool operator==(const CanvasRect&) const = default;
};

struct CanvasText {
    std::string text;  // UTF-8
    glm::vec2 position;  // anchor point: left / centre / right of the baseline row's top
    float pixelHeight = 24;
    Color color;
    TextAlign align = TextAlign::Left;
    bool operator==(const CanvasText&) const = default;
};

class Canvas {
public:
    glm::vec2 Size() const { return size_; }
    void SetSize(glm::vec2 size) { size_ = size; }
    Color clearColor = Color::Rgb(20, 24, 38);

    void Rect(const CanvasRect& r) { items_.push_back({Item::Kind::Rect, r, {}}); }
    void Text(const CanvasText& t) { items_.push_back({Item::Kind::Text, {}, t}); }

    struct Item {
        enum class Kind { Rect, Text } kind;
        CanvasRect rect;
        CanvasText text;
        // Equal items draw the same pixels, which lets a window skip redrawing a frame like the last one.
        bool operator==(const Item&) const = default;
    };
    const std::vector<Item>& Items() const { return items_; }
    void Clear() { items_.clear(); }

private:
    glm::vec2 size_{540, 960};
    std::vector<Item> items_;
};

class Drawable : public Component {
public:
    int layer = 0;
    virtual void Draw(Canvas& canvas) = 0;
};

}  // namespace engine
