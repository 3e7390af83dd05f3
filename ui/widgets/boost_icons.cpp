/*
 * Paints each icon as a function from a point to a colour and remembers the textures by name.
 * Texture looks in its map first and otherwise lets PainterFor choose the painter that
 * PaintTexture calls for every pixel. Painters work in a square from -1 to 1 with y up, px being a
 * pixel's width in those units. Shapes are signed distances, negative inside, and each Over lays
 * one on the colours so far, so the order of lines is the order of layers.
 */
#include "ui/widgets/boost_icons.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <numbers>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/fresh_static.h"
#include "engine/engine.h"
#include "engine/ui/sprite.h"
#include "engine/ui/textures.h"
#include "ui/widgets/icon_painting.h"

namespace Common::UI {
namespace {

using glm::vec2;
using glm::vec4;

using Paint::Box;
using Paint::Circle;
using Paint::Cover;
using Paint::Over;
using Paint::Painter;
using Paint::Polygon;
using Paint::Rgb;

vec4 Coin(vec2 p, float px) {
    vec4 c{0, 0, 0, 0};
    c = Over(c, Rgb(196, 120, 20), Cover(Circle(p, {0, -0.04f}, 0.9f), px));    // shadow rim
    c = Over(c, Rgb(255, 190, 40), Cover(Circle(p, {0, 0.02f}, 0.88f), px));    // face
    c = Over(c, Rgb(255, 222, 110), Cover(Circle(p, {0, 0.02f}, 0.66f), px));   // inner face
    // The absolute distance to the circle's edge turns the disc into a ring: less 0.035, it covers
    // radii from 0.625 to 0.695 and hides the edge of the inner face.
    c = Over(c, Rgb(230, 150, 30), Cover(std::abs(Circle(p, {0, 0.02f}, 0.66f)) - 0.035f, px));
    c = Over(c, Rgb(240, 160, 30), Cover(Box(p, {0, 0.02f}, {0.12f, 0.38f}) - 0.05f, px));  // the mark
    c = Over(c, vec4(1, 1, 1, 0.55f), Cover(Circle(p, {-0.34f, 0.4f}, 0.14f), px));      // shine
    return c;
}

vec4 Gem(vec2 p, float px) {
    // Corners run counter-clockwise, as Polygon's outward normals require. Both halves, and the
    // two bright facets over them, meet at y = 0.3.
    std::vector<vec2> top{{-0.85f, 0.3f}, {0.85f, 0.3f}, {0.5f, 0.72f}, {-0.5f, 0.72f}};
    std::vector<vec2> bottom{{0, -0.85f}, {0.85f, 0.3f}, {-0.85f, 0.3f}};
    vec4 c{0, 0, 0, 0};
    c = Over(c, Rgb(40, 150, 240), Cover(Polygon(p, bottom), px));
    c = Over(c, Rgb(120, 210, 255), Cover(Polygon(p, top), px));
    std::vector<vec2> facet{{0, -0.85f}, {0.32f, 0.3f}, {-0.32f, 0.3f}};
    c = Over(c, Rgb(90, 190, 255), Cover(Polygon(p, facet), px));
    std::vector<vec2> topFacet{{-0.32f, 0.3f}, {0.32f, 0.3f}, {0.2f, 0.72f}, {-0.2f, 0.72f}};
    c = Over(c, Rgb(190, 240, 255), Cover(Polygon(p, topFacet), px));
    c = Over(c, vec4(1, 1, 1, 0.7f), Cover(Circle(p, {-0.45f, 0.5f}, 0.07f), px));
    return c;
}

vec4 Play(vec2 p, float px) {
    std::vector<vec2> tri{{-0.45f, -0.62f}, {0.7f, 0}, {-0.45f, 0.62f}};
    // Taking off 0.06 pushes every side outwards. Polygon measures to the side lines, so the
    // corners stay sharp and move further than the sides: the right tip goes from 0.7 to about
    // 0.83.
    return Over({0, 0, 0, 0}, vec4(1, 1, 1, 1), Cover(Polygon(p, tri) - 0.06f, px));
}

vec4 Clock(vec2 p, float px) {
    vec4 c{0, 0, 0, 0};
    c = Over(c, Rgb(120, 70, 220), Cover(Circle(p, {0, 0}, 0.92f), px));
    c = Over(c, Rgb(250, 248, 255), Cover(Circle(p, {0, 0}, 0.72f), px));
    for (int i = 0; i < 12; ++i) {
        // Sine for x and cosine for y start at twelve o'clock and go clockwise; i = 3 lands at
        // (0.6, 0).
        float a = static_cast<float>(i) * std::numbers::pi_v<float> / 6;
        c = Over(c, Rgb(150, 120, 220), Cover(Circle(p, vec2(std::sin(a), std::cos(a)) * 0.6f, 0.045f), px));
    }
    c = Over(c, Rgb(60, 40, 120), Cover(Box(p, {0, 0.2f}, {0.045f, 0.24f}), px));
    c = Over(c, Rgb(60, 40, 120), Cover(Box(p, {0.17f, 0}, {0.2f, 0.045f}), px));
    c = Over(c, Rgb(250, 90, 90), Cover(Circle(p, {0, 0}, 0.08f), px));
    return c;
}

vec4 Rate(vec2 p, float px, vec4 disc) {
    vec4 c{0, 0, 0, 0};
    c = Over(c, disc, Cover(Circle(p, {0, 0}, 0.92f), px));
    std::vector<vec2> head{{-0.45f, 0.05f}, {0, 0.62f}, {0.45f, 0.05f}};
    // The corners above run clockwise; unreversed, the normals would point inwards and the head
    // would not be drawn.
    std::reverse(head.begin(), head.end());
    c = Over(c, vec4(1, 1, 1, 1), Cover(Polygon(p, head), px));
    c = Over(c, vec4(1, 1, 1, 1), Cover(Box(p, {0, -0.22f}, {0.16f, 0.3f}), px));
    return c;
}

vec4 Wheel(vec2 p, float px) {
    const vec4 sectors[] = {Rgb(255, 90, 90), Rgb(255, 190, 60), Rgb(90, 200, 120), Rgb(80, 160, 255)};
    vec4 c{0, 0, 0, 0};
    c = Over(c, Rgb(120, 60, 30), Cover(Circle(p, {0, 0}, 0.94f), px));
    float angle = std::atan2(p.x, p.y) + std::numbers::pi_v<float>;
    // Eight slices of 45 degrees share four colours, so opposite slices match. For p = (0.3, 0.1)
    // the angle is about 4.39, which is slice 5 and colour 1. The remainder also brings a full
    // turn, slice 8, back to colour 0 inside the array.
    int sector = static_cast<int>(angle / (std::numbers::pi_v<float> / 4)) % 4;
    c = Over(c, sectors[sector], Cover(Circle(p, {0, 0}, 0.8f), px));
    c = Over(c, Rgb(255, 240, 200), Cover(Circle(p, {0, 0}, 0.16f), px));
    return c;
}

vec4 Bag(vec2 p, float px) {
    // Multiplying p by 1.25 shrinks a coin to 0.8 of its size, and px is scaled alike to remain
    // one pixel in the coin's own units. The offsets centre the back coin at (-0.28, -0.24) and
    // the front one at (0.24, 0.2).
    vec4 c = Coin(p * 1.25f + vec2(0.35f, 0.3f), px * 1.25f);
    vec4 front = Coin(p * 1.25f - vec2(0.3f, 0.25f), px * 1.25f);
    return Over(c, front, 1);
}

vec4 Star(vec2 p, float px) {
    // Five convex points round a pentagon: the star is their union.
    const float pi = std::numbers::pi_v<float>;
    auto point = [](float a, float r) { return vec2(std::sin(a), std::cos(a)) * r; };
    std::vector<vec2> pentagon;
    for (int i = 0; i < 5; ++i) pentagon.push_back(point(-static_cast<float>(i) * 2 * pi / 5 + pi / 5, 0.38f));
    std::reverse(pentagon.begin(), pentagon.end());
    float d = Polygon(p, pentagon);
    for (int i = 0; i < 5; ++i) {
        float a = static_cast<float>(i) * 2 * pi / 5;
        // Right base corner, apex, left base corner: counter-clockwise, as Polygon needs. For i =
        // 0 they are about (0.22, 0.31), (0, 0.95) and (-0.22, 0.31).
        std::vector<vec2> tip{point(a + pi / 5, 0.38f), point(a, 0.95f), point(a - pi / 5, 0.38f)};
        d = std::min(d, Polygon(p, tip));
    }
    vec4 c = Over({0, 0, 0, 0}, Rgb(230, 150, 20), Cover(d - 0.03f, px));
    c = Over(c, Rgb(255, 204, 60), Cover(d + 0.05f, px));
    return c;
}

// A block of four bricks on a rounded tile. The colourable one is light grey, to be tinted with the
// element's colour; the multicolour one has bricks of its own colours for elements without one.
vec4 Block(vec2 p, float px, bool multicolor) {
    const vec4 bricks[] = {Rgb(240, 110, 90), Rgb(255, 200, 80), Rgb(110, 200, 130), Rgb(110, 170, 250)};
    vec4 c{0, 0, 0, 0};
    c = Over(c, multicolor ? Rgb(236, 230, 220) : Rgb(205, 205, 205), Cover(Box(p, {0, 0}, {0.72f, 0.72f}) - 0.22f, px));
    for (int i = 0; i < 4; ++i) {
        const vec2 at{i % 2 == 0 ? -0.42f : 0.42f, i < 2 ? 0.42f : -0.42f};
        const vec4 face = multicolor ? bricks[i] : Rgb(235, 235, 235);
        // The darker copy sits 0.06 lower than the face and shows as a shaded lower edge; the
        // fourth factor is 1 to leave alpha alone.
        c = Over(c, multicolor ? face * vec4(0.75f, 0.75f, 0.75f, 1) : Rgb(175, 175, 175), Cover(Box(p, at - vec2(0, 0.04f), {0.3f, 0.3f}) - 0.08f, px));
        c = Over(c, face, Cover(Box(p, at + vec2(0, 0.02f), {0.3f, 0.28f}) - 0.08f, px));
    }
    return c;
}

// A padlock: a dark shackle over a golden body with a keyhole.
vec4 Lock(vec2 p, float px) {
    vec4 c{0, 0, 0, 0};
    // The shackle: a ring whose lower half the body hides.
    c = Over(c, Rgb(92, 96, 120), Cover(std::abs(Circle(p, {0, 0.22f}, 0.4f)) - 0.11f, px));
    c = Over(c, Rgb(196, 130, 20), Cover(Box(p, {0, -0.34f}, {0.64f, 0.5f}) - 0.1f, px));   // body's rim
    c = Over(c, Rgb(255, 196, 56), Cover(Box(p, {0, -0.3f}, {0.56f, 0.44f}) - 0.08f, px));  // body
    c = Over(c, Rgb(120, 70, 20), Cover(Circle(p, {0, -0.2f}, 0.13f), px));                // keyhole
    c = Over(c, Rgb(120, 70, 20), Cover(Box(p, {0, -0.42f}, {0.05f, 0.16f}), px));
    return c;
}

// A white gear of eight teeth with a hole, for the settings button.
vec4 Gear(vec2 p, float px) {
    const float r = glm::length(p);
    const float angle = std::atan2(p.y, p.x);
    // Teeth: the outline swells to 0.9 within each eighth of a turn, rounded by a smooth pulse.
    const float tooth = 0.5f + 0.5f * std::cos(angle * 8);
    // The clamp flattens the wave into plateaus: at angle 0 the tooth value is 1 and the outline
    // stands at 0.88, at 22.5 degrees it is 0 and the outline drops to 0.66.
    const float outer = 0.66f + 0.22f * std::clamp((tooth - 0.35f) * 3.0f, 0.0f, 1.0f);
    float d = r - outer;
    d = std::max(d, 0.28f - r);  // the hole
    return Over({0, 0, 0, 0}, vec4(1, 1, 1, 1), Cover(d, px));
}

// Distance to the segment a-b.
float Segment(vec2 p, vec2 a, vec2 b) {
    const vec2 ab = b - a;
    // Clamping t pins points beyond either end to that end, which gives strokes their round caps.
    // a and b must differ, or this divides by zero.
    const float t = std::clamp(glm::dot(p - a, ab) / glm::dot(ab, ab), 0.0f, 1.0f);
    return glm::length(p - a - ab * t);
}

// A white chevron with round ends pointing right (or left), for the arrows that step through a choice.
vec4 Chevron(vec2 p, float px, bool right) {
    if (!right) p.x = -p.x;
    const float d = std::min(Segment(p, {-0.25f, 0.55f}, {0.3f, 0}), Segment(p, {0.3f, 0}, {-0.25f, -0.55f})) - 0.17f;
    return Over({0, 0, 0, 0}, vec4(1, 1, 1, 1), Cover(d, px));
}

Painter PainterFor(std::string_view name) {
    if (name == "gear") return Gear;
    if (name == "chevronRight") return [](vec2 p, float px) { return Chevron(p, px, true); };
    if (name == "chevronLeft") return [](vec2 p, float px) { return Chevron(p, px, false); };
    if (name == "lock") return Lock;
    if (name == "star") return Star;
    if (name == "Icons/ElementColorable") return [](vec2 p, float px) { return Block(p, px, false); };
    if (name == "Icons/ElementMulticolor") return [](vec2 p, float px) { return Block(p, px, true); };
    if (name == "gem" || name == "boost_money_hard") return Gem;
    if (name == "play") return Play;
    if (name == "boost_time_machine") return Clock;
    if (name == "boost_income_rate") return [](vec2 p, float px) { return Rate(p, px, Rgb(60, 190, 110)); };
    if (name == "boost_income_rate_long") return [](vec2 p, float px) { return Rate(p, px, Rgb(240, 110, 60)); };
    if (name == "boost_roulette") return Wheel;
    if (name == "boost_money_soft") return Bag;
    // "coin" has no line of its own and arrives here together with the unknown names.
    return Coin;
}

}  // namespace

engine::ui::TextureId BoostIcons::Texture(std::string_view name) {
    auto& painted = engine::FreshStatic<BoostIcons, std::map<std::string, engine::ui::TextureId, std::less<>>>();
    auto it = painted.find(name);
    // An id counts only while Textures still has it; otherwise the icon is painted again and
    // replaces the entry. The key is the name, so names that share a painter still get a texture
    // each.
    if (it != painted.end() && engine::ui::Textures::Get(it->second)) return it->second;
    engine::ui::TextureId id = Paint::PaintTexture(PainterFor(name), size);
    painted[std::string(name)] = id;
    return id;
}

void BoostIcons::Apply(engine::ui::Image& image, std::string_view name) {
    image.SetSprite(engine::ui::Sprite::Of(Texture(name)));
    // Only the alpha is kept, so a faded image stays faded.
    image.color = engine::Color{1, 1, 1, image.color.a};
}

}  // namespace Common::UI
