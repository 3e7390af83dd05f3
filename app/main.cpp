// The game executable: parses the command line, sets up the log and the engine, registers the content and
// runs frames, in a window or headless, until the player (or --run-seconds) closes the game.

#include <algorithm>
#include <cmath>
#include <cstring>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <csignal>
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>
#include <thread>
#include <sys/utsname.h>
#include <unistd.h>
#include <variant>

#include "app/app_folders.h"
#include "app/app_options.h"
#include "app/app_services.h"
#include "app/script_runner.h"
#include "app/test_hooks.h"
#include "content/content.h"
#include "data/save_archive.h"
#include "engine/app_request.h"
#include "engine/crash_record.h"
#include "engine/data_folder.h"
#include "engine/data_folder_lock.h"
#include "engine/device.h"
#include "engine/engine.h"
#include "engine/headless_driver.h"
#include "engine/log.h"
#include "engine/notifications/desktop_notifications.h"
#include "engine/regular_file.h"
#include "engine/screenshot_requests.h"
#include "engine/settings.h"
#include "engine/system_language.h"
#include "engine/web.h"
#include "engine/window_controls.h"
#include "framework/localizator.h"
#include "framework/player_settings.h"
#include "services/analytics/local_analytics.h"
#include "services/notifications_controller.h"
#include "ui/crash_notice.h"
#ifdef LANDMARKS_HAS_WINDOW
#include "engine/gl/canvas_renderer.h"
#include "engine/gl/frame_presenter.h"
#include "engine/gl/render3d_renderer.h"
#include "engine/text/font_files.h"
#include "engine/ui/ui_system.h"
#include "engine/gl/screenshot.h"
#include "engine/gl/window.h"
#include "engine/gl/audio_output.h"
#include "packaging/icon/landmark_icon.h"
#endif

