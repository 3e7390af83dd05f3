/*
 * Runs small layout, animation and helper components on a live engine and compares the rectangles,
 * texts, transforms and active flags they leave with numbers worked out by hand. A test builds its
 * objects under the fixture's canvas or in the scene, changes an input and then lets the engine
 * act. Layout() has to come before rectangle sizes are read, and driver.Step() is needed where a
 * component works during a frame. Some state outlives a single object, such as the display
 * cut-outs, the pending screenshot request and the static developer flag, so the tests set, clear
 * or use it up themselves.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/animation/animation_player.h"
#include "engine/data_folder.h"
#include "engine/input/input.h"
#include "engine/screenshot_requests.h"
#include "engine/ui/fonts.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "tests/common/ui_fixture.h"
#include "ui/widgets/animation_pieces.h"
#include "ui/widgets/follow_text.h"
#include "ui/widgets/fps_debug.h"
#include "ui/widgets/layout_pieces.h"
#include "ui/widgets/progress_bar.h"
#include "ui/widgets/rect_transform_notch_adapter.h"
#include "ui/widgets/screenshot_helper.h"
#include "ui/widgets/sliced_progress_bar.h"

namespace {

using engine::ui::RectTransform;

class LayoutWidgetsTest : public testing_support::UiTest {};

TEST_F(LayoutWidgetsTest, AProgressBarWritesItsSliderOnEveryChange) {
    RectTransform& bar = MakeRect("Bar", canvas, {0, 0}, {200, 20});
    auto* slider = bar.Owner().AddComponent<engine::ui::Slider>();
    auto* progress = bar.Owner().AddComponent<Common::UI::ProgressBar>();
    auto* info = MakeRect("Info", canvas, {0, 30}, {200, 20}).Owner().AddComponent<engine::ui::Text>();
    // The value changes before the bar has a text to write to, so SetInfo must write the current
    // value itself instead of waiting for the next change.
    slider->SetValue(0.456f);
    EXPECT_EQ(info->GetText(), "") << "no text set yet: nothing written";
    progress->SetInfo(info);
    EXPECT_EQ(info->GetText(), "46%") << "shown at once";
    slider->SetValue(0.5f);
    EXPECT_EQ(info->GetText(), "50%");
    // The range becomes 0 to 10, and whole numbers switch the text from a percentage to
    // value/maximum, so 3 reads as 3/10 and not as 30%.
    slider->SetMaxValue(10);
    slider->SetWholeNumbers(true);
    slider->SetValue(3);
    EXPECT_EQ(info->GetText(), "3/10");
}

TEST_F(LayoutWidgetsTest, ASlicedBarGrowsFromItsPivotSideAndClamps) {
    struct Case {
        float pivotX, amount;
        float anchorMinX, anchorMaxX, stored;
    };
    // A pivot of 0 keeps the left end fixed, so 0.25 gives anchors 0 to 0.25; a pivot of 1 keeps
    // the right end, giving 1 - 0.25 = 0.75 to 1. The amounts 1.5 and -2 exercise the clamp, which
    // also applies to the stored amount: they read back as 1 and 0.
    for (Case c : {Case{0, 0.25f, 0, 0.25f, 0.25f}, Case{0.5f, 1.5f, 0, 1, 1}, Case{1, 0.25f, 0.75f, 1, 0.25f},
                   Case{0, -2, 0, 0, 0}}) {
        RectTransform& track = MakeRect("Track", canvas, {0, 0}, {200, 20});
        RectTransform& fill = MakeRect("Fill", &track.Owner(), {0, 0}, {0, 0});
        fill.SetAnchors({0, 0.1f}, {1, 0.9f});
        fill.SetPivot({c.pivotX, 0.5f});
        // The offset is added to the anchored edge, so a leftover 12 would push the bar's end 12
        // units past its anchor. The bar clears x only; y keeps its 3.
        fill.SetOffsetMax({12, 3});  // a stale offset from the template
        auto* bar = track.Owner().AddComponent<Default::SlicedProgressBar>();
        bar->FillImage = fill.Owner().AddComponent<engine::ui::Image>();
        bar->SetFillAmount(c.amount);
        EXPECT_FLOAT_EQ(bar->FillAmount(), c.stored);
        EXPECT_FLOAT_EQ(fill.AnchorMin().x, c.anchorMinX) << c.pivotX << " " << c.amount;
        EXPECT_FLOAT_EQ(fill.AnchorMax().x, c.anchorMaxX) << c.pivotX << " " << c.amount;
        EXPECT_FLOAT_EQ(fill.AnchorMin().y, 0.1f) << "the other anchors stay";
        EXPECT_FLOAT_EQ(fill.OffsetMax().x, 0);
        EXPECT_FLOAT_EQ(fill.OffsetMax().y, 3);
        Layout();
        // With the right offset at 0, the width is the anchors' share of the 200-wide track less
        // the left offset. For 0.25 that is 50 minus OffsetMin().x, which is read back here and
        // not assumed to be 0.
        EXPECT_FLOAT_EQ(fill.Size().x, 200 * (c.anchorMaxX - c.anchorMinX) - fill.OffsetMin().x);
    }
}

TEST_F(LayoutWidgetsTest, AnIconFollowsTheEndOfAChangingTextAndKeepsThePairCentred) {
    if (!engine::ui::Fonts::Default().IsLoaded()) GTEST_SKIP() << "no font (install fonts-dejavu-core)";
    RectTransform& row = MakeRect("Row", canvas, {100, 400}, {200, 26});
    RectTransform& textRect = MakeRect("Price", &row.Owner(), {0, 0}, {0, 0});
    textRect.Stretch();
    // On a stretched rectangle with a central pivot, an anchored x of 0 means the middle of the
    // row, so AnchoredPosition().x below is exactly how far the text was shifted.
    textRect.SetPivot({0.5f, 0.5f});  // as the game's labels
    auto* text = textRect.Owner().AddComponent<engine::ui::Text>();
    text->SetFontSize(20);
    text->SetAlignment(engine::ui::TextAnchor::MiddleCenter);
    text->SetHorizontalOverflow(engine::ui::Text::Overflow::Overflow);
    text->SetText("10");
    RectTransform& icon = MakeRect("Gem", &row.Owner(), {0, 0}, {22, 22});
    // Anchored to the row's left edge, the icon has its x measured from there. Once its pivot x is
    // 0, that x is also the icon's left edge, which the gap of 5 is measured to.
    icon.SetAnchors({0, 0.5f}, {0, 0.5f});
    Layout();
    auto* follow = icon.Owner().AddComponent<Default::FollowText>();
    follow->text = text;
    follow->moveTextToCenter = true;
    follow->SetIcon();
    for (const char* value : {"10", "12,500"}) {
        text->SetText(value);
        driver.Step(3);  // fixed steps notice the new width
        Layout();
        const float width = text->PreferredWidth();
        const float glyphsRight = 100 + textRect.AnchoredPosition().x + width / 2;  // in the row, from its left
        EXPECT_NEAR(icon.AnchoredPosition().x - glyphsRight, 5, 1e-3) << value;
        EXPECT_FLOAT_EQ(icon.Pivot().x, 0);
        EXPECT_FLOAT_EQ(textRect.AnchoredPosition().x, -11) << "moved left by half the icon";
        // The text and the icon together sit (nearly) in the middle of the row.
        const float pairLeft = glyphsRight - width, pairRight = icon.AnchoredPosition().x + 22;
        // The shift of 11 makes up for half the 22-wide icon but not for the gap of 5. The pair
        // runs from 89 - width/2 to 116 + width/2, so its middle is 102.5 for any text width,
        // which is why the tolerance is 3.
        EXPECT_NEAR((pairLeft + pairRight) / 2, 100, 3) << value;
    }
}

TEST_F(LayoutWidgetsTest, ANotchAdapterMovesOutOfACutOutTheShortestAllowedWay) {
    struct Case {
        // Set of allowed directions joined with |; 0 allows none, so the element stays even when
        // it overlaps.
        int directions;
        glm::vec2 cutMin, cutSize;
        // Expected shift, with y growing upwards. For the cut-out 100..300 by 770..800, leaving
        // downwards takes 780 - 770 = 10, upwards 800 - 740 = 60, left 250 - 100 = 150 and right
        // 300 - 150 = 150. All four together therefore give down, and the tie between left and
        // right goes to left.
        glm::vec2 moved;
    };
    using namespace Common::UI;
    // The element spans (150, 740) … (250, 780) on the 400 × 800 screen.
    for (Case c : {Case{Down, {100, 770}, {200, 30}, {0, -10}},
                   Case{Left | Right | Down | Up, {100, 770}, {200, 30}, {0, -10}},
                   Case{Left | Right, {100, 770}, {200, 30}, {-150, 0}},
                   Case{Up, {0, 700}, {400, 50}, {0, 10}},
                   Case{Down, {0, 0}, {400, 50}, {0, 0}},  // not in it: stays
                   Case{0, {100, 770}, {200, 30}, {0, 0}}}) {
        // Cut-outs belong to the engine's UI and last from case to case; without clearing them,
        // the position taken as "before" could already be a shifted one.
        engine->Ui().SetDisplayCutouts({});
        RectTransform& rect = MakeRect("Pill", canvas, {150, 740}, {100, 40});
        rect.Owner().AddComponent<RectTransformNotchAdapter>()->directions = c.directions;
        Layout();
        const engine::ui::Rect before = rect.ScreenRect();
        engine->Ui().SetDisplayCutouts({{c.cutMin, c.cutSize}});
        rect.Owner().SetActive(false);
        rect.Owner().SetActive(true);  // shown again: it checks
        Layout();
        const engine::ui::Rect after = rect.ScreenRect();
        EXPECT_NEAR(after.min.x - before.min.x, c.moved.x, 1e-3) << c.directions;
        EXPECT_NEAR(after.min.y - before.min.y, c.moved.y, 1e-3) << c.directions;
        EXPECT_EQ(after.size, before.size);
        // Puts this case's pill out of play before the next case creates its own.
        rect.Owner().SetActive(false);
    }
}

}  // namespace

namespace {

TEST_F(LayoutWidgetsTest, TheFrameRateViewStartsOffTogglesOnF3AndAveragesTheLatestFrames) {
    Common::UI::FpsDebug* view = Common::UI::FpsDebug::Ensure();
    EXPECT_EQ(Common::UI::FpsDebug::Ensure(), view) << "one for the run";
    driver.Step(2);
    EXPECT_FALSE(view->IsOn());
    engine::SceneObject* plate = engine->FindObject("/FrameRate/View");
    ASSERT_NE(plate, nullptr);
    EXPECT_FALSE(plate->ActiveInHierarchy());
    // The same key twenty times: on, off, ... and off again at the end.
    for (int i = 0; i < 20; ++i) {
        engine->GetInput().PressKey("F3");
        driver.Step();
        // An even i is an odd number of presses so far, which leaves the view on; the twentieth
        // press, at i = 19, turns it off.
        EXPECT_EQ(view->IsOn(), i % 2 == 0) << i;
        EXPECT_EQ(plate->ActiveInHierarchy(), view->IsOn()) << i;
    }
    engine->GetInput().PressKey("F3");
    driver.Step();
    ASSERT_TRUE(view->IsOn());
    EXPECT_NE(engine->FindObject("/FrameRate/View/Plate/Text")->GetComponent<engine::ui::Text>()->GetText().find("FPS"),
              std::string::npos);

    // The mean of the latest frames only; frames without time are not counted.
    Common::UI::FpsDebug fresh;
    // This instance is filled through Record alone, so the engine's own frames don't disturb the
    // numbers. An empty window reads as 0, with no division by a count of zero.
    EXPECT_EQ(fresh.AvgFPS(), 0);
    fresh.Record(0);
    EXPECT_EQ(fresh.AvgFPS(), 0);
    for (size_t i = 0; i < Common::UI::FpsDebug::recordedFrames; ++i) fresh.Record(1.0f / 10);
    EXPECT_NEAR(fresh.AvgFPS(), 10, 1e-3f);
    for (size_t i = 0; i < Common::UI::FpsDebug::recordedFrames / 2; ++i) fresh.Record(1.0f / 30);
    // The rates are averaged, not the durations: (10 + 30) / 2 = 20. Dividing frames by total time
    // would give 2 / (1/10 + 1/30) = 15. The second loop also shows that new frames push out the
    // oldest ones.
    EXPECT_NEAR(fresh.AvgFPS(), 20, 1e-3f) << "half the window at 10, half at 30";
}

}  // namespace

namespace {

TEST_F(LayoutWidgetsTest, AFollowerStaysAtItsTargetPlusTheOffsetAsTheTargetMoves) {
    engine::SceneObject* target = Make("Target");
    target->SetWorldPosition({1, 2, 3});
    auto* follower = Make("Badge")->AddComponent<Default::TransformFollower>();
    // The offset is set before Show because Show places the follower immediately.
    follower->offset = {0, 1, 0};
    follower->Show(target);
    EXPECT_EQ(follower->Owner().WorldPosition(), glm::vec3(1, 3, 3)) << "at once";
    target->SetWorldPosition({-4, 0, 2});
    driver.Step();
    EXPECT_EQ(follower->Owner().WorldPosition(), glm::vec3(-4, 1, 2));
    // Without a target (or once it is gone) it stays where it was.
    engine->Destroy(target);
    // The target is destroyed by now, so this frame must leave the last position, (-4, 0, 2) plus
    // (0, 1, 0), untouched.
    driver.Step();
    EXPECT_EQ(follower->Owner().WorldPosition(), glm::vec3(-4, 1, 2));
}

TEST_F(LayoutWidgetsTest, AContentScalerIsAsTallAsItsShownChildrenAndItsExtraRoom) {
    RectTransform& list = MakeRect("List", canvas, {0, 0}, {200, 10});
    MakeRect("A", &list.Owner(), {0, 0}, {200, 40});
    MakeRect("B", &list.Owner(), {0, 0}, {200, 60});
    MakeRect("Hidden", &list.Owner(), {0, 0}, {200, 100}).Owner().SetActive(false);
    auto* scaler = list.Owner().AddComponent<Default::CanvasContentScaler>();
    scaler->additionHeight = 10;
    Layout();
    // 40 + 60 for the two active children plus 10 extra; the inactive one's 100 does not count.
    EXPECT_FLOAT_EQ(list.Size().y, 110);
    EXPECT_FLOAT_EQ(list.Size().x, 200) << "its width kept";
    MakeRect("C", &list.Owner(), {0, 0}, {200, 30});
    list.MarkDirty();
    Layout();
    EXPECT_FLOAT_EQ(list.Size().y, 140) << "a new row makes it taller";
}

TEST_F(LayoutWidgetsTest, ABackgroundIsScaledToCoverTheScreenOfAnyShape) {
    struct Case {
        float sprite, screen;
        glm::vec3 scale;
    };
    // Both numbers are width divided by height. Only the axis that falls short grows, by the ratio
    // of the two: 2 on 1 gives x = 2, 0.5 on 1 gives y = 1 / 0.5 = 2, and 1 on 2/3 gives x = 1.5.
    // A zero on either side leaves the scale at 1 and avoids a division by zero.
    for (Case c : {Case{2, 1, {2, 1, 1}}, Case{0.5f, 1, {1, 2, 1}}, Case{9.0f / 16, 9.0f / 16, {1, 1, 1}},
                   Case{1, 2.0f / 3, {1.5f, 1, 1}}, Case{0, 1, {1, 1, 1}}, Case{1, 0, {1, 1, 1}}}) {
        const glm::vec3 scale = Default::BackgroundScaler::CoverScale(c.sprite, c.screen);
        EXPECT_NEAR(scale.x, c.scale.x, 1e-5f) << c.sprite << " on " << c.screen;
        EXPECT_NEAR(scale.y, c.scale.y, 1e-5f) << c.sprite << " on " << c.screen;
    }
    // A square picture over this 400 x 800 screen, and over a wide test screen.
    RectTransform& picture = MakeRect("Picture", canvas, {0, 0}, {300, 300});
    auto* background = picture.Owner().AddComponent<Default::BackgroundScaler>();
    Layout();
    driver.Step();
    // The screen's ratio is 400 / 800 = 0.5, so the square picture needs x = 1 / 0.5 = 2.
    EXPECT_NEAR(picture.Owner().LocalScale().x, 2, 1e-5f);
    EXPECT_NEAR(picture.Owner().LocalScale().y, 1, 1e-5f);
    // The test ratio takes the place of the real screen's, and Apply uses it at once without a
    // frame in between.
    background->testAspectRatio = {16, 9};
    background->Apply();
    EXPECT_NEAR(picture.Owner().LocalScale().x, 1, 1e-5f);
    EXPECT_NEAR(picture.Owner().LocalScale().y, 16.0f / 9, 1e-5f);
}

TEST_F(LayoutWidgetsTest, AnAutoRotationTurnsAtItsSpeedPlusAtMostItsRandomShare) {
    auto* spin = Make("Spin")->AddComponent<Default::AutoRotation>();
    spin->rotationVelocity = {0, 0, 90};
    spin->randomizeVelocity = {0, -50, 0};  // a negative share counts as none
    spin->unscaledTime = true;
    driver.Step(60);  // one second
    // The random share is added into rotationVelocity itself, so the field reads back as speed
    // plus share. Staying at 0 on y also keeps the turn purely about z, which makes the Euler
    // angle below comparable.
    EXPECT_EQ(spin->rotationVelocity.y, 0);
    const glm::vec3 turned = glm::degrees(glm::eulerAngles(spin->Owner().LocalRotation()));
    // At 90 degrees a second one frame turns 1.5 degrees, so the tolerance of 2 allows for one
    // frame more or less.
    EXPECT_NEAR(turned.z, 90, 2) << "a quarter turn in a second";
    auto* random = Make("Random")->AddComponent<Default::AutoRotation>();
    random->randomizeVelocity = {10, 0, 0};
    driver.Step();
    EXPECT_GE(random->rotationVelocity.x, 0);
    EXPECT_LE(random->rotationVelocity.x, 10);
}

TEST_F(LayoutWidgetsTest, DebugOnlyObjectsGoAtOnceUnlessForADeveloperAndAnObjectCanTakeItselfAway) {
    for (bool developer : {false, true}) {
        // The flag is static and shared by all instances, so it is set before the component
        // exists. It is set to false after the loop, as a leftover true would reach later tests in
        // the same process.
        Default::DestroyInRelease::developerRun = developer;
        engine::SceneObject* debug = Make("Debug");
        debug->AddComponent<Default::DestroyInRelease>();
        driver.Step();
        EXPECT_EQ(engine->FindObject("/Debug") != nullptr, developer);
        if (developer) engine->Destroy(debug);
        driver.Step();
    }
    Default::DestroyInRelease::developerRun = false;
    auto* self = Make("Self")->AddComponent<Default::DestroySelf>();
    driver.Step();
    // Having the component removes nothing by itself; the object goes only after Destroy() is
    // called.
    ASSERT_NE(engine->FindObject("/Self"), nullptr);
    self->Destroy();
    driver.Step();
    EXPECT_EQ(engine->FindObject("/Self"), nullptr);
}

}  // namespace

namespace {

// Builds a clip that moves x from 0 to 1 in a straight line over its length. The tests tell clips
// apart by name and time them by length.
std::shared_ptr<engine::AnimationClip> Clip(const std::string& name, float length) {
    auto clip = std::make_shared<engine::AnimationClip>();
    clip->name = name;
    clip->length = length;
    clip->Add("", engine::AnimatedProperty::PositionX, engine::AnimationCurve::Linear(0, 0, length, 1));
    return clip;
}

TEST_F(LayoutWidgetsTest, ASequencePlaysEachClipInTurnForItsLengthAndAWrapperPlaysTheDefaultOne) {
    // Created inactive so that both clips are in the player before activation sets the sequence
    // going.
    engine::SceneObject* object = Make("Animated", nullptr, false);
    auto* player = object->AddComponent<engine::AnimationPlayer>();
    player->AddClip(Clip("Rise", 0.5f));
    player->AddClip(Clip("Settle", 0.25f));
    auto* sequence = object->AddComponent<Utils::AnimationAsSequence>();
    object->SetActive(true);
    EXPECT_FALSE(player->playAutomatically);
    driver.Step(6);  // 0.1 s
    EXPECT_EQ(sequence->Current(), 0u);
    EXPECT_TRUE(player->IsPlaying("Rise"));
    // 36 steps make 0.6 s: Rise ended at 0.5 s and Settle lasts until 0.75 s. After 54 steps, 0.9
    // s, the index equals the number of clips, which marks the end.
    driver.Step(30);  // 0.6 s
    EXPECT_EQ(sequence->Current(), 1u);
    EXPECT_TRUE(player->IsPlaying("Settle"));
    EXPECT_FALSE(player->IsPlaying("Rise"));
    driver.Step(18);  // 0.9 s
    EXPECT_EQ(sequence->Current(), 2u) << "over";

    auto* wrapper = Make("Called")->AddComponent<Utils::AnimationCallsWrapper>();
    EXPECT_FALSE(wrapper->Play()) << "no player";
    // The player is added after the wrapper has already been called, so Play must look for it
    // again on a later call and not remember that there was none.
    auto* calledPlayer = wrapper->Owner().AddComponent<engine::AnimationPlayer>();
    EXPECT_FALSE(wrapper->Play()) << "no clip";
    calledPlayer->AddClip(Clip("Pop", 1));
    calledPlayer->AddClip(Clip("Other", 1));
    EXPECT_TRUE(wrapper->Play());
    EXPECT_TRUE(calledPlayer->IsPlaying("Pop")) << "the default clip, the first one";
}

}  // namespace

namespace {

TEST_F(LayoutWidgetsTest, AScreenshotHidesTheOverlaysForTheFrameItIsTakenInAndCountsItsFiles) {
    engine::SceneObject* overlay = Make("Overlay");
    engine::SceneObject* alreadyHidden = Make("AlreadyHidden", nullptr, false);
    auto* shots = Make("Shots")->AddComponent<Default::ScreenShotDiller>();
    shots->OffOnScreenshot = {overlay, alreadyHidden};
    shots->ScreenShotNum = 3;
    driver.Step();
    for (int picture = 3; picture < 5; ++picture) {
        shots->OnBackClick();
        shots->OnBackClick();  // pressed again while it is busy: one picture
        EXPECT_FALSE(overlay->ActiveSelf());
        EXPECT_FALSE(engine::ScreenshotRequests::Pending()) << "not the frame it hid them in";
        driver.Step();
        // The test stands in for the renderer here: Take hands over the file name and clears the
        // request. The press hides the overlays, the next step places the request, and the step
        // after brings the overlays back.
        std::optional<std::string> file = engine::ScreenshotRequests::Take();
        ASSERT_TRUE(file.has_value());
        EXPECT_EQ(std::filesystem::path(*file).filename(), "screen_" + std::to_string(picture) + ".png");
        EXPECT_EQ(std::filesystem::path(*file).parent_path(), engine->Data().Path());
        EXPECT_FALSE(engine::ScreenshotRequests::Pending()) << "one picture per press";
        EXPECT_FALSE(overlay->ActiveSelf()) << "hidden while the frame is drawn";
        driver.Step();
        EXPECT_TRUE(overlay->ActiveSelf()) << "back on the frame after";
        EXPECT_FALSE(alreadyHidden->ActiveSelf()) << "what was hidden before stays hidden";
        EXPECT_FALSE(shots->Busy());
    }
    // The key works only when it listens (a developer's run).
    engine->GetInput().PressKey("F12");
    driver.Step(3);
    EXPECT_FALSE(engine::ScreenshotRequests::Pending());
    shots->listenToKey = true;
    engine->GetInput().PressKey("F12");
    // One step notices the key and hides the overlays; the request follows a frame later, so a
    // single step would be too few.
    driver.Step(2);
    EXPECT_TRUE(engine::ScreenshotRequests::Take().has_value());
}

}  // namespace
