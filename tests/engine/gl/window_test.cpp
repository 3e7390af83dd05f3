// The real window and renderer. They need a display: CI runs this program under xvfb-run, where
// OpenGL is Mesa's software renderer. Without DISPLAY every test here is skipped.

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "engine/engine.h"
#include "engine/ui/ui_system.h"
#include "engine/gl/canvas_renderer.h"
#include "engine/gl/screenshot.h"
#include "engine/gl/window.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "tests/common/engine_fixture.h"
#include "tests/common/png_image.h"
#include "tests/common/temp_dir.h"
#include "tests/engine/gl/ui_builder.h"

namespace {

using engine::Color;
using testing_support::MakePixelCanvas;
using testing_support::MakeRectAt;
using engine::gl::InputEvent;
using engine::gl::InputEventKind;
using testing_support::PngImage;

// Small enough that the tests can name single pixels; the positions below, such as the text's
// centre at x = 100, are worked out from this size.
constexpr int Width = 200, Height = 160;
const Color Background = Color::Rgb(20, 24, 38);
const Color Red = Color::Rgb(200, 40, 60);

// Compares the channel that is furthest off with the tolerance, so one wrong channel is enough to
// fail. The default of 1 leaves room for rounding between float colours and bytes. x and y count
// from the picture's top left. A mismatch is not fatal, so one run can report several wrong
// pixels.
void ExpectColor(const PngImage& image, int x, int y, glm::ivec3 expected, int tolerance = 1) {
    const glm::ivec3 got = image.At(x, y);
    const glm::ivec3 off = glm::abs(got - expected);
    EXPECT_LE(std::max({off.x, off.y, off.z}), tolerance)
        << "pixel " << x << "," << y << " is " << got.x << "," << got.y << "," << got.z << ", expected " << expected.x
        << "," << expected.y << "," << expected.z;
}

// Rounds rather than truncates: 40 / 255 kept as a float may come back as 39.999, which a plain
// cast would turn into 39. Alpha is dropped.
glm::ivec3 Bytes(const Color& c) { return glm::ivec3(glm::round(glm::vec3(c.r, c.g, c.b) * 255.0f)); }

// Holds one connection to the display for the whole run. An X server resets when its last client
// leaves and refuses connections for a moment meanwhile, which made the next test's window fail to open.
class DisplayConnection : public ::testing::Environment {
public:
    void SetUp() override {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11,wayland");  // as the window asks, or SDL may pick an invisible one
        // SDL counts the initialisations of a subsystem, so this one keeps video up while windows
        // open and close with balanced calls of their own. held_ stays false without DISPLAY or
        // when SDL fails, and the run still goes on.
        held_ = std::getenv("DISPLAY") && SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
    }
    // Gives back only what SetUp took, to keep SDL's count balanced.
    void TearDown() override {
        if (held_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }

private:
    bool held_ = false;
};
// Registered during static initialisation, before the tests run. GoogleTest owns the object and
// deletes it, so nothing here may; the pointer exists only to make the call happen.
[[maybe_unused]] ::testing::Environment* const displayConnection = ::testing::AddGlobalTestEnvironment(new DisplayConnection);

// GoogleTest builds a new fixture for each test, so each gets its own window and its own folder
// for pictures. Members go in reverse order: the window closes before the folder is removed.
class WindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Skipping here, or failing the assertion below, keeps the test body from running, so the
        // bodies can take an open window for granted.
        if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display (DISPLAY is not set); run under xvfb-run -a";
        std::string error;
        ASSERT_TRUE(window.Open(Width, Height, &error)) << error;
    }

    std::string Screenshot(const char* name) { return (folder.Path() / name).string(); }

    testing_support::TempDir folder;
    engine::gl::Window window;
};

engine::ui::Image* AddImage(engine::SceneObject* o, Color color, float radius = 0) {
    auto* image = o->AddComponent<engine::ui::Image>();
    image->color = color;
    image->SetCornerRadius(radius);
    return image;
}

engine::ui::Text* AddText(engine::SceneObject* o, const std::string& text, float size, engine::ui::TextAnchor align) {
    auto* t = o->AddComponent<engine::ui::Text>();
    t->SetText(text);
    t->SetFontSize(size);
    t->SetAlignment(align);
    // Lets a long line run past its rectangle; the rows of thin stems in the small-text test need
    // that.
    t->SetHorizontalOverflow(engine::ui::Text::Overflow::Overflow);
    return t;
}