namespace {

std::atomic<bool> stopRequested{false};

constexpr const char* LogFileName = "landmarks.log";
constexpr int LogRunsKept = 5;

void OnStopSignal(int) { stopRequested = true; }

// What the platform does when the player closes the game.
void CloseLikeAPlayer(engine::Engine& e) {
    e.NotifyFocus(false);
    e.NotifyPause(true);
    e.RequestQuit();
}

// The desktop's notification service and the user's service manager when the session bus is there;
// otherwise notifications are only logged.
void UseDesktopNotifications() {
    engine::DesktopNotificationsOptions desktop;
    desktop.appName = engine::Device::ProductName();
    desktop.appIcon = desktop.desktopEntry = engine::Device::Identifier();
    std::string why;
    if (auto backEnd = engine::OpenDesktopNotifications(desktop, &why))
        engine::Notifications::Set(std::move(backEnd));
    else
        engine::Log::Info("Notifications are logged only: " + why);
}

int RunHeadless(engine::Engine& e, const app::AppOptions& options) {
    engine::HeadlessDriver driver(e, options.frameTime);
    // Without a window, --window still gives the screen its size, so layouts and scripts of any
    // screen can be played headless.
    if (options.windowGiven) e.GetScreen().SetSize({options.windowWidth, options.windowHeight});
    const double end = options.runSeconds.value_or(0);
    const auto frameTime = std::chrono::duration_cast<std::chrono::steady_clock::duration>(
        std::chrono::duration<double>(options.frameTime));
    while (!e.HasQuit()) {
        if (stopRequested || (options.runSeconds && engine::Time::UnscaledTime() >= end - options.frameTime * 0.5))
            if (!e.IsQuitting()) CloseLikeAPlayer(e);
        const auto frameStart = std::chrono::steady_clock::now();
        driver.Step();
        // Frames run as fast as they can, except while a web request is on its way: then they keep to the
        // wall clock, so an answer arrives at the game time it would in a window and time-outs mean what
        // they say, instead of the run ending before any answer could come.
        if (engine::Web::PendingCount() > 0) std::this_thread::sleep_until(frameStart + frameTime);
    }
    return 0;
}

#ifdef LANDMARKS_HAS_WINDOW
// Stored settings of the desktop window: its place, size and full screen state, and the frame cap.
namespace window_settings {
constexpr const char* X = "WindowX";
constexpr const char* Y = "WindowY";
constexpr const char* Width = "WindowWidth";
constexpr const char* Height = "WindowHeight";
constexpr const char* Fullscreen = Common::PlayerSettings::fullscreenKey.data();
constexpr const char* MaxFps = Common::PlayerSettings::frameCapKey.data();
}  // namespace window_settings

// The settings window changes full screen and the frame cap through these.
class GlWindowControls : public engine::WindowControls {
public:
    explicit GlWindowControls(engine::gl::Window& window) : window_(window) { engine::WindowControls::Set(this); }
    ~GlWindowControls() override { engine::WindowControls::Set(nullptr); }
    bool HasWindow() const override { return true; }
    bool IsFullscreen() const override { return window_.IsFullscreen(); }
    void SetFullscreen(bool on) override { window_.SetFullscreen(on); }
    int FrameCap() const override { return static_cast<int>(window_.FrameCap()); }
    void SetFrameCap(int framesPerSecond) override { window_.SetFrameCap(framesPerSecond); }

private:
    engine::gl::Window& window_;
};

// The remembered place unless --window asks for a size (then centred, as a fresh start would be). Both
// the remembered and the default place are fitted to the screens when the window opens.
engine::gl::Window::Placement ChoosePlacement(const engine::Settings& settings, const app::AppOptions& options) {
    namespace ws = window_settings;
    engine::gl::Window::Placement placement;
    placement.size = {options.windowWidth, options.windowHeight};
    if (options.windowGiven) return placement;
    placement.fitToScreens = true;
    if (!settings.HasKey(ws::Width) || !settings.HasKey(ws::Height)) return placement;
    const glm::ivec2 size{settings.GetInt(ws::Width), settings.GetInt(ws::Height)};
    if (size.x < 64 || size.y < 64 || size.x > 8192 || size.y > 8192) {
        engine::Log::Warning(std::string("Settings: stored window size \"") + ws::Width + "\" = " +
                             settings.Shown(ws::Width) + ", \"" + ws::Height +
                             "\" = " + settings.Shown(ws::Height) + " is not 64 to 8192 by 64 to 8192; it became " +
                             std::to_string(placement.size.x) + "x" + std::to_string(placement.size.y));
        return placement;
    }
    placement.size = size;
    placement.remembered = true;
    if (settings.HasKey(ws::X) && settings.HasKey(ws::Y)) placement.position = glm::ivec2{settings.GetInt(ws::X), settings.GetInt(ws::Y)};
    return placement;
}

// The stored frame cap, if it is a whole number of frames per second in range; anything else is replaced,
// with one warning that names the key and what it became.
int StoredFrameCap(const engine::Settings& settings) {
    namespace ws = window_settings;
    constexpr int low = 10, high = 1000, fallback = static_cast<int>(engine::gl::Window::DefaultFramesPerSecond);
    if (!settings.HasKey(ws::MaxFps)) return fallback;
    const engine::Settings::Value& value = settings.AllValues().find(ws::MaxFps)->second;
    int cap = fallback;
    if (const int* whole = std::get_if<int>(&value)) cap = std::clamp(*whole, low, high);
    else if (const float* number = std::get_if<float>(&value); number && std::isfinite(*number))
        cap = static_cast<int>(std::clamp(std::round(*number), float{low}, float{high}));
    const bool kept = std::holds_alternative<int>(value) && std::get<int>(value) == cap;
    if (!kept)
        engine::Log::Warning(std::string("Settings: stored value \"") + ws::MaxFps + "\" = " + settings.Shown(ws::MaxFps) +
                             " is not a frame rate from " + std::to_string(low) + " to " + std::to_string(high) +
                             "; it became " + std::to_string(cap));
    return cap;
}

void RememberPlacement(engine::Settings& settings, engine::gl::Window& window) {
    namespace ws = window_settings;
    const engine::gl::Window::Placement placement = window.WindowedPlacement();
    if (placement.position) {
        settings.SetInt(ws::X, placement.position->x);
        settings.SetInt(ws::Y, placement.position->y);
    }
    settings.SetInt(ws::Width, placement.size.x);
    settings.SetInt(ws::Height, placement.size.y);
    settings.SetInt(ws::Fullscreen, window.IsFullscreen() ? 1 : 0);
}
#endif

int RunWindowed(engine::Engine& e, const app::AppOptions& options, app::ScriptRunner* script) {
#ifdef LANDMARKS_HAS_WINDOW
    engine::gl::Window window;
    std::string error;
    engine::Settings& settings = e.GetSettings();
    if (!window.Open(ChoosePlacement(settings, options), &error)) {
        engine::Log::Error("Cannot open the game window: " + error + " (try --headless)");
        return 1;
    }
    constexpr int IconSize = 64;
    const std::vector<unsigned char> icon = landmarks_icon::DrawIcon(IconSize);
    window.SetIcon(icon.data(), IconSize, IconSize);
    window.SetFrameCap(options.maxFps ? *options.maxFps : StoredFrameCap(settings));
    if (options.fullscreen || (!options.windowGiven && settings.GetInt(window_settings::Fullscreen) == 1))
        window.SetFullscreen(true);
    GlWindowControls controls(window);
    engine::gl::AudioOutput audio;
    if (std::string audioError; !audio.Open(&audioError)) engine::Log::Info("No sound: " + audioError);
    int status = 0;
    {
        engine::gl::CanvasRenderer renderer;
        if (!renderer.Init(engine::text::FontOverride(""), &error)) {
            engine::Log::Error("Cannot draw in the game window: " + error);
            return 1;
        }
        engine::gl::SceneRenderer scene;
        // Software renderers draw without multisampling (four times the shading), except for a run that
        // ends in a screenshot, which shows the game as a graphics card draws it.
        if (!scene.Init(4, &error, engine::gl::SceneRenderer::InstancePath::Auto, options.screenshot.has_value())) {
            engine::Log::Error("Cannot draw the 3D scene in the game window: " + error);
            return 1;
        }
        engine::gl::FramePresenter presenter(scene, renderer);
        e.SetRenderCallback([&] {
            // A frame like the one on screen is not drawn again: a still screen then costs next to nothing.
            // The last frame of a run that ends in a screenshot, and a frame a script or the game wants a
            // picture of, are drawn whatever.
            const bool shotWanted = (script && script->HasScreenshotRequest()) || engine::ScreenshotRequests::Pending();
            const bool lastFrame = e.HasQuit() && options.screenshot;
            if (!presenter.Present(e.GetRenderWorld(), e.Ui(), window.DrawableSize(), lastFrame || shotWanted || window.NeedsRedraw())) {
                window.KeepLastFrame();
                return;
            }
            if (auto shot = script ? script->TakeScreenshotRequest() : std::nullopt) {
                std::string shotError;
                if (engine::gl::SaveScreenshot(shot->file, &shotError)) engine::Log::Info("Script line " + std::to_string(shot->line) + ": saved " + shot->file);
                else script->ScreenshotFailed(*shot, shotError);
            }
            // Pictures the game asked for (a developer's key).
            while (std::optional<std::string> file = engine::ScreenshotRequests::Take()) {
                std::string shotError;
                if (engine::gl::SaveScreenshot(*file, &shotError)) engine::Log::Info("Saved the screen to " + *file);
                else engine::Log::Warning("Cannot save the screen to " + *file + ": " + shotError);
            }
            // The frame that delivers the quit is the last one drawn: the screenshot shows it.
            if (lastFrame && !engine::gl::SaveScreenshot(*options.screenshot, &error)) {
                engine::Log::Error("Cannot save the screenshot: " + error);
                status = 1;
            }
        });
        if (script) script->SetKeyPresser([&window](const std::string& key) { return window.PostKey(key); });
        window.RunLoop(e, options.runSeconds);
        e.SetRenderCallback(nullptr);
        if (script) {
            script->SetKeyPresser(nullptr);
            script->FinishRun();
        }
    }
    if (!options.windowGiven) {
        RememberPlacement(settings, window);
        settings.Save();
    }
    return status;
#else
    (void)e;
    (void)options;
    (void)script;
    engine::Log::Error("This build has no window; run with --headless");
    return 1;
#endif
}

}  // namespace

