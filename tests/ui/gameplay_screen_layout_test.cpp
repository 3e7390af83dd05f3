// The gameplay screen and every window at a table of window sizes, upright and wide, from the smallest
// supported window to a 4K one and a high-DPI laptop's: read from the UI rectangles, every window stands
// whole inside the screen, and the bars at the top, the boost buttons, the menu panel and the marker
// never cover one another, at each height of the panel. And at the smallest window every text of both
// languages fits its box.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/device.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text.h"
#include "economy/income_controller.h"
#include "tests/ui/modals/windows_fixture.h"
#include "ui/gameplay_screen_layout.h"
#include "ui/modals/bonus_offline_income_modal.h"
#include "ui/modals/message_modal.h"
#include "ui/modals/rate_us_modal.h"
#include "ui/new_buildings/new_buildings.h"
#include "ui/resize_controllers/rect_resizer.h"

namespace {

using engine::SceneObject;
using engine::ui::Rect;
using engine::ui::RectTransform;

// Square, upright and wide shapes are mixed, because the layout depends on the proportions as well
// as on the number of pixels.
const glm::vec2 sizes[] = {{480, 480},  {540, 960},   {480, 854},   {800, 600},   {1024, 768},  {1280, 720},
                           {1600, 900}, {1920, 1080}, {2560, 1080}, {2560, 1440}, {1080, 1920}, {3840, 2160}};

bool Overlap(const Rect& a, const Rect& b) {
    // Rectangles that touch or cross by up to half a pixel count as apart, which forgives
    // rounding. If one ends at 100, a neighbour starting at 99.6 is clear of it and one starting
    // at 99 overlaps it.
    const float eps = 0.5f;
    return a.min.x < b.Max().x - eps && b.min.x < a.Max().x - eps && a.min.y < b.Max().y - eps && b.min.y < a.Max().y - eps;
}

std::string Describe(const Rect& r) {
    return "[" + std::to_string(r.min.x) + ", " + std::to_string(r.min.y) + " .. " + std::to_string(r.Max().x) + ", " +
           std::to_string(r.Max().y) + "]";
}

// Measures the running game's screen from its objects' rectangles, without drawing a picture. The
// HUD checks take a list of named pieces, while the window checks walk the object tree beneath a
// canvas.
class ScreenLayout : public WindowsTesting::GameplayWindows {
protected:
    // The part of the name before a slash says which button a piece belongs to; ExpectHudApart
    // relies on it to let the face, caption and timer of one button overlap.
    struct Piece {
        std::string name;
        Rect rect;
    };

    void Resize(glm::vec2 size) {
        engine->GetScreen().SetSize(size);
        // The rectangles are read only after a few frames, so that the layout has followed the new
        // size.
        driver.Step(3);
    }
    // The object must exist: the result of FindObject is dereferenced without a check, so a
    // renamed object crashes the test instead of failing an expectation.
    Rect ScreenRectOf(const std::string& path) { return RectTransform::Of(*engine->FindObject(path)).ScreenRect(); }

    // What stands on the gameplay screen and must not be covered: the bars, each boost button that
    // shows (its face, caption and timer), the panel, and the marker's face while it shows.
    std::vector<Piece> HudPieces() {
        std::vector<Piece> pieces;
        for (const char* bar : {"Soft", "Hard", "IncomePerSecond", "BuildingProgress"})
            pieces.push_back({bar, ScreenRectOf(std::string("/MoneyHud/") + bar)});
        pieces.push_back({"Menu", ScreenRectOf("/UI/Menu")});
        auto* group = engine->FindObject("/UI/Boosts")->GetComponent<engine::ui::CanvasGroup>();
        // A group faded to 0.01 or less counts as hidden and its buttons are left out. Without a
        // group nothing can fade them, so they count as shown.
        if (!group || group->alpha > 0.01f) {
            for (const char* boost : {"IncomeRate", "TimeMachine", "Roulette", "MoneyHard"}) {
                SceneObject* button = engine->FindObject(std::string("/UI/Boosts/") + boost);
                for (const char* part : {"Face", "Caption", "Timer"})
                    if (SceneObject* o = button->FindChild(part); o && o->ActiveInHierarchy())
                        pieces.push_back({std::string(boost) + "/" + part, RectTransform::Of(*o).ScreenRect()});
            }
        }
        auto* marker = engine->FindComponent<UI::NewBuildings>();
        if (marker && marker->Owner().ActiveInHierarchy() && (!marker->group || marker->group->alpha > 0.01f)) {
            // The marker has two faces, and the one measured follows its present state. The other
            // would add a rectangle that the player does not see.
            SceneObject* face = marker->IsAvailable() ? marker->availableUI.Get() : marker->unavailableUI.Get();
            if (face && face->ActiveInHierarchy()) pieces.push_back({"Marker", RectTransform::Of(*face).ScreenRect()});
        }
        return pieces;
    }