// Builds the UI's draw list for the window's size and draws it.
void RenderUi(engine::Engine& e, engine::gl::CanvasRenderer& renderer, engine::gl::Window& window, Color clear) {
    // The size has to be set before the list is built, as the layout depends on it. Taking it from
    // the window on each call keeps canvas and drawable equal.
    e.GetScreen().SetSize(window.DrawableSize());
    e.Ui().BuildDrawList();
    renderer.Render(e.Ui().GetDrawList(), window.DrawableSize(), &clear);
}

TEST_F(WindowTest, DrawsRectanglesAndTextIntoTheScreenshot) {
    engine::gl::CanvasRenderer renderer;
    std::string error;
    ASSERT_TRUE(renderer.Init("", &error)) << error;
    // Checked apart from Init, so that a machine without the font gets this hint instead of a
    // puzzling failure of the text checks.
    ASSERT_TRUE(renderer.HasFont()) << "install fonts-dejavu-core";
    // The pixel checks below hold only when one window unit is one drawable pixel, which a scaled
    // display would break.
    ASSERT_EQ(window.DrawableSize(), glm::ivec2(Width, Height));

    engine::Engine e;
    engine::SceneObject* canvas = MakePixelCanvas(e);
    // Positions are given from the top left, with Height passed along for the turn to the canvas's
    // upward y. This one covers columns 10 to 69 and rows 10 to 49.
    AddImage(MakeRectAt(e, "Red", canvas, 10, 10, 60, 40, Height), Red);
    AddImage(MakeRectAt(e, "Green", canvas, 100, 10, 80, 80, Height), Color::Rgb(40, 180, 90), 20);
    // Lies at rows 60 to 99, clear of the red rectangle, so that only the background shows
    // through.
    AddImage(MakeRectAt(e, "Veil", canvas, 10, 60, 60, 40, Height), Color{1, 1, 1, 0.5f});
    AddText(MakeRectAt(e, "Text", canvas, 0, 110, 200, 40, Height), "Жар AV", 32, engine::ui::TextAnchor::UpperCenter);
    RenderUi(e, renderer, window, Background);
    ASSERT_TRUE(engine::gl::SaveScreenshot(Screenshot("frame.png"), &error)) << error;

    const PngImage image = PngImage::Load(Screenshot("frame.png"));
    ASSERT_EQ(image.width, Width);
    ASSERT_EQ(image.height, Height);
    const glm::ivec3 background = Bytes(Background);
    // A sharp rectangle covers exactly its pixels, the right way up.
    ExpectColor(image, 40, 30, Bytes(Red));
    // The first and last pixels inside, then their diagonal neighbours outside: 10 + 60 - 1 = 69
    // across and 10 + 40 - 1 = 49 down. An edge shifted by one pixel fails one of these four
    // checks.
    ExpectColor(image, 10, 10, Bytes(Red));
    ExpectColor(image, 69, 49, Bytes(Red));
    ExpectColor(image, 9, 9, background);
    ExpectColor(image, 70, 50, background);
    // A rounded one leaves its corners empty but not its edges.
    ExpectColor(image, 140, 50, {40, 180, 90});
    ExpectColor(image, 140, 11, {40, 180, 90});
    // The top left corner's circle has its centre at (120, 30) and a radius of 20. The middle of
    // this pixel is 17.5 away both ways, about 24.7 in all, so it lies outside. The pixel at (140,
    // 11) is halfway along the top edge, where the rounding does not reach.
    ExpectColor(image, 102, 12, background);
    ExpectColor(image, 178, 88, background);
    // Half-transparent white lies over the background.
    ExpectColor(image, 40, 80, (glm::ivec3(255) + background) / 2, 2);

    // The text is drawn, centred on its anchor.
    int inked = 0, minX = Width, maxX = 0;
    // Starts below the veil, whose last row is 99: its red is about 137 and would pass the
    // threshold of 128 as ink. The background's red of 20 stays well under it.
    for (int y = 105; y < Height; ++y)
        for (int x = 0; x < Width; ++x)
            if (image.At(x, y).x > 128) ++inked, minX = std::min(minX, x), maxX = std::max(maxX, x);
    // This check must stand beside the next: with no ink at all minX stays 200 and maxX 0, and
    // their middle would still be 100. The 4 pixels of slack there allow for uneven space at the
    // sides of the first and last letters.
    EXPECT_GT(inked, 100);
    EXPECT_NEAR((minX + maxX) / 2.0, 100, 4);
}