// Far above any hand-written script (a line is a few dozen bytes).
constexpr size_t MaxScriptBytes = size_t{1} << 20;

// Reads and checks the --script file; false, with the message printed, when it cannot be played. Only a
// regular file is read, without waiting and up to MaxScriptBytes: a FIFO, a device or a folder given by
// mistake ends the run at once.
bool LoadScript(const std::string& file, std::vector<app::ScriptLine>& lines) {
    std::string error;
    const std::optional<std::string> text = engine::ReadRegularFile(file, MaxScriptBytes, &error);
    if (!text) {
        std::cerr << "landmarks: --script " << file << ": cannot read it: " << error << "\n";
        return false;
    }
    if (!app::ParseScript(*text, lines, &error)) {
        std::cerr << "landmarks: --script " << file << ", " << error << "\n";
        return false;
    }
    return true;
}

// The system, the language and the flags of this run, for a bug report (the window adds the SDL and
// GL versions and its size when it opens).
void LogHeader(int argc, char** argv) {
    std::string system = "unknown";
    if (utsname name{}; ::uname(&name) == 0)
        system = std::string(name.sysname) + " " + name.release + " " + name.machine;
    std::string flags;
    for (int i = 1; i < argc; ++i) flags += (flags.empty() ? "" : " ") + engine::Log::Printable(argv[i], 120);
    engine::Log::Info("System: " + system + "; language " +
                      std::string(engine::LanguageName(Movrelle::Localizator::GetLanguage())) + "; flags: " +
                      (flags.empty() ? "none" : flags));
}