    void ExpectHudApart(glm::vec2 screen) {
        const std::vector<Piece> pieces = HudPieces();
        const Rect whole{{0, 0}, screen};
        for (size_t i = 0; i < pieces.size(); ++i) {
            const Rect& r = pieces[i].rect;
            // A pixel of slack allows for rounding at the sides and the top. For the bottom there
            // is only the overlap with the screen below, so a piece may reach past that edge but
            // not lie wholly off it.
            EXPECT_GE(r.min.x, -1) << pieces[i].name << " " << Describe(r);
            EXPECT_LE(r.Max().x, screen.x + 1) << pieces[i].name << " " << Describe(r);
            EXPECT_LE(r.Max().y, screen.y + 1) << pieces[i].name << " " << Describe(r);
            EXPECT_TRUE(Overlap(r, whole)) << pieces[i].name << " is off the screen";
            // Starting at i + 1 compares each pair once and no piece with itself.
            for (size_t j = i + 1; j < pieces.size(); ++j) {
                // A button's own parts are one button.
                if (pieces[i].name.substr(0, pieces[i].name.find('/')) == pieces[j].name.substr(0, pieces[j].name.find('/')))
                    continue;
                EXPECT_FALSE(Overlap(r, pieces[j].rect))
                    << pieces[i].name << " " << Describe(r) << " covers " << pieces[j].name << " " << Describe(pieces[j].rect);
            }
        }
    }

    // Every picture and text of the window's canvas (its dimmed backdrop apart) inside the screen.
    void ExpectInside(SceneObject& object, glm::vec2 screen, const std::string& window) {
        // Returning here skips the children as well, so nothing beneath a backdrop or an inactive
        // object is measured.
        if (!object.ActiveInHierarchy() || object.Name() == "Dim" || object.Name() == "Backdrop") return;
        // Objects without a graphic only group others. Their rectangles may be larger than the
        // screen without anything being visible there, so they are passed over, but their children
        // are still visited.
        if (object.GetComponent<engine::ui::Graphic>() && object.GetComponent<RectTransform>()) {
            const Rect r = RectTransform::Of(object).ScreenRect();
            const bool inside = r.min.x >= -1 && r.min.y >= -1 && r.Max().x <= screen.x + 1 && r.Max().y <= screen.y + 1;
            EXPECT_TRUE(inside) << window << ": " << object.Name() << " " << Describe(r);
        }
        for (size_t i = 0; i < object.ChildCount(); ++i) ExpectInside(*object.Child(i), screen, window);
    }

    std::set<engine::ui::Canvas*> Canvases() {
        const auto all = engine->FindComponents<engine::ui::Canvas>();
        return {all.begin(), all.end()};
    }

    // Opens a window the way the game does, checks it and closes it again.
    template <class Open>
    void CheckWindow(const std::string& name, glm::vec2 screen, Open open) {
        // The windows do not hand back an object to check, so a new one is recognised by its
        // canvas: whatever was not there before open() belongs to it.
        const std::set<engine::ui::Canvas*> before = Canvases();
        open();
        driver.Step(40);  // its opening animation played out
        int found = 0;
        // Canvases() returns a set of its own, so destroying a canvas inside the loop does not
        // disturb the iteration.
        for (engine::ui::Canvas* canvas : Canvases()) {
            if (before.count(canvas)) continue;
            ++found;
            ExpectInside(canvas->Owner(), screen, name);
            if (texts) CheckTexts(canvas->Owner(), name);
            // The window is removed without its closing animation. If it stayed, it would lie over
            // the screen for the next check.
            engine->Destroy(&canvas->Owner());
        }
        // Without this count a window that failed to open would pass, since there would be nothing
        // to measure.
        EXPECT_GT(found, 0) << name << " did not open";
        driver.Step(2);
    }

