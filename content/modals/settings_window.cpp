/*
 * Builds the settings window's object tree and registers its builder as a template. The builder
 * makes the panel, then a tab and a page per index, then fills the four pages. Small row helpers
 * lay out a labelled band and return its controls, which the page functions store in the
 * SettingsModal component; no click handlers are attached here, so behaviour is left to that
 * component. Order matters: the component exists before controls are stored in it, and the reset
 * question comes last to cover the rest.
 */
#include "content/modals/settings_window.h"

#include <array>

#include "content/modals/window_kit.h"
#include "engine/ui/slider.h"
#include "engine/ui/toggle.h"
#include "ui/modals/settings_modal.h"
#include "ui/widgets/boost_icons.h"

namespace content {
namespace {

using engine::Color;
using engine::SceneObject;
using engine::ui::RectTransform;
using UI::Modals::SettingsModal;
using namespace windows;

// Children are placed from the panel's centre, so x runs from -250 to 250 and y from -430 to 430.
const glm::vec2 panelSize{500, 860};
// The step between rows, not a band's height: Row makes its band 54 high, which leaves a gap of 8.
constexpr float rowHeight = 62;
constexpr float firstRowY = 282;
const Color rowColor = Color::Rgb(244, 237, 224);
const Color trackOff = Color::Rgb(206, 200, 190);

// y points up, so later rows subtract: RowY(0) is 282 and RowY(5) is 282 - 310 = -28.
float RowY(int row) { return firstRowY - rowHeight * static_cast<float>(row); }

// A row's soft band and its label on the left.
SceneObject* Row(SceneObject* page, const std::string& name, float y, const std::string& labelKey) {
    RectTransform& band = Centered(name, page, {468, rowHeight - 8}, {0, y});
    Rounded(band, rowColor, 18)->raycastTarget = false;
    engine::ui::Text* label = Label(&band.Owner(), "Label", {250, 44}, {-95, 0}, 22, Palette::Ink(), labelKey);
    label->SetAlignment(engine::ui::TextAnchor::MiddleLeft);
    return &band.Owner();
}

// Lip and face are circles, as the radius 22 is half of 44. The button's target graphic is the
// face alone, so its state colours leave the lip as it is.
engine::ui::Button* RoundButton(SceneObject* parent, const std::string& name, glm::vec2 shift, const std::string& icon) {
    RectTransform& rect = Centered(name, parent, {44, 44}, shift);
    Rounded(Centered("Lip", &rect.Owner(), {44, 44}, {0, -3}), Color::Rgb(196, 88, 44), 22);
    engine::ui::Image* face = Rounded(Centered("Face", &rect.Owner(), {44, 44}), Palette::Ribbon(), 22);
    auto* image = Centered("Icon", &face->Owner(), {24, 24}).Owner().AddComponent<engine::ui::Image>();
    Common::UI::BoostIcons::Apply(*image, icon);
    image->raycastTarget = false;
    auto* button = rect.Owner().AddComponent<engine::ui::Button>();
    button->targetGraphic = face;
    return button;
}

// The controls fill the band's right part almost edge to edge: Previous covers x 34 to 78, Value
// 79 to 183 and Next 184 to 228. The value gets no key, since its text depends on the current
// choice.
SettingsModal::Choice ChoiceRow(SceneObject* page, const std::string& name, float y, const std::string& labelKey) {
    SceneObject* band = Row(page, name, y, labelKey);
    SettingsModal::Choice choice;
    choice.previous = RoundButton(band, "Previous", {56, 0}, "chevronLeft");
    choice.next = RoundButton(band, "Next", {206, 0}, "chevronRight");
    choice.value = Label(band, "Value", {104, 40}, {131, 0}, 21, Palette::Ink());
    return choice;
}

// Two tracks of one size are stacked: the grey one takes the tap, the green one is the toggle's
// graphic and lets taps through. The knob is returned because the toggle is not told about it, so
// the modal has to place it.
SettingsModal::Switch SwitchRow(SceneObject* page, const std::string& name, float y, const std::string& labelKey) {
    SceneObject* band = Row(page, name, y, labelKey);
    RectTransform& track = Centered("Switch", band, {80, 40}, {180, 0});
    auto* off = Rounded(track, trackOff, 20);
    RectTransform& onTrack = Centered("On", &track.Owner(), {80, 40});
    auto* on = Rounded(onTrack, Palette::Green(), 20);
    on->raycastTarget = false;
    RectTransform& knob = Centered("Knob", &track.Owner(), {32, 32});
    // Anchored to the track's left edge, so x is a distance from there: 20 puts the 32 wide knob
    // at 4 to 36, the off end.
    knob.SetAnchors({0, 0.5f}, {0, 0.5f});
    knob.SetAnchoredPosition({20, 0});
    Rounded(knob, Color::Rgb(255, 255, 255), 16)->raycastTarget = false;
    auto* toggle = track.Owner().AddComponent<engine::ui::Toggle>();
    toggle->targetGraphic = off;
    toggle->graphic = on;
    return {toggle, &knob};
}

// Returns the slider and a value text without a key; nothing here links the two, so keeping them
// in step is left to the modal.
SettingsModal::Level LevelRow(SceneObject* page, const std::string& name, float y, const std::string& labelKey) {
    SceneObject* band = Row(page, name, y, labelKey);
    RectTransform& bar = Centered("Slider", band, {160, 14}, {96, 0});
    auto* track = Rounded(bar, trackOff, 7);
    RectTransform& fill = Centered("Fill", &bar.Owner(), {160, 14});
    fill.Stretch();
    Rounded(fill, Palette::Ribbon(), 7)->raycastTarget = false;
    RectTransform& handle = Centered("Handle", &bar.Owner(), {34, 34});
    handle.SetAnchors({0, 0.5f}, {0, 0.5f});
    Rounded(Centered("Ring", &handle.Owner(), {34, 34}), Color::Rgb(196, 88, 44), 17)->raycastTarget = false;
    Rounded(Centered("Dot", &handle.Owner(), {26, 26}), Color::Rgb(255, 255, 255), 13)->raycastTarget = false;
    // A taller invisible strip takes the finger, so the thin bar is easy to grab.
    RectTransform& grab = Centered("Grab", &bar.Owner(), {180, 48});
    auto* grabImage = grab.Owner().AddComponent<engine::ui::Image>();
    // Alpha 0 hides the strip while its image still takes touches. At 48 high it stays within the
    // band's 54 and does not reach into the neighbouring rows.
    grabImage->color = Color{1, 1, 1, 0};
    auto* slider = bar.Owner().AddComponent<engine::ui::Slider>();
    slider->targetGraphic = track;
    slider->fillRect = &fill;
    slider->handleRect = &handle;
    engine::ui::Text* value = Label(band, "Value", {60, 40}, {206, 0}, 19, Palette::Muted());
    return {slider, value};
}

WindowButton PageButton(SceneObject* page, const std::string& name, glm::vec2 size, glm::vec2 shift, Color color,
                        const std::string& key) {
    WindowButton b = BigButton(page, name, size, shift, color, "", key);
    b.label->SetFontSize(22);
    return b;
}

// The number given to RowY is the slot, so adding a row in the middle means renumbering those
// after it.
void GamePage(SettingsModal& modal, SceneObject* page) {
    modal.sound = LevelRow(page, "Sound", RowY(0), "Settings_Sound");
    modal.music = LevelRow(page, "Music", RowY(1), "Settings_Music");
    modal.mute = SwitchRow(page, "Mute", RowY(2), "Settings_Mute");
    modal.muteUnfocused = SwitchRow(page, "MuteUnfocused", RowY(3), "Settings_MuteUnfocused");
    modal.language = ChoiceRow(page, "Language", RowY(4), "Settings_Language");
    modal.notation = ChoiceRow(page, "Notation", RowY(5), "Settings_Notation");
}

void DisplayPage(SettingsModal& modal, SceneObject* page) {
    modal.uiScale = ChoiceRow(page, "UiScale", RowY(0), "Settings_UiScale");
    modal.frameCap = ChoiceRow(page, "FrameCap", RowY(1), "Settings_FrameCap");
    modal.fullscreen = SwitchRow(page, "Fullscreen", RowY(2), "Settings_Fullscreen");
    modal.reducedMotion = SwitchRow(page, "ReducedMotion", RowY(3), "Settings_ReducedMotion");
    modal.seeThrough = SwitchRow(page, "SeeThrough", RowY(4), "Settings_SeeThrough");
}

// Two lines share one band: the label covers y 1 to 25 and the path -23 to 1, so they meet without
// overlapping. The path text is returned to be filled in later.
engine::ui::Text* FolderRow(SceneObject* page, const std::string& name, float y, const std::string& labelKey) {
    RectTransform& band = Centered(name, page, {468, 56}, {0, y});
    Rounded(band, rowColor, 16)->raycastTarget = false;
    auto* label = Label(&band.Owner(), "Label", {440, 24}, {0, 13}, 17, Palette::Muted(), labelKey);
    label->SetAlignment(engine::ui::TextAnchor::MiddleLeft);
    auto* path = Label(&band.Owner(), "Path", {440, 24}, {0, -11}, 15, Palette::Ink());
    path->SetAlignment(engine::ui::TextAnchor::MiddleLeft);
    return path;
}

// Placed by hand instead of through RowY, so moving one item means checking its neighbours.
// LogFolder's band ends at 138, OpenFolder covers 72 to 128, and Export and Import cover 2 to 58
// with 12 between them.
void DataPage(SettingsModal& modal, SceneObject* page) {
    modal.dataFolder = FolderRow(page, "SavesFolder", 290, "Settings_SavesFolder");
    modal.configFolder = FolderRow(page, "SettingsFolder", 228, "Settings_SettingsFolder");
    modal.stateFolder = FolderRow(page, "LogFolder", 166, "Settings_LogFolder");
    modal.openFolder = PageButton(page, "OpenFolder", {300, 56}, {0, 100}, Palette::Blue(), "Settings_OpenFolder").button;
    modal.exportSave = PageButton(page, "Export", {220, 56}, {-116, 30}, Palette::Green(), "Settings_Export").button;
    modal.importSave = PageButton(page, "Import", {220, 56}, {116, 30}, Palette::Green(), "Settings_Import").button;
    modal.notifications = SwitchRow(page, "Notifications", -42, "Settings_Notifications");
    modal.analytics = SwitchRow(page, "Analytics", -104, "Settings_Analytics");
    modal.reset = PageButton(page, "Reset", {300, 56}, {0, -176}, Color::Rgb(226, 96, 84), "Settings_Reset").button;
}

// The keys and gestures, each on a key cap: a key's own name, or a word for a gesture.
void ControlsPage(SceneObject* page) {
    // cap wins over capKey; with both null the line shows the gear. An entry missing from the
    // array below would become a line of null pointers.
    struct Line {
        const char* cap;      // the key's name as printed on it
        const char* capKey;   // or a translated word
        const char* what;
    };
    const std::array<Line, 8> lines{{
        {"Esc", nullptr, "Controls_Escape"},
        {"Space", nullptr, "Controls_Space"},
        {"1  2  3", nullptr, "Controls_Tabs"},
        {"F11", nullptr, "Controls_Fullscreen"},
        {nullptr, "Controls_CapDrag", "Controls_Drag"},
        {nullptr, "Controls_CapWheel", "Controls_Wheel"},
        {nullptr, "Controls_CapTap", "Controls_Tap"},
        {nullptr, nullptr, "Controls_Settings"},
    }};
    for (size_t i = 0; i < lines.size(); ++i) {
        const float y = RowY(static_cast<int>(i));
        RectTransform& band = Centered("Key" + std::to_string(i), page, {468, rowHeight - 10}, {0, y});
        Rounded(band, rowColor, 16)->raycastTarget = false;
        RectTransform& cap = Centered("Cap", &band.Owner(), {104, 38}, {-172, 0});
        Rounded(Centered("Lip", &cap.Owner(), {104, 38}, {0, -3}), Color::Rgb(150, 146, 160), 10)->raycastTarget = false;
        auto* face = Rounded(Centered("Face", &cap.Owner(), {104, 38}), Color::Rgb(255, 255, 255), 10);
        face->raycastTarget = false;
        if (lines[i].cap) {
            Label(&cap.Owner(), "Key", {100, 36}, {0, 1}, 19, Palette::Ink())->SetText(lines[i].cap);
        } else if (lines[i].capKey) {
            Label(&cap.Owner(), "Key", {100, 36}, {0, 1}, 17, Palette::Ink(), lines[i].capKey);
        } else {
            // The gear itself, dark on the white cap.
            auto* gear = Centered("Gear", &cap.Owner(), {30, 30}).Owner().AddComponent<engine::ui::Image>();
            Common::UI::BoostIcons::Apply(*gear, "gear");
            gear->color = Palette::Ink();
            gear->raycastTarget = false;
        }
        auto* what = Label(&band.Owner(), "What", {330, 46}, {60, 0}, 18, Palette::Ink(), lines[i].what);
        what->SetAlignment(engine::ui::TextAnchor::MiddleLeft);
        what->SetHorizontalOverflow(engine::ui::Text::Overflow::Wrap);
    }
}

// The cover has the panel's size and keeps taking taps, so the controls beneath cannot be pressed
// while the question is open. Nothing is reset here; the two buttons are stored for the modal.
void ResetQuestion(SettingsModal& modal, SceneObject* panel) {
    RectTransform& cover = Centered("ResetQuestion", panel, panelSize);
    Rounded(cover, Color::Rgb(14, 18, 36, 0.55f), 30);
    RectTransform& box = Centered("Box", &cover.Owner(), {430, 250});
    Rounded(box, Palette::Cream(), 26);
    Label(&box.Owner(), "Question", {390, 110}, {0, 50}, 22, Palette::Ink(), "Settings_ResetQuestion")
        ->SetHorizontalOverflow(engine::ui::Text::Overflow::Wrap);
    modal.resetNo = PageButton(&box.Owner(), "No", {180, 64}, {-100, -70}, Color::Rgb(170, 170, 186), "Settings_ResetNo").button;
    modal.resetYes = PageButton(&box.Owner(), "Yes", {180, 64}, {100, -70}, Color::Rgb(226, 96, 84), "Settings_ResetYes").button;
    cover.Owner().SetActive(false);
    modal.resetQuestion = &cover.Owner();
}

void BuildSettingsWindow(SceneObject& root) {
    MakeWindowRoot(root);
    auto* modal = root.AddComponent<SettingsModal>();
    SceneObject* panel = Panel(&root, panelSize, {0, 0});
    modal->panel = panel;
    TitleBand(panel, panelSize.y, "Settings_Title");
    modal->closeButton = CloseButton(panel, panelSize);

    // Sized by pageCount: too many keys do not compile, too few leave null entries. Tab i must
    // name page i, in the order the pages are filled below.
    const std::array<const char*, SettingsModal::pageCount> tabKeys{"Settings_Tab_Game", "Settings_Tab_Display",
                                                                   "Settings_Tab_Data", "Settings_Tab_Controls"};
    for (size_t i = 0; i < tabKeys.size(); ++i) {
        // Tabs are 112 wide at a step of 118, which leaves a gap of 6; their centres are -177,
        // -59, 59 and 177.
        RectTransform& tab = Centered(std::string("Tab") + std::to_string(i), panel, {112, 46},
                                      {-177 + 118 * static_cast<float>(i), 348});
        auto* face = Rounded(tab, Color::Rgb(226, 218, 204), 23);
        Label(&tab.Owner(), "Label", {108, 44}, {0, 1}, 19, Color::Rgb(255, 255, 255), tabKeys[i]);
        auto* button = tab.Owner().AddComponent<engine::ui::Button>();
        button->targetGraphic = face;
        modal->tabs.emplace_back(button);
        modal->tabFaces.emplace_back(face);
        // The pages lie on top of each other and nothing here hides any of them; choosing one is
        // left to the modal.
        SceneObject* page = &Centered(std::string("Page") + std::to_string(i), panel, {panelSize.x, 600}, {0, 0}).Owner();
        modal->pages.emplace_back(page);
    }
    // Needs the loop above to have filled pages. The indexes are fixed, so a change to pageCount
    // or to the tab order has to be repeated here.
    GamePage(*modal, modal->pages[0].Get());
    DisplayPage(*modal, modal->pages[1].Get());
    DataPage(*modal, modal->pages[2].Get());
    ControlsPage(modal->pages[3].Get());

    // Status and Quit belong to the panel, not to a page, so they do not depend on the chosen tab.
    // Status covers y -352 to -300, just below the 600 high pages, and Quit ends at -416.
    modal->status = Label(panel, "Status", {460, 52}, {0, -326}, 16, Palette::Muted());
    modal->status->SetHorizontalOverflow(engine::ui::Text::Overflow::Wrap);
    modal->quit = PageButton(panel, "Quit", {220, 60}, {0, -386}, Color::Rgb(170, 170, 186), "Settings_Quit").button;
    ResetQuestion(*modal, panel);
}

}  // namespace

void RegisterSettingsWindow(engine::Engine& engine) {
    engine.GetAssets().RegisterTemplate("UI/Modals/SettingsModal", BuildSettingsWindow);
}

}  // namespace content