// The crash records earlier runs left, said once in the log; true when there was one.
bool AnnounceCrashRecords(const std::filesystem::path& stateFolder) {
    const std::vector<std::filesystem::path> records = engine::CrashRecord::TakeNew(stateFolder);
    for (const auto& record : records)
        engine::Log::Warning("The game closed unexpectedly last time; what it could save of the crash is in " +
                             record.string());
    return !records.empty();
}

// --export-save and --import-save: done on the folder, with no game running, and the program ends.
int RunSaveCommand(const app::AppOptions& options, const app::AppFolders& folders) {
    engine::DataFolder folder(folders.data);
    std::string error;
    if (options.exportSave) {
        if (!Data::SaveArchive::Export(folder, *options.exportSave, &error)) {
            std::cerr << app::ProgramName << ": --export-save " << *options.exportSave << ": " << error << "\n";
            return 1;
        }
        std::cout << "Saves written to " << *options.exportSave << "\n";
        return 0;
    }
    std::filesystem::path backup;
    if (!Data::SaveArchive::ImportFile(folder, *options.importSave, &error, &backup)) {
        std::cerr << app::ProgramName << ": --import-save " << *options.importSave << ": " << error << "\n";
        return 1;
    }
    std::cout << "Saves imported from " << *options.importSave << "; the replaced ones are in " << backup.string() << "\n";
    return 0;
}

// A reset or an import asked for from inside the game, done now that it has closed. True when the game
// should start again.
bool RunAppRequest(const app::AppFolders& folders) {
    const engine::AppRequest::Request request = engine::AppRequest::Pending();
    engine::AppRequest::Clear();
    if (request.kind == engine::AppRequest::Kind::None) return false;
    engine::DataFolder folder(folders.data);
    std::string error;
    const bool done = request.kind == engine::AppRequest::Kind::Reset
                          ? Data::SaveArchive::Reset(folder, &error)
                          : Data::SaveArchive::ImportFile(folder, request.file, &error);
    if (!done) engine::Log::Error(error);
    return true;
}

// Starts this program again with the same arguments (the data folder's lock released first).
void StartAgain(char** argv, engine::DataFolderLock& lock) {
    lock.Release();
    engine::Log::Info("Starting the game again");
    engine::Log::ClearSinks();
    ::execv("/proc/self/exe", argv);
    std::cerr << app::ProgramName << ": cannot start again (" << std::strerror(errno) << "); start the game yourself\n";
}

