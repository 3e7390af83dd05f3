// The game executable: parses the command line, sets up the log and the engine, registers the content and
// runs frames, in a window or headless, until the player (or --run-seconds) closes the game.

#include <atomic>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <memory>
#include <thread>

#include "app/app_options.h"
#include "app/script_runner.h"
#include "content/content.h"
#include "engine/device.h"
#include "engine/engine.h"
#include "engine/headless_driver.h"
#include "engine/log.h"
#include "engine/system_language.h"
#include "engine/web.h"
#include "services/movrelle/movrelle_locator.h"
#include "services/movrelle/movrelle_plugin.h"
#ifdef LANDMARKS_HAS_WINDOW
#include "engine/gl/canvas_renderer.h"
#include "engine/text/font_files.h"
#include "engine/ui/ui_system.h"
#include "engine/gl/screenshot.h"
#include "engine/gl/window.h"
#endif

namespace {

std::atomic<bool> stopRequested{false};

void OnStopSignal(int) { stopRequested = true; }

// What the platform does when the player closes the game.
void CloseLikeAPlayer(engine::Engine& e) {
    e.NotifyFocus(false);
    e.NotifyPause(true);
    e.RequestQuit();
}

int RunHeadless(engine::Engine& e, const app::AppOptions& options) {
    engine::HeadlessDriver driver(e, options.frameTime);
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

int RunWindowed(engine::Engine& e, const app::AppOptions& options, app::ScriptRunner* script) {
#ifdef LANDMARKS_HAS_WINDOW
    engine::gl::Window window;
    std::string error;
    if (!window.Open(options.windowWidth, options.windowHeight, &error)) {
        engine::Log::Error("Cannot open the game window: " + error + " (try --headless)");
        return 1;
    }
    int status = 0;
    {
        engine::gl::CanvasRenderer renderer;
        if (!renderer.Init(engine::text::FontOverride(""), &error)) {
            engine::Log::Error("Cannot draw in the game window: " + error);
            return 1;
        }
        e.SetRenderCallback([&] {
            renderer.Render(e.Ui().GetDrawList(), window.DrawableSize(), &e.Ui().clearColor);
            if (auto shot = script ? script->TakeScreenshotRequest() : std::nullopt)
                if (!engine::gl::SaveScreenshot(*shot, &error)) engine::Log::Error("Cannot save the screenshot: " + error);
            // The frame that delivers the quit is the last one drawn: the screenshot shows it.
            if (e.HasQuit() && options.screenshot && !engine::gl::SaveScreenshot(*options.screenshot, &error)) {
                engine::Log::Error("Cannot save the screenshot: " + error);
                status = 1;
            }
        });
        window.RunLoop(e, options.runSeconds);
        e.SetRenderCallback(nullptr);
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

// Reads and checks the --script file; false, with the message printed, when it cannot be played.
bool LoadScript(const std::string& file, std::vector<app::ScriptLine>& lines) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        std::cerr << "landmarks: --script: cannot read " << file << "\n";
        return false;
    }
    std::ostringstream text;
    text << in.rdbuf();
    std::string error;
    if (!app::ParseScript(text.str(), lines, &error)) {
        std::cerr << "landmarks: --script " << file << ", " << error << "\n";
        return false;
    }
    return true;
}

int main(int argc, char** argv) {
    app::AppOptions options;
    if (auto status = app::ParseAppOptions(argc, argv, options)) return *status;
    std::vector<app::ScriptLine> script;
    if (options.script && !LoadScript(*options.script, script)) return 2;

    engine::Log::SetLevel(options.logLevel);
    engine::Log::AddSink(std::make_shared<engine::StderrSink>());
    std::error_code ec;
    std::filesystem::create_directories(options.dataDir, ec);
    if (ec) {
        std::cerr << "landmarks: cannot create the data folder " << options.dataDir << ": " << ec.message() << "\n";
        return 1;
    }
    engine::Log::AddSink(std::make_shared<engine::FileSink>(options.dataDir + "/landmarks.log"));
    if (options.language) {
        engine::SystemLanguage language;
        engine::ParseLanguageName(*options.language, language);
        engine::Device::SetLanguageOverride(language);
    }
    if (options.headless) {  // a window gets these as the platform's quit request
        std::signal(SIGINT, OnStopSignal);
        std::signal(SIGTERM, OnStopSignal);
    }

    using Backend = Movrelle::MovrelleLocator::Backend;
    Movrelle::MovrelleLocator::SetBackend(options.ads == "none" ? Backend::None : options.ads == "fail" ? Backend::Fail : Backend::Local,
                                          options.adSeconds);

    int status = 0;
    {
        engine::Engine e(engine::EngineConfig{options.dataDir});
        content::RegisterContent(e, content::ContentOptions{options.balanceUrl, options.timeHost});
        engine::Log::Info(engine::Device::ProductName() + " " + LANDMARKS_VERSION + " starting, data in " + options.dataDir);
        e.LoadScene("Loading");
        engine::Ref<app::ScriptRunner> runner;
        if (options.script) {
            engine::SceneObject* holder = e.CreateObject("ScriptRunner");
            e.MarkPersistent(holder);
            runner = holder->AddComponent<app::ScriptRunner>();
            runner->SetScript(std::move(script), !options.headless);
        }
        status = options.headless ? RunHeadless(e, options) : RunWindowed(e, options, runner.Get());
        if (runner && runner->Failed()) {
            std::cerr << "landmarks: --script " << *options.script << ", " << runner->Failure() << "\n";
            status = 2;
        }
    }
    engine::Log::ClearSinks();
    return status;
}