// Ink of each separate vertical stroke between rows y0 and y1, summed over the columns it touches.
std::vector<int> StrokeInk(const PngImage& image, int y0, int y1) {
    // Each column counts with its brightest red value, and neighbouring lit columns form one
    // stroke. Columns of 0, 100, 155, 0, 255 give {255, 255}: a stem shared by two pixels weighs
    // as much as one that fills a single pixel. Taking the brightest row rather than a sum keeps
    // the stem's height out of the result.
    std::vector<int> ink;
    bool inStroke = false;
    for (int x = 0; x < image.width; ++x) {
        int brightest = 0;
        for (int y = y0; y < y1; ++y) brightest = std::max(brightest, image.At(x, y).x);
        // A new entry is opened before anything is added, so back() below has an element to refer
        // to. Values up to 8 count as dark and end a stroke.
        if (brightest > 8 && !inStroke) ink.push_back(0);
        inStroke = brightest > 8;
        if (inStroke) ink.back() += brightest;
    }
    return ink;
}

TEST_F(WindowTest, SmallTextKeepsEveryThinStrokeAlike) {
    engine::gl::CanvasRenderer renderer;
    std::string error;
    ASSERT_TRUE(renderer.Init("", &error)) << error;
    ASSERT_TRUE(renderer.HasFont()) << "install fonts-dejavu-core";
    engine::Engine e;
    engine::SceneObject* canvas = MakePixelCanvas(e);
    // Stems about a pixel wide, at the many sub-pixel phases that the spacing gives: each must come out
    // with the same ink, whether it sits on a pixel or between two (not vanish, not double).
    const float sizes[] = {8, 9, 10, 11};
    // Each size gets its own band, 30 rows apart, so the strokes of one line can be measured
    // without the others.
    for (int line = 0; line < 4; ++line)
        AddText(MakeRectAt(e, "Line", canvas, 4, 4 + line * 30.0f, 196, 28, Height), "l l l l l l l l l l l l l l l l l l l l",
                sizes[line], engine::ui::TextAnchor::UpperLeft)
            ->color = Color{1, 1, 1, 1};
    // White on black makes the red byte a direct measure of how much of a pixel the glyph covers.
    RenderUi(e, renderer, window, Color{0, 0, 0, 1});
    ASSERT_TRUE(engine::gl::SaveScreenshot(Screenshot("small.png"), &error)) << error;

    const PngImage image = PngImage::Load(Screenshot("small.png"));
    ASSERT_EQ(image.width, Width);
    for (int line = 0; line < 4; ++line) {
        std::vector<int> ink = StrokeInk(image, line * 30, line * 30 + 28);
        // Fatal, because the code below needs strokes to work on: pop_back and the median are
        // undefined on an empty list. Stems that ran together would also show here as too few.
        ASSERT_GE(ink.size(), 15u) << "size " << sizes[line];
        ink.pop_back();  // the last one may be cut by the window's edge
        // Sorts a copy, so that ink keeps its order from left to right and the index in a message
        // names the real stem.
        std::vector<int> sorted = ink;
        std::sort(sorted.begin(), sorted.end());
        // The median is hardly moved by a few bad stems, while a mean would drift towards them.
        // With a median of 200 each stem must lie between 150 and 260.
        const int median = sorted[sorted.size() / 2];
        for (size_t i = 0; i < ink.size(); ++i) {
            EXPECT_GT(ink[i], median * 0.75) << "size " << sizes[line] << " stem " << i;
            EXPECT_LT(ink[i], median * 1.3) << "size " << sizes[line] << " stem " << i;
        }
    }
}

// One red square, 40 pixels wide, in the middle of the screen.
void MakeSquare(engine::Engine& e) {
    engine::SceneObject* canvas = MakePixelCanvas(e);
    engine::SceneObject* square = e.CreateObject("Square", canvas);
    // Only the size is set; the transform's defaults put it in the middle. In a window of 200 by
    // 160 it covers columns 80 to 119 and rows 60 to 99.
    engine::ui::RectTransform::Of(*square).SetSizeDelta({40, 40});
    AddImage(square, Red);
}

