#include "ui/tutorial/tutorial_pictures.h"

#include <cmath>
#include <map>
#include <numbers>
#include <string>

#include "engine/engine.h"
#include "engine/fresh_static.h"
#include "engine/ui/sprite.h"
#include "engine/ui/textures.h"
#include "ui/widgets/icon_painting.h"

namespace UI::Tutorial {
namespace {

using glm::vec2;
using glm::vec4;
using namespace Common::UI::Paint;

constexpr float pi = std::numbers::pi_v<float>;

// A white cartoon hand, index finger up, fingertip at the top middle (0, 0.93), with a dark outline,
// a soft shadow and a blue cuff.
float HandShape(vec2 p) {
    float d = Capsule(p, {0, 0.12f}, {0, 0.77f}, 0.16f);                 // index finger
    d = std::min(d, Box(p, {0.16f, -0.38f}, {0.3f, 0.3f}) - 0.14f);      // palm
    d = std::min(d, Circle(p, {0.22f, 0.02f}, 0.15f));                   // knuckles of the curled fingers
    d = std::min(d, Circle(p, {0.43f, -0.06f}, 0.14f));
    d = std::min(d, Circle(p, {0.56f, -0.22f}, 0.12f));
    d = std::min(d, Capsule(p, {-0.14f, -0.34f}, {-0.42f, -0.04f}, 0.13f));  // thumb
    return d;
}

vec4 Hand(vec2 p, float px) {
    const vec4 ink = Rgb(54, 58, 86);
    vec4 c{0, 0, 0, 0};
    c = Over(c, vec4(0, 0, 0, 0.22f), Cover(HandShape(p - vec2(0.05f, -0.06f)) - 0.05f, px * 4));
    const float cuff = Box(p, {0.16f, -0.84f}, {0.34f, 0.1f}) - 0.04f;
    c = Over(c, ink, Cover(cuff - 0.05f, px));
    c = Over(c, Rgb(74, 140, 240), Cover(cuff, px));
    const float hand = HandShape(p);
    c = Over(c, ink, Cover(hand - 0.05f, px));
    // Lit from the upper left: the far side of the hand is a little darker.
    const float shade = std::clamp(0.5f + 0.6f * (p.x - p.y) * 0.5f, 0.0f, 1.0f);
    const vec4 skin = glm::mix(Rgb(255, 255, 255), Rgb(222, 228, 244), shade);
    c = Over(c, skin, Cover(hand, px));
    // The creases between the curled fingers.
    for (vec2 at : {vec2(0.33f, -0.1f), vec2(0.5f, -0.18f)})
        c = Over(c, ink, Cover(Capsule(p, at, at + vec2(-0.06f, -0.16f), 0.012f), px) * 0.8f);
    c = Over(c, vec4(1, 1, 1, 0.8f), Cover(Capsule(p, {-0.06f, 0.3f}, {-0.06f, 0.7f}, 0.035f), px));  // shine
    return c;
}

// The first landmark: an iron lattice tower on its four arched legs, over a patch of lawn.
float Trapezoid(vec2 p, float y0, float halfWidth0, float y1, float halfWidth1) {
    return Polygon(p, {{-halfWidth0, y0}, {halfWidth0, y0}, {halfWidth1, y1}, {-halfWidth1, y1}});
}

vec4 Tower(vec2 p, float px) {
    vec4 c{0, 0, 0, 0};
    c = Over(c, Rgb(120, 200, 110), Cover(glm::length((p - vec2(0, -0.9f)) * vec2(1, 4.2f)) / 4.2f - 0.17f, px));  // lawn
    const float legs = std::max(Trapezoid(p, -0.88f, 0.6f, -0.22f, 0.22f), -Circle(p, {0, -0.98f}, 0.36f));
    const float middle = Trapezoid(p, -0.22f, 0.2f, 0.36f, 0.075f);
    const float top = Polygon(p, {{-0.075f, 0.36f}, {0.075f, 0.36f}, {0, 0.86f}});
    const float platforms = std::min(Box(p, {0, -0.22f}, {0.3f, 0.035f}), Box(p, {0, 0.36f}, {0.13f, 0.028f}));
    const float spire = std::min(Box(p, {0, 0.9f}, {0.012f, 0.07f}), Box(p, {0, 0.8f}, {0.04f, 0.02f}));
    const float tower = std::min({legs, middle, top, platforms, spire});
    // The lattice: lighter diagonal struts across the iron.
    const float lattice = std::max(std::abs(std::sin((p.x + p.y) * 38)), std::abs(std::sin((p.x - p.y) * 38)));
    const vec4 iron = glm::mix(Rgb(132, 84, 58), Rgb(196, 128, 82), std::pow(lattice, 8.0f));
    c = Over(c, Rgb(92, 56, 40), Cover(tower - 0.025f, px));
    c = Over(c, iron, Cover(tower, px));
    c = Over(c, Rgb(255, 214, 120), Cover(platforms + 0.012f, px));  // lit edges of the platforms
    c = Over(c, Rgb(255, 96, 80), Cover(Circle(p, {0, 0.97f}, 0.025f), px));  // the light on top
    return c;
}

// A stack of bricks: what the player builds with.
vec4 Bricks(vec2 p, float px) {
    vec4 c{0, 0, 0, 0};
    const vec4 mortar = Rgb(150, 70, 40);
    const vec4 brick = Rgb(240, 130, 70);
    const vec4 light = Rgb(255, 178, 120);
    const float w = 0.5f, h = 0.24f;
    for (int row = 0; row < 3; ++row) {
        const float y = -0.5f + static_cast<float>(row) * (h * 2 + 0.05f);
        const float shift = row % 2 == 0 ? 0 : w / 2 + 0.025f;
        for (int i = -2; i <= 2; ++i) {
            const vec2 centre(static_cast<float>(i) * (w + 0.05f) * 1.0f + shift - w / 4, y);
            if (std::abs(centre.x) > 0.8f) continue;
            const float b = Box(p, centre, {w / 2, h}) - 0.06f;
            c = Over(c, mortar, Cover(b - 0.03f, px));
            c = Over(c, brick, Cover(b, px));
            c = Over(c, light, Cover(Box(p, centre + vec2(0, h * 0.55f), {w / 2 - 0.04f, h * 0.2f}) - 0.03f, px));
        }
    }
    return c;
}

// A ring of three arrows going round clockwise, with gaps where the loop's three pictures sit (at the
// top, the lower right and the lower left).
vec4 LoopRing(vec2 p, float px) {
    const float radius = 0.7f, halfWidth = 0.055f, gap = 0.42f;
    const float stations[] = {pi / 2, -pi / 6, 7 * pi / 6};
    vec4 c{0, 0, 0, 0};
    const float angle = std::atan2(p.y, p.x);
    auto angularDistance = [](float a, float b) { return std::abs(std::remainder(a - b, 2 * pi)); };
    float nearest = 10;
    for (float s : stations) nearest = std::min(nearest, angularDistance(angle, s));
    const float ring = std::abs(glm::length(p) - radius) - halfWidth;
    const vec4 gold = Rgb(255, 184, 48);
    const vec4 edge = Rgb(214, 130, 30);
    if (nearest > gap) {
        c = Over(c, edge, Cover(ring - 0.02f, px));
        c = Over(c, gold, Cover(ring, px));
    }
    for (int i = 0; i < 3; ++i) {
        // The head sits just before the next station, pointing along the clockwise tangent.
        const float at = stations[(i + 1) % 3] + gap;
        const vec2 radial(std::cos(at), std::sin(at));
        const vec2 tangent(radial.y, -radial.x);
        const vec2 tip = radial * radius;
        const vec2 back = tip - tangent * 0.2f;
        std::vector<vec2> head{tip, back - radial * 0.13f, back + radial * 0.13f};
        // Counter-clockwise order for the distance.
        const vec2 e1 = head[1] - head[0], e2 = head[2] - head[0];
        if (e1.x * e2.y - e1.y * e2.x < 0) std::swap(head[1], head[2]);
        const float d = Polygon(p, head) - 0.02f;
        c = Over(c, edge, Cover(d - 0.02f, px));
        c = Over(c, gold, Cover(d, px));
    }
    return c;
}

Painter PainterFor(std::string_view name, int& size) {
    size = 256;
    if (name == "hand") {
        size = 128;
        return Hand;
    }
    if (name == "bricks") {
        size = 128;
        return Bricks;
    }
    if (name == "loop") return LoopRing;
    return Tower;
}

}  // namespace

engine::ui::TextureId TutorialPicture(std::string_view name) {
    struct Painted {};
    auto& painted = engine::FreshStatic<Painted, std::map<std::string, engine::ui::TextureId, std::less<>>>();
    auto it = painted.find(name);
    if (it != painted.end() && engine::ui::Textures::Get(it->second)) return it->second;
    int size = 0;
    const Painter painter = PainterFor(name, size);
    const engine::ui::TextureId id = PaintTexture(painter, size);
    painted[std::string(name)] = id;
    return id;
}

void ApplyPicture(engine::ui::Image& image, std::string_view name) {
    image.SetSprite(engine::ui::Sprite::Of(TutorialPicture(name)));
    image.color = engine::Color{1, 1, 1, image.color.a};
}

}  // namespace UI::Tutorial
