/*
 * Runs the settings window: it shows the stored choices, writes changes straight back, and offers
 * the export, import and reset of saves. Bind wires the controls once at creation; a handler
 * changes a setting, and Refresh then rereads the stored values into the controls, either through
 * a change event or by a direct call. The refreshing_ flag keeps such a reread from being taken
 * for player input. Import and Reset do not touch the saves themselves: they leave a request in
 * engine::AppRequest and then ask the engine to quit.
 */
#include "ui/modals/settings_modal.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <ctime>
#include <filesystem>

#include "data/progress.h"
#include "data/save_archive.h"
#include "engine/app_request.h"
#include "engine/audio/audio.h"
#include "engine/data_folder.h"
#include "engine/device.h"
#include "engine/settings.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "framework/extensions.h"
#include "framework/localizator.h"
#include "framework/player_settings.h"
#include "framework/text_format.h"
#include "gameplay/obscure_controller.h"
#include "services/analytics/local_analytics.h"
#include "services/notifications_controller.h"
#include "ui/modals/quit_confirm_modal.h"

namespace UI::Modals {
namespace {

using Common::PlayerSettings;
using Movrelle::Localizator;
namespace fs = std::filesystem;

std::string T(std::string_view key) { return Localizator::ToLocalized(key); }

void SetText(const engine::Ref<engine::ui::Text>& text, const std::string& value) {
    if (engine::ui::Text* t = text.Get()) t->SetText(value);
}

// "System" and every language of the translation table, in its order.
std::vector<std::optional<engine::SystemLanguage>> LanguageChoices() {
    // The leading nullopt stands for "System" and so sits at index 0, where IndexOf also falls
    // back to. Repeats are dropped because IndexOf finds the first copy only, and stepping forward
    // from a second copy would jump back to it.
    std::vector<std::optional<engine::SystemLanguage>> choices{std::nullopt};
    for (engine::SystemLanguage language : Localizator::Languages())
        if (language != engine::SystemLanguage::Unknown &&
            std::find(choices.begin(), choices.end(), std::optional(language)) == choices.end())
            choices.emplace_back(language);
    return choices;
}

// A language named in itself, as players look for it.
std::string OwnName(engine::SystemLanguage language) {
    const std::string name = Localizator::s("Language_Name", language);
    // A name equal to its key is taken as a missing translation, and the engine's name for the
    // language is used instead.
    return name == "Language_Name" ? std::string(engine::LanguageName(language)) : name;
}

template <class T>
size_t IndexOf(const std::vector<T>& values, const T& value) {
    auto it = std::find(values.begin(), values.end(), value);
    // A value that is not in the list counts as index 0, so stepping goes on from the first entry.
    return it == values.end() ? 0 : static_cast<size_t>(it - values.begin());
}

// The nearest of the values to a stored one that may lie between them.
template <class T>
size_t NearestIndex(const std::vector<T>& values, T value) {
    // Only a strictly smaller distance replaces the best, so a tie keeps the earlier entry. With
    // the frame caps, a stored 100 is 10 away from 90 and 20 away from 120, which gives index 2.
    size_t best = 0;
    for (size_t i = 1; i < values.size(); ++i)
        if (std::fabs(static_cast<double>(values[i] - value)) < std::fabs(static_cast<double>(values[best] - value))) best = i;
    return best;
}

template <class T>
const T& Stepped(const std::vector<T>& values, size_t at, int step) {
    // The remainder of a negative number is negative in C++, hence the second round: from index 0
    // of 3 with step -1, -1 % 3 is -1, and (-1 + 3) % 3 is 2, the last entry. The list must not be
    // empty, and the returned reference lives only as long as the list does.
    const int n = static_cast<int>(values.size());
    return values[static_cast<size_t>(((static_cast<int>(at) + step) % n + n) % n)];
}

bool SeeThroughOn() {
    // A live controller answers for itself; without one the stored setting is read, so the switch
    // can be shown either way. SetSeeThrough splits in the same manner.
    if (Gameplay::ObscureController::IsInstanced()) return Gameplay::ObscureController::LookThrough();
    return engine::Current().GetSettings().GetInt(Gameplay::ObscureController::keyLookThrough) != 0;
}

void SetSeeThrough(bool on) {
    if (Gameplay::ObscureController::IsInstanced()) Gameplay::ObscureController::Instance()->SetLookThrough(on);
    else engine::Current().GetSettings().SetInt(Gameplay::ObscureController::keyLookThrough, on ? 1 : 0);
}

// The default of 1 makes a switch that was never stored count as on.
bool StoredSwitch(std::string_view key) { return engine::Current().GetSettings().GetInt(key, 1) != 0; }

std::string TimeStamp() {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm utc{};
    // UTC, written from the year down to the second, makes the names sort by time whatever the
    // player's time zone.
    gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &utc);
    return text;
}

fs::path DataPath() {
    const std::string& data = engine::Device::GetFolders().data;
    return data.empty() ? engine::Current().Data().Path() : fs::path(data);
}

// The newest regular file in a folder, if any.
std::optional<fs::path> NewestFile(const fs::path& folder) {
    std::error_code ec;
    std::optional<fs::path> newest;
    fs::file_time_type newestTime{};
    // With the error_code, a folder that cannot be opened gives an empty loop and so no file,
    // instead of an exception. Subfolders are not searched.
    for (const auto& entry : fs::directory_iterator(folder, ec)) {
        if (!entry.is_regular_file(ec)) continue;
        const auto time = entry.last_write_time(ec);
        if (!newest || time > newestTime) {
            newest = entry.path();
            newestTime = time;
        }
    }
    return newest;
}

}  // namespace