// Adds an engine for the window to drive and writes its focus, pause and quit notices into one
// journal, so that tests can check their order across the three kinds.
class WindowLoopTest : public WindowTest {
protected:
    WindowLoopTest() {
        engine.OnAppFocus.Add([this](bool focused) { journal.Add(focused ? "focus" : "blur"); });
        engine.OnAppPause.Add([this](bool paused) { journal.Add(paused ? "pause" : "resume"); });
        engine.OnAppQuit.Add([this] { journal.Add("quit"); });
    }
    // Takes the platform's own start-up events out of the way.
    void Drain() {
        // The order matters: the pump hands the waiting events to the engine, the step lets it act
        // on them, and only then is the journal emptied.
        window.PumpEvents(engine);
        engine.Step(1.0 / 60);
        journal.Clear();
    }
    // Asking for more lines than there are gives the whole journal, so a test that got too few
    // fails in its comparison instead of reading out of bounds.
    std::vector<std::string> Last(size_t n) const {
        return {journal.lines.end() - static_cast<std::ptrdiff_t>(std::min(n, journal.lines.size())), journal.lines.end()};
    }
    std::vector<std::string> First(size_t n) const {
        return {journal.lines.begin(), journal.lines.begin() + static_cast<std::ptrdiff_t>(std::min(n, journal.lines.size()))};
    }

    // Shares its name with the namespace. Before :: the language looks up only namespaces, types
    // and templates, so engine::gl still means the namespace inside the tests.
    engine::Engine engine;
    testing_support::Journal journal;
};

TEST_F(WindowLoopTest, RunSecondsClosesLikeAPlayerAndTheLastFrameCanBeSaved) {
    engine::gl::CanvasRenderer renderer;
    std::string error;
    ASSERT_TRUE(renderer.Init("", &error)) << error;
    MakeSquare(engine);
    bool saved = false;
    std::string screenshotError;
    // The callback holds references to locals of this test, while the engine belongs to the
    // fixture and lives longer; no frame may run after the body ends.
    engine.SetRenderCallback([&] {
        renderer.Render(engine.Ui().GetDrawList(), window.DrawableSize(), &engine.Ui().clearColor);
        // Saves in a frame drawn once the engine has quit. If the loop stopped without drawing
        // such a frame, saved would stay false and the assertion below would fail.
        if (engine.HasQuit()) saved = engine::gl::SaveScreenshot(Screenshot("last.png"), &screenshotError);
    });

    // Other tests' windows on the same display may take the focus; this one keeps its pace regardless.
    window.SetIdleFrameCap(engine::gl::Window::DefaultFramesPerSecond);
    window.RunLoop(engine, 0.25);

    EXPECT_TRUE(engine.HasQuit());
    // Only the end of the journal is compared, as the platform may have sent focus events of its
    // own at the start.
    EXPECT_EQ(Last(3), (std::vector<std::string>{"blur", "pause", "quit"}));
    EXPECT_GE(engine.TimeData().realTime, 0.25);
    EXPECT_GE(engine.TimeData().frameCount, 1u);  // how many fit in the time depends on the machine
    EXPECT_EQ(engine.Ui().ScreenSize(), glm::vec2(Width, Height));
    ASSERT_TRUE(saved) << screenshotError;
    const PngImage image = PngImage::Load(Screenshot("last.png"));
    ASSERT_EQ(image.width, Width);
    ExpectColor(image, Width / 2, Height / 2, Bytes(Red));
    ExpectColor(image, 5, 5, Bytes(engine.Ui().clearColor));
}

TEST_F(WindowLoopTest, QuitRequestEndsTheLoop) {
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    // Queued before the loop starts. The call below has no time limit, so this event is what
    // brings it to an end. SDL copies the event, so the local may go.
    SDL_PushEvent(&quit);
    window.RunLoop(engine);
    EXPECT_TRUE(engine.HasQuit());
    EXPECT_EQ(Last(3), (std::vector<std::string>{"blur", "pause", "quit"}));
}

// Addresses the event to the window whose GL context is current, which is the one under test. The
// other fields stay zero.
SDL_Event WindowEvent(Uint8 what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    e.window.windowID = SDL_GetWindowID(SDL_GL_GetCurrentWindow());
    return e;
}