int main(int argc, char** argv) {
    app::AppOptions options;
    if (auto status = app::ParseAppOptions(argc, argv, options)) return *status;
    std::vector<app::ScriptLine> script;
    if (options.script && !LoadScript(*options.script, script)) return 2;
    app::InstallTestHooks();

    engine::Log::SetLevel(options.logLevel);
    // Info lines are for the log file; standard error gets them when a terminal shows it or when
    // --log-level asks, and warnings and errors always.
    const bool infoOnStderr = options.logLevelGiven || ::isatty(STDERR_FILENO) == 1;
    engine::Log::AddSink(std::make_shared<engine::FoldingSink>(
        std::make_shared<engine::StderrSink>(infoOnStderr ? engine::LogLevel::Info : engine::LogLevel::Warning)));
    const app::AppFolders folders = app::ResolveAppFolders(options.dataDir);
    if (std::string error; !app::CreateAppFolders(folders, &error)) {
        std::cerr << app::ProgramName << ": cannot create the folder " << error << "\n";
        return 1;
    }
    engine::Device::SetFolders({folders.data.string(), folders.config.string(), folders.state.string()});
    engine::DataFolderLock folderLock;  // held until the program ends; the system drops it after a crash too
    std::string lockError;
    bool heldByOther = false;
    if (!folderLock.Acquire(folders.data.string(), &lockError, &heldByOther) && heldByOther) {
        std::cerr << "landmarks: another copy of the game is already running with the data folder " << folders.data.string()
                  << "; close it first (or pass another --data-dir)\n";
        return 1;
    }
    if (!lockError.empty()) std::cerr << "landmarks: " << lockError << "; going on without the lock\n";
    if (options.exportSave || options.importSave) return RunSaveCommand(options, folders);
    const std::string logPath = (folders.state / LogFileName).string();
    engine::FileSink::Rotate(logPath, LogRunsKept);
    engine::Log::AddSink(std::make_shared<engine::FoldingSink>(std::make_shared<engine::FileSink>(logPath)));
    engine::Log::AddSink(engine::CrashRecord::LastLinesSink());
    engine::CrashRecord::Install(folders.state, LANDMARKS_VERSION);
    const bool crashedLastTime = AnnounceCrashRecords(folders.state);
    app::MoveOldSettings(folders, "settings.json");
    if (options.headless) {  // a window gets these as the platform's quit request
        std::signal(SIGINT, OnStopSignal);
        std::signal(SIGTERM, OnStopSignal);
    }

    app::ConfigureServices(options);

    Utils::LocalAnalytics::SetFolder(folders.state);
    Utils::LocalAnalytics::SetSwitchedOffForRun(!options.analytics);
    Utils::NotificationsController::SetSwitchedOffForRun(!options.notifications);
    if (options.notifications) UseDesktopNotifications();

    int status = 0;
    {
        // Saves reach the disk on a thread of their own: no frame waits for a flush.
        engine::Engine e(engine::EngineConfig{folders.data, folders.config, true});
        content::RegisterContent(e, content::ContentOptions{options.balanceUrl, options.timeHost});
        engine::Log::Info(engine::Device::ProductName() + " " + LANDMARKS_VERSION + " starting, saves in " +
                          folders.data.string() + ", settings in " + folders.config.string() + ", log in " + logPath);
        LogHeader(argc, argv);
        app::ConfigureDeveloperShortcuts(options);
        e.LoadScene("Loading");
        if (crashedLastTime) {
            engine::SceneObject* notice = e.CreateObject("CrashNotice");
            e.MarkPersistent(notice);
            notice->AddComponent<UI::CrashNotice>();
        }
        engine::Ref<app::ScriptRunner> runner;
        if (options.script) {
            engine::SceneObject* holder = e.CreateObject("ScriptRunner");
            e.MarkPersistent(holder);
            runner = holder->AddComponent<app::ScriptRunner>();
            runner->SetScript(std::move(script), !options.headless);
        }
        status = options.headless ? RunHeadless(e, options) : RunWindowed(e, options, runner.Get());
        char ran[96];
        std::snprintf(ran, sizeof ran, "Ran %llu frames, %.2f s of game time",
                      static_cast<unsigned long long>(engine::Time::FrameCount()), engine::Time::UnscaledTime());
        engine::Log::Info(ran);
        if (runner && runner->Failed()) {
            std::cerr << "landmarks: --script " << *options.script << ", " << runner->Failure() << "\n";
            status = 2;
        }
    }
    engine::Notifications::Reset();  // closes the bus connection while the log still works
    // A timed or scripted run (a test) ends after the request instead of playing again.
    if (status == 0 && RunAppRequest(folders) && !options.script && !options.runSeconds) StartAgain(argv, folderLock);
    engine::Log::ClearSinks();
    return status;
}