const std::vector<float>& SettingsModal::UiScales() {
    static const std::vector<float> scales{0.8f, 0.9f, 1.0f, 1.1f, 1.25f};
    return scales;
}

const std::vector<int>& SettingsModal::FrameCaps() {
    static const std::vector<int> caps{30, 60, 90, 120, 144, 240};
    return caps;
}

SettingsModal* SettingsModal::Show() {
    if (auto* open = engine::Current().FindComponent<SettingsModal>()) return open;
    return Instantiate();
}

void SettingsModal::OnCreate() {
    Modal::OnCreate();
    Bind();
    ShowPage(Page::Game);
    Refresh();
    // Handlers that set a PlayerSettings value or the language do not call Refresh themselves;
    // they count on these two subscriptions to update the window.
    Common::PlayerSettings::OnChanged().Add(this, [this] { Refresh(); });
    Localizator::OnLanguageChanged.Add(this, [this] { Refresh(); });
}

bool SettingsModal::CloseByBack() {
    // Escape first puts away the question of a new game, then the window.
    if (engine::SceneObject* question = resetQuestion.Get(); question && question->ActiveSelf()) {
        question->SetActive(false);
        return true;
    }
    return Modal::CloseByBack();
}

void SettingsModal::BindChoice(Choice& choice, std::function<void(int step)> change) {
    // Each button keeps its own copy of change, so the caller's function may be a temporary.
    if (auto* b = choice.previous.Get()) b->OnClick.Add(this, [change] { change(-1); });
    if (auto* b = choice.next.Get()) b->OnClick.Add(this, [change] { change(1); });
}

void SettingsModal::BindSwitch(Switch& s, std::function<void(bool on)> change) {
    if (auto* t = s.toggle.Get())
        t->OnValueChanged.Add(this, [this, change](bool on) {
            // Refresh sets the controls too; without this check a value it shows could be written
            // back as if the player had chosen it.
            if (!refreshing_) change(on);
        });
}