TEST_F(WindowLoopTest, MinimiseAndFocusReachTheEngine) {
    Drain();
    for (Uint8 what : {SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_RESTORED, SDL_WINDOWEVENT_RESTORED,
                       SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_FOCUS_GAINED}) {
        SDL_Event e = WindowEvent(what);
        SDL_PushEvent(&e);
    }
    // One pump takes all five events, so this also shows that opposite changes within a single
    // pump are each reported and do not cancel out.
    window.PumpEvents(engine);
    engine.Step(1.0 / 60);
    // Only un-minimising resumes (a second restore is un-maximising); the platform may add its own after.
    EXPECT_EQ(First(4), (std::vector<std::string>{"pause", "resume", "blur", "focus"}));
    EXPECT_FALSE(engine.HasQuit());
}

TEST_F(WindowLoopTest, AWindowOutOfFocusRunsAFewFramesASecondWithGameTimeKeepingUp) {
    Drain();
    SDL_Event blur = WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    SDL_PushEvent(&blur);
    window.PumpEvents(engine);
    // The pump alone makes the window idle; no engine step is needed in between.
    ASSERT_TRUE(window.IsIdle());
    const uint64_t framesBefore = engine.TimeData().frameCount;
    const double gameBefore = engine.TimeData().unscaledTime;
    window.RunLoop(engine, 1.0);
    const uint64_t frames = engine.TimeData().frameCount - framesBefore;
    // The margin of 2 is for frames at the start and end of the second.
    EXPECT_LE(frames, static_cast<uint64_t>(engine::gl::Window::IdleFramesPerSecond) + 2);
    EXPECT_GE(frames, 2u);
    // Few frames must still cover the whole second, so each has to carry the real time that
    // passed. Ten frames of a fixed 1/60 s, say, would move the game only 0.17 s.
    EXPECT_NEAR(engine.TimeData().unscaledTime - gameBefore, 1.0, 0.25);
}

TEST_F(WindowLoopTest, F11AndAltEnterToggleFullScreen) {
    Drain();
    // Pumps after each key, so that one switch has been handled before the state is checked and
    // the next key is sent.
    const auto press = [&](SDL_Keycode key, Uint16 mod) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = key;
        e.key.keysym.mod = mod;
        e.key.windowID = SDL_GetWindowID(SDL_GL_GetCurrentWindow());
        SDL_PushEvent(&e);
        window.PumpEvents(engine);
    };
    press(SDLK_F11, KMOD_NONE);
    EXPECT_TRUE(window.IsFullscreen());
    press(SDLK_RETURN, KMOD_LALT);
    EXPECT_FALSE(window.IsFullscreen());
    press(SDLK_RETURN, KMOD_NONE);  // Enter alone is the game's
    EXPECT_FALSE(window.IsFullscreen());
    // The window system may resize the window some time after the request, so this polls for up to
    // 200 times 5 ms, about a second. Running out of time is no failure in itself; the expectation
    // after the loop decides.
    for (int i = 0; i < 200 && window.Size() != glm::ivec2(Width, Height); ++i) {
        SDL_Delay(5);
        window.PumpEvents(engine);
    }
    EXPECT_EQ(window.WindowedPlacement().size, glm::ivec2(Width, Height)) << "back to the size before";
}

TEST_F(WindowLoopTest, ResizingChangesTheCanvas) {
    Drain();
    // Goes straight to SDL, as a resize from outside would, so the new size can reach the canvas
    // only through the events that are pumped.
    SDL_SetWindowSize(SDL_GL_GetCurrentWindow(), 240, 180);
    for (int i = 0; i < 200 && engine.Ui().ScreenSize() != glm::vec2(240, 180); ++i) {
        SDL_Delay(5);
        window.PumpEvents(engine);
    }
    EXPECT_EQ(engine.Ui().ScreenSize(), glm::vec2(240, 180));
}