    void CheckEveryWindow(glm::vec2 screen) {
        for (const char* boost : {"IncomeRate", "TimeMachine", "MoneyHard", "Roulette"})
            CheckWindow(boost, screen, [&] { Gameplay::BoostsController::Interact(Boost(boost), WindowsTesting::Cause::None); });
        CheckWindow("offline income", screen, [] {
            Gameplay::IncomeController::OfflineIncomeInfo income;
            // A nine-digit amount and eight hours, 28800 seconds, give the window long values to
            // fit.
            income.Amount = 123456789;
            income.Duration = 8 * 3600;
            income.IsVerified = true;
            UI::Modals::BonusOfflineIncomeModal::Show(income);
        });
        CheckWindow("new landmark", screen, [] { UI::Modals::BonusNewBuildingModal::Show("EiffelTower"); });
        CheckWindow("not enough gems", screen, [] { UI::Modals::MessageModal::ShowHardNotEnough(); });
        CheckWindow("rating", screen, [] { UI::Modals::RateUsModal::Show(); });
    }

    // Every text that shows fits its box whole (shrunk as far as it may, not cut).
    void CheckTexts(SceneObject& root, const std::string& where) {
        // Walks the tree with a stack of its own instead of recursion. An inactive object is
        // dropped before its children are pushed, so the whole branch goes unchecked.
        std::vector<SceneObject*> stack{&root};
        while (!stack.empty()) {
            SceneObject* o = stack.back();
            stack.pop_back();
            if (!o->ActiveInHierarchy()) continue;
            for (size_t i = 0; i < o->ChildCount(); ++i) stack.push_back(o->Child(i));
            auto* text = o->GetComponent<engine::ui::Text>();
            if (!text || text->GetText().empty() || !text->IsActiveAndEnabled()) continue;
            ++textsChecked;
            // Adds 1 when the text has a width and 0 when it has none. The total is later held
            // against textsChecked to show that the sizes are real.
            textsMeasured += text->ShownWidth() > 0;
            const glm::vec2 box = text->Owner().GetComponent<RectTransform>()->GetRect().size;
            const engine::ui::Text::Fit& fit = text->Shown();
            EXPECT_FALSE(fit.truncated) << where << ": \"" << text->GetText() << "\" (" << o->Name() << ") is cut in "
                                        << box.x << " x " << box.y;
            // A text allowed to run over its box is not cut by the sides, so `truncated` would not
            // reveal that it is too wide. Its width is compared with the box here, with a pixel of
            // slack.
            if (text->HorizontalOverflow() == engine::ui::Text::Overflow::Overflow) {
                EXPECT_LE(text->ShownWidth(), box.x + 1) << where << ": \"" << text->GetText() << "\" (" << o->Name()
                                                         << ") is wider than its box, " << box.x;
            }
        }
    }

    void CheckGameplayTexts() {
        for (const char* root : {"/MoneyHud", "/UI", "/NewBuildings"}) CheckTexts(*engine->FindObject(root), root);
    }