void SettingsModal::Bind() {
    if (auto* b = closeButton.Get()) b->OnClick.Add(this, [this] { Hide(); });
    // The index of a tab is cast to its Page, so tabs, tabFaces and pages must all follow the
    // order of the enum.
    for (size_t i = 0; i < tabs.size(); ++i)
        if (auto* b = tabs[i].Get()) b->OnClick.Add(this, [this, i] { ShowPage(static_cast<Page>(i)); });
    auto level = [this](Level& l, std::function<void(float)> set) {
        if (auto* s = l.slider.Get())
            s->OnValueChanged.Add(this, [this, set](float v) {
                if (!refreshing_) set(v);
            });
    };
    level(sound, [](float v) {
        PlayerSettings::SetSoundVolume(v);
        engine::Audio::Play("coin");  // a sample of the new level
    });
    level(music, [](float v) { PlayerSettings::SetMusicVolume(v); });
    BindSwitch(mute, [](bool on) { PlayerSettings::SetMuted(on); });
    BindSwitch(muteUnfocused, [](bool on) { PlayerSettings::SetMuteWhenUnfocused(on); });
    BindChoice(language, [](int step) {
        // The list is built anew for each click and must be a named local, since Stepped returns a
        // reference into it. From "System" a step back wraps to the last language.
        const auto choices = LanguageChoices();
        Localizator::SetForcedLanguage(Stepped(choices, IndexOf(choices, Localizator::ForcedLanguage()), step));
    });
    BindChoice(notation, [](int step) {
        // The values equal their own indexes, so the current notation serves directly as the
        // position to step from; from 2 a step forward gives 0.
        const std::vector<int> all{0, 1, 2};
        PlayerSettings::SetNumberNotation(
            static_cast<Common::Notation>(Stepped(all, static_cast<size_t>(PlayerSettings::NumberNotation()), step)));
    });
    BindSwitch(reducedMotion, [](bool on) { PlayerSettings::SetReducedMotion(on); });
    BindSwitch(fullscreen, [](bool on) { PlayerSettings::SetFullscreen(on); });
    // This switch and those of notifications and analytics bypass PlayerSettings, so they call
    // Refresh themselves to move the knob.
    BindSwitch(seeThrough, [this](bool on) {
        SetSeeThrough(on);
        Refresh();
    });
    BindChoice(uiScale, [](int step) {
        // The stored scale need not be in the list: 1.2 is nearest to 1.25 at index 4, so a step
        // forward wraps to 0.8 and a step back gives 1.1.
        PlayerSettings::SetUiScale(Stepped(UiScales(), NearestIndex(UiScales(), PlayerSettings::UiScale()), step));
    });
    BindChoice(frameCap, [](int step) {
        PlayerSettings::SetFrameCap(Stepped(FrameCaps(), NearestIndex(FrameCaps(), PlayerSettings::FrameCap()), step));
    });
    BindSwitch(notifications, [this](bool on) {
        engine::Current().GetSettings().SetInt(Utils::NotificationsController::enabledKey, on ? 1 : 0);
        Refresh();
    });
    BindSwitch(analytics, [this](bool on) {
        engine::Current().GetSettings().SetInt(Utils::LocalAnalytics::enabledKey, on ? 1 : 0);
        Refresh();
    });
    if (auto* b = openFolder.Get()) b->OnClick.Add(this, [this] { OpenDataFolder(); });
    if (auto* b = exportSave.Get()) b->OnClick.Add(this, [this] { Export(); });
    if (auto* b = importSave.Get()) b->OnClick.Add(this, [this] { Import(); });
    if (auto* b = reset.Get()) b->OnClick.Add(this, [this] { AskReset(); });
    if (auto* b = resetYes.Get()) b->OnClick.Add(this, [this] { Reset(); });
    if (auto* b = resetNo.Get())
        b->OnClick.Add(this, [this] {
            if (engine::SceneObject* q = resetQuestion.Get()) q->SetActive(false);
        });
    if (auto* b = quit.Get()) b->OnClick.Add(this, [] { QuitConfirmModal::Show(); });
}

