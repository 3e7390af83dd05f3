/*
 * Builds the tutorial's object trees in code and registers each builder under the asset path it
 * answers to. A builder fills the root it is given, adding the component that runs it and handing
 * that component pointers to the parts it will move, fill or listen to. The hand's two clips find
 * their targets by object path, so the names given in the pointer builder and the paths in the
 * clips must change together. Both full-screen pages share one frame and add their own picture to
 * it. The tutorial object itself holds settings, including the paths of the pointer and the
 * bubble.
 */
#include "content/tutorial/tutorial_content.h"

#include <glm/gtc/quaternion.hpp>

#include "content/modals/window_kit.h"
#include "engine/animation/animation_player.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/slider.h"
#include "startup/initializer.h"
#include "ui/modals/tutorial_modal.h"
#include "ui/tutorial/pointer_hint.h"
#include "ui/tutorial/progress_bubble.h"
#include "ui/tutorial/tutorial.h"
#include "ui/tutorial/tutorial_pictures.h"
#include "ui/widgets/boost_icons.h"
#include "ui/widgets/graphic_color_target.h"

namespace content::tutorial {
namespace {

using engine::AnimatedProperty;
using engine::AnimationCurve;
using engine::Color;
using engine::SceneObject;
using engine::ui::RectTransform;
using namespace windows;

// --- the pointing hand

// A curve through (time, value) points, smooth at each one.
AnimationCurve Smooth(std::initializer_list<std::pair<float, float>> points) {
    // Keys keep the order of the list, so callers give their points by rising time.
    std::vector<AnimationCurve::Key> keys;
    for (auto [time, value] : points) keys.push_back({time, value, 0, 0});
    return AnimationCurve(std::move(keys));
}

// One curve drives both axes, so the part keeps its proportions while it grows and shrinks.
void AddScale(engine::AnimationClip& clip, const std::string& path, const AnimationCurve& curve) {
    clip.Add(path, AnimatedProperty::ScaleX, curve).Add(path, AnimatedProperty::ScaleY, curve);
}

// The hand presses in and lets go; a ring spreads from the fingertip as it touches.
engine::ClipPtr TapClip() {
    // The arm is smallest, 0.84, at 0.48 s, overshoots to 1.02 at 0.66 s and rests at 1 from 0.8 s
    // to the end. It starts and ends at the same scale, so the loop has no visible jump.
    auto clip = std::make_shared<engine::AnimationClip>();
    clip->name = "Tap";
    clip->length = 1.25f;
    clip->wrap = engine::ClipWrap::Loop;
    AddScale(*clip, "Tip/Arm", Smooth({{0, 1}, {0.32f, 1}, {0.48f, 0.84f}, {0.66f, 1.02f}, {0.8f, 1}, {1.25f, 1}}));
    // The ring waits near 0.25 until the press at about 0.47 s, then grows to 1.5 by 1.1 s.
    AddScale(*clip, "Tip/Ripple", Smooth({{0, 0.2f}, {0.47f, 0.25f}, {1.1f, 1.5f}, {1.25f, 1.5f}}));
    // The ring is transparent until 0.45 s and again from 1.1 s, which hides its scale snapping
    // from 1.5 back to 0.2 when the clip loops.
    clip->Add("Tip/Ripple", AnimatedProperty::ColorA, Smooth({{0, 0}, {0.45f, 0}, {0.5f, 0.75f}, {1.1f, 0}, {1.25f, 0}}));
    return clip;
}

// The hand presses in and stays, breathing a little; the ring pulses slowly.
engine::ClipPtr PressClip() {
    auto clip = std::make_shared<engine::AnimationClip>();
    clip->name = "Press";
    clip->length = 1.6f;
    clip->wrap = engine::ClipWrap::Loop;
    // The arm stays between 0.82 and 0.86, below its resting size of 1, so the finger looks held
    // down for the whole loop.
    AddScale(*clip, "Tip/Arm", Smooth({{0, 0.86f}, {0.8f, 0.82f}, {1.6f, 0.86f}}));
    AddScale(*clip, "Tip/Ripple", Smooth({{0, 0.5f}, {1.6f, 1.4f}}));
    // The ring has faded out by the time it reaches 1.4, so the large ring is not seen snapping
    // back to 0.5 on the next loop.
    clip->Add("Tip/Ripple", AnimatedProperty::ColorA, Smooth({{0, 0.6f}, {1.6f, 0}}));
    return clip;
}

// Raycasts are off because these pictures are decoration: a tap on one must reach whatever lies
// beneath it.
engine::ui::Image* Picture(RectTransform& rect, const std::string& name) {
    auto* image = rect.Owner().AddComponent<engine::ui::Image>();
    UI::Tutorial::ApplyPicture(*image, name);
    image->raycastTarget = false;
    return image;
}

// The tree is Tip, holding Ripple and Arm, with Hand inside Arm. Scaling Arm therefore moves the
// hand about the fingertip while the ripple spreads on its own.
void BuildPointer(SceneObject& root) {
    RectTransform::Of(root).Stretch();
    root.AddComponent<engine::ui::Canvas>();
    auto* hint = root.AddComponent<UI::Tutorial::PointerHint>();
    // The fingertip's point, at the middle of the target's lower edge.
    RectTransform& tip = Centered("Tip", &root, {0, 0});
    // Both anchors are the same point, so the tip follows the bottom middle of the root whatever
    // size the root takes.
    tip.SetAnchors({0.5f, 0}, {0.5f, 0});
    hint->tip = &tip;
    RectTransform& ripple = Centered("Ripple", &tip.Owner(), {70, 70});
    // The ring starts with alpha 0 and becomes visible through the clips' alpha curves. A radius
    // of 35 on a 70 square makes it a circle.
    Rounded(ripple, Color::Rgb(255, 255, 255, 0), 35)->raycastTarget = false;
    ripple.Owner().AddComponent<Common::UI::GraphicColorTarget>();
    // The arm turns the hand so it comes from the lower right; pressing shrinks it toward the tip.
    RectTransform& arm = Centered("Arm", &tip.Owner(), {0, 0});
    // The angle is read once from the hint component, so the component has to exist before the arm
    // is built.
    arm.Owner().SetLocalRotation(glm::angleAxis(glm::radians(hint->armAngle), glm::vec3(0, 0, 1)));
    hint->arm = &arm.Owner();
    // The picture's fingertip is at its top middle: the hand hangs below the arm's point, a hair away.
    RectTransform& hand = Centered("Hand", &arm.Owner(), {104, 104}, {0, -52 * 0.93f - 5});
    Picture(hand, "hand");
    auto* player = root.AddComponent<engine::AnimationPlayer>();
    // Neither clip starts by itself; the hint receives the player and both clips are ready on it.
    player->playAutomatically = false;
    player->AddClip(TapClip());
    player->AddClip(PressClip());
    hint->animation = player;
}

// --- the progress bubble

void BuildBubble(SceneObject& root) {
    const glm::vec2 size{300, 112};
    RectTransform& rect = RectTransform::Of(root);
    rect.SetSizeDelta(size);
    rect.SetPivot({0.5f, 0});  // it stands on its position, the tail pointing down from there
    root.AddComponent<engine::ui::Canvas>();
    auto* bubble = root.AddComponent<UI::Tutorial::ProgressBubble>();
    RectTransform& body = Centered("Body", &root, size);
    body.Stretch();
    // On a width of 300, 0.73 is 219 from the left, or 69 right of the centre, which matches the
    // tail's x of 70. Moving the tail means changing this pivot too.
    body.SetPivot({0.73f, 0});  // it pops out of its tail
    bubble->body = &body.Owner();
    Rounded(Centered("Shadow", &body.Owner(), size, {0, -6}), Color::Rgb(20, 24, 48, 0.28f), 26)->raycastTarget = false;
    // The square is centred 2 above the panel's lower edge. Turned by 45 degrees its half diagonal
    // is about 21, so roughly 19 of it shows below the panel as a point, a little less for the
    // rounded corner.
    RectTransform& tail = Centered("Tail", &body.Owner(), {30, 30}, {70, -size.y / 2 + 2});
    tail.Owner().SetLocalRotation(glm::angleAxis(glm::radians(45.0f), glm::vec3(0, 0, 1)));
    Rounded(tail, Color::Rgb(255, 255, 255), 5)->raycastTarget = false;
    Rounded(Centered("Panel", &body.Owner(), size), Color::Rgb(255, 255, 255), 26)->raycastTarget = false;
    bubble->message = Label(&body.Owner(), "Message", {size.x - 28, 56}, {0, 20}, 23, Palette::Ink());

    RectTransform& bar = Centered("Bar", &body.Owner(), {size.x - 56, 18}, {0, -30});
    Rounded(bar, Color::Rgb(236, 230, 218), 9)->raycastTarget = false;
    RectTransform& fill = Centered("Fill", &bar.Owner(), {0, 0});
    // The fill is pinned to the bar's left edge at full height and starts with no width. With the
    // pivot on its left side, added width extends it to the right.
    fill.SetAnchors({0, 0}, {0, 1});
    fill.SetPivot({0, 0.5f});
    Rounded(fill, Palette::Green(), 9)->raycastTarget = false;
    bubble->fill = &fill;
    auto* slider = bar.Owner().AddComponent<engine::ui::Slider>();
    // The bar shows progress and takes no input. Its disabled colour is set to the normal one so
    // that it does not look greyed out.
    slider->SetInteractable(false);
    slider->colors.disabled = slider->colors.normal;
    bubble->progressBar = slider;
}

// --- the pages

struct Page {
    UI::Modals::TutorialModal* modal = nullptr;
    // The parent for the page's own picture; positions on it are measured from its centre.
    SceneObject* panel = nullptr;
};

constexpr glm::vec2 pageSize{470, 640};

// The page's panel with its two lines and its one big button; the picture is the caller's.
Page BuildPage(SceneObject& root, const std::string& id) {
    // The id becomes part of the translation keys: "GameGoal" asks for "Tutorial_GameGoal_Title"
    // and "Tutorial_GameGoal_Body".
    MakeWindowRoot(root);
    Page page;
    page.modal = root.AddComponent<UI::Modals::TutorialModal>();
    page.modal->group = root.AddComponent<engine::ui::CanvasGroup>();
    SceneObject* holder = &Centered("Page", &root, pageSize, {0, 10}).Owner();
    page.modal->panel = holder;
    // The picture stands out of the panel's top; a little room around it all.
    page.modal->fitSize = pageSize + glm::vec2(40, 150);
    page.panel = Panel(holder, pageSize);
    // Heights below are counted up from the panel's lower edge at -320. The button's centre at 74
    // lands on -246, which leaves 28 under its 92 high body.
    const float bottom = -pageSize.y / 2;
    engine::ui::Text* title = Label(page.panel, "Title", {420, 96}, {0, bottom + 324}, 34, Palette::Ink(), "Tutorial_" + id + "_Title");
    title->SetLineSpacing(0.95f);
    engine::ui::Text* body = Label(page.panel, "Body", {430, 130}, {0, bottom + 206}, 21, Palette::Muted(), "Tutorial_" + id + "_Body");
    body->SetLineSpacing(1.1f);
    WindowButton go = BigButton(page.panel, "Continue", {300, 92}, {0, bottom + 74}, Palette::Green(), "", "Tutorial_Continue");
    go.label->SetFontSize(34);
    page.modal->closeButton = go.button;
    return page;
}

// A sunny disc the picture stands on, half out of the panel's top like a badge.
SceneObject* PictureStage(SceneObject* panel, float diameter, glm::vec2 at) {
    // The halo is 26 wider than the sky, a rim of 13 all round, and each radius is half its size
    // to give a circle. The returned stage is an empty object of the sky's size, so pictures are
    // placed from the disc's centre.
    Rounded(Centered("Halo", panel, {diameter + 26, diameter + 26}, at), Color::Rgb(255, 248, 226), (diameter + 26) / 2);
    Rounded(Centered("Sky", panel, {diameter, diameter}, at), Color::Rgb(160, 214, 255), diameter / 2);
    return &Centered("Stage", panel, {diameter, diameter}, at).Owner();
}

void BuildGoalPage(SceneObject& root) {
    Page page = BuildPage(root, "GameGoal");
    // The disc's centre is at 320 - 80 = 240 and its radius is 135, so it rises 55 above the
    // panel's top edge, or 68 with the halo. The extra height in the page's fit size leaves room
    // for this.
    SceneObject* stage = PictureStage(page.panel, 270, {0, pageSize.y / 2 - 80});
    Rounded(Centered("Sun", stage, {86, 86}, {-78, 62}), Palette::Glow(), 43);
    Picture(Centered("Tower", stage, {250, 250}, {6, -6}), "tower");
}

void BuildLoopPage(SceneObject& root) {
    Page page = BuildPage(root, "GameLoop");
    SceneObject* stage = PictureStage(page.panel, 270, {0, pageSize.y / 2 - 80});
    Picture(Centered("Ring", stage, {250, 250}), "loop");
    // Build, earn, upgrade: round the ring clockwise from the top.
    const float r = 250 * 0.35f;
    struct Station {
        const char* name;
        float angle;
        Color disc;
    };
    // Angles run counterclockwise from the right, 120 degrees apart. With a radius of 87.5, Build
    // sits at (0, 87.5), Earn near (75.8, -43.75) and Upgrade near (-75.8, -43.75).
    const Station stations[] = {{"Build", 90, Color::Rgb(255, 226, 200)},
                                {"Earn", -30, Color::Rgb(255, 240, 190)},
                                {"Upgrade", 210, Color::Rgb(214, 244, 220)}};
    for (const Station& s : stations) {
        const float a = glm::radians(s.angle);
        const glm::vec2 at{r * std::cos(a), r * std::sin(a)};
        Rounded(Centered(std::string(s.name) + "Disc", stage, {84, 84}, at), s.disc, 42);
        RectTransform& icon = Centered(s.name, stage, {62, 62}, at);
        auto* image = icon.Owner().AddComponent<engine::ui::Image>();
        image->raycastTarget = false;
        // The station's name also selects its picture and the set it comes from. A name other than
        // Build or Earn gets the income boost icon, so a new station needs its own case here.
        if (std::string_view(s.name) == "Build")
            UI::Tutorial::ApplyPicture(*image, "bricks");
        else
            Common::UI::BoostIcons::Apply(*image, std::string_view(s.name) == "Earn" ? "coin" : "boost_income_rate");
    }
}

// --- the tutorial itself

void BuildTutorial(SceneObject& root) {
    // The two template paths are the constants registered below, so the tutorial asks for exactly
    // what is registered.
    auto* tutorial = root.AddComponent<UI::Tutorial::Tutorial>();
    tutorial->buildingName = std::string(Gameplay::Initializer::defaultBuilding);
    tutorial->pointerTemplate = std::string(pointerTemplatePath);
    tutorial->progressBubble = std::string(bubbleTemplatePath);
    tutorial->howToBuildMore.stepsCount = howToBuildMoreSteps;
}

}  // namespace

// The page ids passed to PathOf are repeated in the page builders for their texts, so renaming a
// page means changing both places.
void RegisterTutorialContent(engine::Engine& engine) {
    engine::Assets& assets = engine.GetAssets();
    assets.RegisterTemplate(UI::Tutorial::Tutorial::AssetPath(), BuildTutorial);
    assets.RegisterTemplate(std::string(pointerTemplatePath), BuildPointer);
    assets.RegisterTemplate(std::string(bubbleTemplatePath), BuildBubble);
    assets.RegisterTemplate(UI::Modals::TutorialModal::PathOf("GameGoal"), BuildGoalPage);
    assets.RegisterTemplate(UI::Modals::TutorialModal::PathOf("GameLoop"), BuildLoopPage);
}

}  // namespace content::tutorial