TEST_F(WindowLoopTest, PointerInputArrivesInCanvasPixelsYUp) {
    Drain();
    // Makes the scale 2 and the canvas 400 by 320, so a missed conversion from window units cannot
    // go unnoticed.
    engine.GetScreen().SetSize({Width * 2, Height * 2});  // a canvas twice the window's size
    std::vector<SDL_Event> events;
    // SDL_Event is a union, so only the member that belongs to the type may be filled: motion for
    // moves, button for presses and releases.
    const auto mouse = [&](Uint32 type, int x, int y, Uint32 which = 0) {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION) e.motion.x = x, e.motion.y = y, e.motion.which = which;
        else e.button.x = x, e.button.y = y, e.button.button = SDL_BUTTON_LEFT, e.button.which = which;
        events.push_back(e);
    };
    // SDL gives touch positions as fractions of the window from 0 to 1, not in pixels.
    const auto finger = [&](Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.touchId = 7, e.tfinger.fingerId = id, e.tfinger.x = x, e.tfinger.y = y;
        events.push_back(e);
    };
    mouse(SDL_MOUSEBUTTONDOWN, 50, 40);
    mouse(SDL_MOUSEMOTION, 60, 45);
    mouse(SDL_MOUSEBUTTONUP, 60, 45);
    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    // The wheel event carries its own mouse position, apart from that of the last move.
    wheel.wheel.preciseY = 1, wheel.wheel.y = 1, wheel.wheel.mouseX = 10, wheel.wheel.mouseY = 20;
    events.push_back(wheel);
    mouse(SDL_MOUSEBUTTONDOWN, 1, 1, SDL_TOUCH_MOUSEID);  // the platform's copy of a touch
    finger(SDL_FINGERDOWN, 100, 0.5f, 0.25f);
    finger(SDL_FINGERDOWN, 200, 0.25f, 0.5f);
    // Lifting finger 100 frees its pointer id 1, which finger 300 then takes, while finger 200
    // keeps id 2. Id 0 is the mouse.
    finger(SDL_FINGERUP, 100, 0.5f, 0.25f);
    finger(SDL_FINGERDOWN, 300, 1.0f, 1.0f);
    finger(SDL_FINGERMOTION, 200, 0.0f, 0.0f);
    finger(SDL_FINGERMOTION, 999, 0.0f, 0.0f);  // never went down
    for (SDL_Event& e : events) SDL_PushEvent(&e);
    window.PumpEvents(engine);

    using K = InputEventKind;
    struct Expected {
        K kind;
        int pointer;
        glm::vec2 position;
    };
    // x is doubled, and y is doubled and then turned over: the press at (50, 40) becomes (100, 320
    // - 80) = (100, 240). The finger at (0.5, 0.25) becomes (200, 320 - 80), the same height. The
    // copied touch has no entry, so the list goes from the wheel straight to pointer 1.
    const Expected expected[] = {
        {K::PointerDown, 0, {100, 240}}, {K::PointerMove, 0, {120, 230}}, {K::PointerUp, 0, {120, 230}},
        {K::Wheel, 0, {20, 280}},        {K::PointerDown, 1, {200, 240}}, {K::PointerDown, 2, {100, 160}},
        {K::PointerUp, 1, {200, 240}},   {K::PointerDown, 1, {400, 0}},   {K::PointerMove, 2, {0, 320}},
    };
    const std::vector<InputEvent>& got = window.Input().events;
    // More events are allowed, since the platform may add its own behind the pushed ones; fewer
    // would make the indexing below run out of bounds.
    ASSERT_GE(got.size(), std::size(expected));
    for (size_t i = 0; i < std::size(expected); ++i) {
        EXPECT_EQ(got[i].kind, expected[i].kind) << i;
        EXPECT_EQ(got[i].pointerId, expected[i].pointer) << i;
        EXPECT_EQ(got[i].position, expected[i].position) << i;
    }
    EXPECT_EQ(got[0].button, SDL_BUTTON_LEFT);
    EXPECT_EQ(got[3].wheel, glm::vec2(0, 1));

    // The engine's input service has them too, from the next frame's input phase on.
    engine.Step(1.0 / 60);
    EXPECT_EQ(engine.GetInput().FrameEvents().size(), got.size());
    // Pointer 1 is down through its second owner, finger 300. The mouse, pointer 0, was pressed
    // and released within the same batch, so it counts as up.
    EXPECT_TRUE(engine.GetInput().IsPointerDown(1));
    EXPECT_EQ(engine.GetInput().FindTouch(2)->position, glm::vec2(0, 320));
    EXPECT_FALSE(engine.GetInput().IsPointerDown(0));

    window.PumpEvents(engine);
    // Looks only for presses, because the real display may put other events into the new list.
    EXPECT_TRUE(std::none_of(window.Input().events.begin(), window.Input().events.end(),
                             [](const InputEvent& e) { return e.kind == K::PointerDown; }))
        << "each pump starts a fresh list";
}

}  // namespace