void SettingsModal::ShowPage(Page page) {
    page_ = page;
    for (size_t i = 0; i < pages.size(); ++i)
        if (engine::SceneObject* p = pages[i].Get()) p->SetActive(static_cast<Page>(i) == page);
    for (size_t i = 0; i < tabFaces.size(); ++i)
        if (engine::ui::Image* face = tabFaces[i].Get())
            face->color = static_cast<Page>(i) == page ? engine::Color::Rgb(255, 138, 76) : engine::Color::Rgb(226, 218, 204);
    // An open reset question and the last message belong to the page being left, so neither is
    // carried over to the next one.
    if (engine::SceneObject* q = resetQuestion.Get()) q->SetActive(false);
    SetStatus("");
}

void SettingsModal::ShowSwitch(Switch& s, bool on) {
    if (auto* t = s.toggle.Get()) t->SetIsOn(on, false);
    if (auto* knob = s.knob.Get()) {
        // Both anchors sit on the same edge of the parent, right for on and left for off, and the
        // offset of 20 points inward, so the knob's place does not depend on the parent's width.
        knob->SetAnchorMin({on ? 1.0f : 0.0f, 0.5f});
        knob->SetAnchorMax({on ? 1.0f : 0.0f, 0.5f});
        knob->SetAnchoredPosition({on ? -20.0f : 20.0f, 0});
    }
}

void SettingsModal::Refresh() {
    // The flag must be cleared again on the last line: a return added in between would leave the
    // sliders and switches ignoring the player.
    refreshing_ = true;
    // Rounds to the nearest whole percent, so 0.996 shows as 100% where a plain cast would give
    // 99%.
    auto percent = [](float v) { return std::to_string(static_cast<int>(std::lround(v * 100))) + "%"; };
    if (auto* s = sound.slider.Get()) s->SetValue(PlayerSettings::SoundVolume(), false);
    SetText(sound.value, percent(PlayerSettings::SoundVolume()));
    if (auto* s = music.slider.Get()) s->SetValue(PlayerSettings::MusicVolume(), false);
    SetText(music.value, percent(PlayerSettings::MusicVolume()));
    ShowSwitch(mute, PlayerSettings::Muted());
    ShowSwitch(muteUnfocused, PlayerSettings::MuteWhenUnfocused());
    const std::optional<engine::SystemLanguage> forced = Localizator::ForcedLanguage();
    SetText(language.value, forced ? OwnName(*forced) : T("Settings_LanguageSystem"));
    // The choice is shown by example: a fixed number goes through the game's own formatter in
    // place of a name for the notation.
    SetText(notation.value, Common::Extensions::ToPostfixNotation(4130000, false));
    ShowSwitch(reducedMotion, PlayerSettings::ReducedMotion());
    ShowSwitch(fullscreen, PlayerSettings::Fullscreen());
    ShowSwitch(seeThrough, SeeThroughOn());
    SetText(uiScale.value, percent(PlayerSettings::UiScale()));
    SetText(frameCap.value, std::to_string(PlayerSettings::FrameCap()));
    ShowSwitch(notifications, StoredSwitch(Utils::NotificationsController::enabledKey));
    ShowSwitch(analytics, StoredSwitch(Utils::LocalAnalytics::enabledKey));
    // A folder the device leaves empty is shown as DataPath, which itself falls back to the
    // engine's data folder.
    const engine::Device::Folders& folders = engine::Device::GetFolders();
    SetText(dataFolder, folders.data.empty() ? DataPath().string() : folders.data);
    SetText(configFolder, folders.config.empty() ? DataPath().string() : folders.config);
    SetText(stateFolder, folders.state.empty() ? DataPath().string() : folders.state);
    refreshing_ = false;
}

void SettingsModal::SetStatus(const std::string& text) { SetText(status, text); }

void SettingsModal::OpenDataFolder() {
    const fs::path folder = DataPath();
    if (!engine::Device::OpenFolder(folder.string())) SetStatus(Common::FormatText(T("Settings_OpenFailed"), folder.string()));
}