    // Off by default, so the sweep over the window sizes checks rectangles alone; ScreenTexts
    // turns it on.
    bool texts = false;
    int textsChecked = 0, textsMeasured = 0;
};

TEST_F(ScreenLayout, AtEveryWindowSizeWindowsStayWholeAndTheHudPiecesApart) {
    BuildFirstPiece();
    auto* panel = engine->FindObject("/UI/Menu")->GetComponent<UI::ResizeControllers::RectResizer>();
    ASSERT_NE(panel, nullptr);
    for (glm::vec2 size : sizes) {
        SCOPED_TRACE(std::to_string(int(size.x)) + " x " + std::to_string(int(size.y)));
        Resize(size);
        for (int preset = 0; preset < 3; ++preset) {
            SCOPED_TRACE("panel preset " + std::to_string(preset));
            panel->SetPresetIndex(preset);
            // The panel gets 60 frames to settle at its new height before it is measured. Reading
            // sooner could judge a position that is only passed on the way.
            driver.Step(60);
            ExpectHudApart(size);
        }
        panel->SetPresetIndex(0);
        driver.Step(60);
        // The panel stays in the screen, and wide it leaves the view most of the width.
        const Rect menu = ScreenRectOf("/UI/Menu");
        // Wide means at least 1.2 times as wide as high: 800 x 600 has a ratio of 1.33 and is held
        // to the limit of 60 % of the width, 480 pixels, while 480 x 480 is not.
        if (size.x >= size.y * 1.2f) {
            EXPECT_LE(menu.size.x, size.x * 0.6f) << "a wide window keeps a phone-wide panel";
        }
        // The camera draws the building where the panel is not.
        const Rect view = ScreenRectOf("/MoneyHud/FramingArea");
        EXPECT_FALSE(Overlap(view, menu)) << "framed under the panel: " << Describe(view) << " / " << Describe(menu);
        // A quarter of the area is the least accepted: at 480 x 480 the view must keep more than
        // 57600 square pixels.
        EXPECT_GT(view.size.x * view.size.y, size.x * size.y * 0.25f) << "the view keeps a good part of the screen";
        CheckEveryWindow(size);
    }
}

// Repeats the checks in each language. ScreenLayout supplies the game and the helpers, and the
// parameter interface supplies the language through GetParam().
class ScreenTexts : public ScreenLayout, public ::testing::WithParamInterface<engine::SystemLanguage> {
protected:
    // The language is forced from the hook before the start, so the texts are made in it from the
    // beginning and need no switch later.
    void BeforeStart() override { engine::Device::SetLanguageOverride(GetParam()); }
    void TearDown() override {
        // The override is set through a static call and belongs to no fixture, so it would outlive
        // this test and change the language of those that follow in the process.
        engine::Device::SetLanguageOverride(std::nullopt);
        ScreenLayout::TearDown();
    }
};

// Checks the gameplay screen as it opens, then after a tap on each of two tabs, then the windows.
// Only texts that are active at the moment are examined, which is why the tabs have to be opened
// one by one.
TEST_P(ScreenTexts, EveryTextFitsItsBoxAtTheSmallestWindow) {
    BuildFirstPiece();
    texts = true;
    // Both sizes are 480 high, once square and once wide, so the short height is tried with both
    // shapes.
    for (glm::vec2 size : {glm::vec2{480, 480}, glm::vec2{800, 480}}) {
        SCOPED_TRACE(std::to_string(int(size.x)) + " x " + std::to_string(int(size.y)));
        Resize(size);
        auto* panel = engine->FindObject("/UI/Menu")->GetComponent<UI::ResizeControllers::RectResizer>();
        panel->SetPresetIndex(2);  // every row of the panel that fits shows
        driver.Step(60);
        CheckGameplayTexts();
        for (const char* tab : {"Upgrades", "Shop"}) {
            SceneObject* button = engine->FindObject(std::string("/UI/Menu/Tabs/") + tab);
            ASSERT_NE(button, nullptr) << tab;
            // The tab is opened by a tap at its centre and not by a call to the panel, so the
            // button must also be reachable where it is drawn.
            TapAt(RectTransform::Of(*button).ScreenRect().Center());
            driver.Step(30);
            CheckGameplayTexts();
        }
        CheckEveryWindow(size);
    }
    // CheckTexts passes when it finds nothing, so the test also asks for more than 100 texts in
    // all, and for a width above 0 for each of them.
    EXPECT_GT(textsChecked, 100) << "the texts were found";
    EXPECT_EQ(textsMeasured, textsChecked) << "every text was measured in the game's font";
}

// The last argument names each case after its language, so a failure reads English or Russian and
// not a bare index. GoogleTest accepts only letters, digits and underscores in such names.
INSTANTIATE_TEST_SUITE_P(Languages, ScreenTexts,
                         ::testing::Values(engine::SystemLanguage::English, engine::SystemLanguage::Russian),
                         [](const auto& info) { return info.param == engine::SystemLanguage::Russian ? "Russian" : "English"; });

}  // namespace
