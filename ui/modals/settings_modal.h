#pragma once
// The settings window: sound, language, number notation, comfort and display choices, the switches of
// notifications and analytics, where the game keeps its files, saves to export and import, a new game,
// the keys, and leaving the game. It opens from the gear on the screen and with Escape when no other
// window is open; every choice takes effect at once and is stored.
//
// Its pages: "Game" (sound and texts), "Display", "Data" (files, saves, switches) and "Controls".
// A reset or an import closes the game and starts it again on the new saves (see engine::AppRequest).

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "engine/ui/toggle_group.h"
#include "ui/modals/modal.h"

namespace UI::Modals {

class SettingsModal : public engine::Cloneable<SettingsModal, Modal<SettingsModal>> {
public:
    static constexpr std::string_view FullTypeName = "UI.Modals.SettingsModal";
    // Where the window's Import looks for a save file, inside the data folder.
    static constexpr std::string_view importFolder = "import";
    static constexpr std::string_view exportFolder = "exports";

    // One choice of a few, stepped through with arrows.
    struct Choice {
        engine::Ref<engine::ui::Button> previous;
        engine::Ref<engine::ui::Button> next;
        engine::Ref<engine::ui::Text> value;
    };
    struct Level {
        engine::Ref<engine::ui::Slider> slider;
        engine::Ref<engine::ui::Text> value;
    };
    struct Switch {
        engine::Ref<engine::ui::Toggle> toggle;
        engine::Ref<engine::ui::RectTransform> knob;
    };
    enum class Page { Game = 0, Display = 1, Data = 2, Controls = 3 };
    static constexpr int pageCount = 4;

    engine::Ref<engine::ui::Button> closeButton;
    std::vector<engine::Ref<engine::ui::Button>> tabs;
    std::vector<engine::Ref<engine::ui::Image>> tabFaces;
    std::vector<engine::Ref<engine::SceneObject>> pages;
    engine::Ref<engine::SceneObject> panel;

    Level sound, music;
    Switch mute, muteUnfocused;
    Choice language, notation;
    Switch reducedMotion, fullscreen, seeThrough;
    Choice uiScale, frameCap;
    Switch notifications, analytics;
    engine::Ref<engine::ui::Text> dataFolder, configFolder, stateFolder;
    engine::Ref<engine::ui::Button> openFolder, exportSave, importSave, reset, quit;
    engine::Ref<engine::SceneObject> resetQuestion;
    engine::Ref<engine::ui::Button> resetYes, resetNo;
    // What the last action did ("Saves written to ...").
    engine::Ref<engine::ui::Text> status;

    // Opens the window unless it is open already.
    static SettingsModal* Show();

    void ShowPage(Page page);
    Page CurrentPage() const { return page_; }
    // Every control shows the stored choice.
    void Refresh();

    // The actions behind the buttons.
    void Export();
    void Import();
    void AskReset();
    void Reset();
    void OpenDataFolder();

    // The values the choices step through.
    static const std::vector<float>& UiScales();
    static const std::vector<int>& FrameCaps();

protected:
    void OnCreate() override;
    void OnFrame() override;
    engine::ui::Button* BackButton() const override { return closeButton.Get(); }
    bool CloseByBack() override;

private:
    void Bind();
    void BindChoice(Choice& choice, std::function<void(int step)> change);
    void BindSwitch(Switch& s, std::function<void(bool on)> change);
    static void ShowSwitch(Switch& s, bool on);
    void SetStatus(const std::string& text);
    void CloseGameFor(const std::string& why);
    void FitToScreen();

    Page page_ = Page::Game;
    bool refreshing_ = false;
};

}  // namespace UI::Modals