void SettingsModal::Export() {
    // What the export holds is what is on disk: everything the game knows is written first.
    if (Data::Progress* p = Data::Progress::Instance(); p && p->IsLoaded()) p->Save(true);
    const fs::path folder = DataPath() / exportFolder;
    std::error_code ec;
    // The error_code keeps a failure from throwing. It is not read here, so trouble with the
    // folder has to surface through the result of the export below.
    fs::create_directories(folder, ec);
    const fs::path file = folder / ("landmarks-save-" + TimeStamp() + ".json");
    std::string error;
    if (Data::SaveArchive::Export(engine::Current().Data(), file, &error))
        SetStatus(Common::FormatText(T("Settings_Exported"), file.string()));
    else
        SetStatus(Common::FormatText(T("Settings_ExportFailed"), error));
}

void SettingsModal::Import() {
    const fs::path folder = DataPath() / importFolder;
    std::error_code ec;
    // Created even before there is anything to import, so that the folder named in the "none"
    // message is there for the player to put a file in.
    fs::create_directories(folder, ec);
    const std::optional<fs::path> file = NewestFile(folder);
    if (!file) {
        SetStatus(Common::FormatText(T("Settings_ImportNone"), folder.string()));
        return;
    }
    // Checked here already, so a file that cannot be imported leaves the game running as it is.
    std::string error;
    std::optional<std::string> text = engine::DataFolder(folder).ReadText(file->filename().string(), &error);
    // The slots serve only as a check and are dropped on return; the request below carries the
    // path, not the data.
    Data::SaveArchive::Slots slots;
    if (!text || !Data::SaveArchive::Read(*text, slots, &error)) {
        SetStatus(Common::FormatText(T("Settings_ImportFailed"), error));
        return;
    }
    // The request is set before the quit is asked for, so it is already in place when the game
    // starts to close.
    engine::AppRequest::Set({engine::AppRequest::Kind::Import, file->string()});
    CloseGameFor("Settings: importing the saves of " + file->string() + " once the game has closed");
}

void SettingsModal::AskReset() {
    // Only shows the question. Reset runs from its yes button, while the no button, a change of
    // page or the back key put it away.
    if (engine::SceneObject* q = resetQuestion.Get()) q->SetActive(true);
}

void SettingsModal::Reset() {
    engine::AppRequest::Set({engine::AppRequest::Kind::Reset, {}});
    CloseGameFor("Settings: a new game once the game has closed; the saves are kept as a backup");
}

void SettingsModal::CloseGameFor(const std::string& why) {
    engine::Engine& e = engine::Current();
    // With a quit already under way nothing is sent a second time; the request set by the caller
    // stays as it is.
    if (e.IsQuitting()) return;
    engine::Log::Info(why);
    // Loss of focus and pause are announced ahead of the quit, so whatever listens for them gets
    // its turn first.
    e.NotifyFocus(false);
    e.NotifyPause(true);
    e.RequestQuit();
}

// Checked every frame, because the screen size and the UI scale can change while the window is
// open.
void SettingsModal::OnFrame() { FitToScreen(); }

// The whole window stays on the screen, whatever its size and the player's UI scale.
void SettingsModal::FitToScreen() {
    engine::SceneObject* p = panel.Get();
    auto* canvas = Owner().GetComponent<engine::ui::Canvas>();
    auto* rect = p ? p->GetComponent<engine::ui::RectTransform>() : nullptr;
    if (!p || !canvas || !rect) return;
    const glm::vec2 room = canvas->ScreenSizeInCanvasUnits() - glm::vec2(16, 24);
    const glm::vec2 size = rect->SizeDelta();
    // The tighter side decides, and the 1 keeps the window from growing: a room of 800 by 600 for
    // a panel of 1000 by 700 gives min(1, 0.8, 0.857), so 0.8.
    const float scale = std::min({1.0f, room.x / size.x, room.y / size.y});
    // A scale of zero or less, from a screen no larger than the margins, is ignored, and tiny
    // differences are skipped so that a settled window is not set again each frame.
    if (scale > 0 && std::fabs(p->LocalScale().x - scale) > 1e-3f) p->SetLocalScale({scale, scale, 1});
}

}  // namespace UI::Modals
