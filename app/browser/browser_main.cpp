// The game's page: the same game as the desktop program, on the browser backend. Its flags come from
// the page's address ("?dev&language=Russian", see page_query.h); saves, settings and the log live in
// the browser's storage; the balance table and the time endpoint are asked of the server that served
// the page unless the address names others.

#include <emscripten.h>

#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "app/app_options.h"
#include "app/app_services.h"
#include "app/browser/page_query.h"
#include "app/shown_frame.h"
#include "content/content.h"
#include "content/earth/earth_builder.h"
#include "engine/browser/page.h"
#include "engine/browser/storage.h"
#include "engine/device.h"
#include "engine/engine.h"
#include "engine/gl/canvas_renderer.h"
#include "engine/gl/gl_api.h"
#include "engine/gl/render3d_renderer.h"
#include "engine/log.h"
#include "engine/ui/fonts.h"
#include "engine/ui/ui_system.h"
#include "services/analytics/local_analytics.h"
#include "services/notifications_controller.h"

// clang-format off
EM_JS(char*, landmarks_page_query, (), {
    return allocateUTF8(location.search || "");
});

// The page's own server ("http://192.168.1.20:8000"), or empty for a page opened from a file.
EM_JS(char*, landmarks_page_origin, (), {
    const origin = location.protocol.startsWith("http") ? location.origin : "";
    return allocateUTF8(origin);
});

// Tells the player on the page; a message that `stops` the game stays in place of it.
EM_JS(void, landmarks_page_say, (const char* text, int stops), {
    if (Module.onGameMessage) Module.onGameMessage(UTF8ToString(text), stops !== 0);
});
// clang-format on

namespace {

constexpr const char* LogFileName = "landmarks.log";
constexpr int LogRunsKept = 5;
// Packed with the page (see app/browser/CMakeLists.txt).
constexpr const char* FontPath = "/assets/DejaVuSans.ttf";
constexpr const char* EarthPicturePath = "/assets/earth.jpg";

std::string TakeString(char* text) {
    std::string copy = text ? text : "";
    free(text);
    return copy;
}

// The flags of the page's address, read like the desktop's command line; nothing when they are wrong
// (said on the page's console, and the game starts with its defaults).
app::AppOptions ReadOptions() {
    std::vector<std::string> arguments{app::ProgramName};
    for (std::string& argument : app::browser::QueryArguments(TakeString(landmarks_page_query()))) arguments.push_back(std::move(argument));
    std::vector<char*> argv;
    for (std::string& argument : arguments) argv.push_back(argument.data());
    app::AppOptions options;
    if (app::ParseAppOptions(static_cast<int>(argv.size()), argv.data(), options, std::cout, std::cerr)) {
        std::cerr << "landmarks: the page's address is not understood; playing with the defaults\n";
        options = {};
    }
    const std::string origin = TakeString(landmarks_page_origin());
    if (!origin.empty()) {
        if (!options.balanceUrl) options.balanceUrl = origin + "/balance.tsv";
        if (!options.timeHost) options.timeHost = origin;
    }
    return options;
}

// Everything the page keeps until it is closed.
struct BrowserGame {
    app::AppOptions options;
    std::unique_ptr<engine::Engine> engine;
    engine::browser::Page page;
    std::unique_ptr<engine::gl::CanvasRenderer> canvas;
    std::unique_ptr<engine::gl::SceneRenderer> scene;
    app::ShownFrame shown;

    void Start() {
        options = ReadOptions();
        engine::Log::SetLevel(options.logLevel);
        engine::Log::AddSink(std::make_shared<engine::StderrSink>());  // the browser's console
        const std::string logPath = engine::browser::Storage::Folder() + "/" + LogFileName;
        engine::FileSink::Rotate(logPath, LogRunsKept);
        engine::Log::AddSink(std::make_shared<engine::FileSink>(logPath));
        engine::browser::Storage::StoreEveryChange();
        if (!engine::browser::Storage::IsKept()) landmarks_page_say("This browser keeps no files for the page: the game forgets when closed.", 0);
        app::ConfigureServices(options);
        // Analytics lines stay beside the saves; a page has no desktop to show notifications, so they are
        // only logged.
        Utils::LocalAnalytics::SetFolder(engine::browser::Storage::Folder());
        Utils::LocalAnalytics::SetSwitchedOffForRun(!options.analytics);
        Utils::NotificationsController::SetSwitchedOffForRun(!options.notifications);
        engine::ui::Fonts::SetOverride(FontPath);
        content::earth::EarthBuilder::picturePath = EarthPicturePath;

        engine = std::make_unique<engine::Engine>(engine::EngineConfig{engine::browser::Storage::Folder(), {}});
        content::RegisterContent(*engine, content::ContentOptions{options.balanceUrl, options.timeHost});
        engine::Log::Info(engine::Device::ProductName() + " " + LANDMARKS_VERSION + " starting in the browser, balance from " +
                          options.balanceUrl.value_or("the built-in table") + ", time from " + options.timeHost.value_or("the device clock"));
        app::ConfigureDeveloperShortcuts(options);
        OpenGraphics();
        engine->LoadScene("Loading");
        page.SetFrameCap(options.maxFps.value_or(engine::browser::Page::DefaultFramesPerSecond));
        page.Run(*engine);
    }

    // Without WebGL2 the game still runs (income, saves), without drawing, and the page says why.
    void OpenGraphics() {
        std::string error;
        if (options.headless || !page.OpenGraphics(&error) || !MakeRenderers(error)) {
            if (!options.headless) {
                engine::Log::Error("Cannot draw the game: " + error);
                landmarks_page_say(("Cannot draw the game: " + error + ".").c_str(), 1);
            }
            return;
        }
        page.SetOnGraphicsRestored([this] {
            std::string again;
            if (!MakeRenderers(again)) engine::Log::Error("Cannot draw the game again: " + again);
        });
        engine->SetRenderCallback([this] {
            if (!canvas || !scene) return;
            const glm::ivec2 size = page.DrawableSize();
            // A frame like the one shown is not drawn: an untouched canvas keeps showing its picture.
            const bool has3d = !engine->GetRenderWorld().GetFrameList().passes.empty();
            const bool sceneStill = !has3d || scene->IsUnchanged(engine->GetRenderWorld(), size);
            if (sceneStill && shown.Matches(engine->Ui(), size)) return;
            shown.Keep(engine->Ui(), size);
            const bool drewScene = scene->Render(engine->GetRenderWorld(), size);
            canvas->Render(engine->Ui().GetDrawList(), size, drewScene ? nullptr : &engine->Ui().clearColor);
        });
    }

    // Made anew after a lost context came back: the old ones' GPU objects went with it.
    bool MakeRenderers(std::string& error) {
        canvas.reset();
        scene.reset();
        shown.valid = false;  // the canvas lost its picture with the context
        // Deleting what a lost context had leaves errors behind (its objects are not the new one's).
        for (int i = 0; i < 64 && glGetError() != GL_NO_ERROR; ++i) {}
        auto newCanvas = std::make_unique<engine::gl::CanvasRenderer>();
        auto newScene = std::make_unique<engine::gl::SceneRenderer>();
        if (!newCanvas->Init(FontPath, &error) || !newScene->Init(4, &error, engine::gl::SceneRenderer::InstancePath::Attributes))
            return false;
        canvas = std::move(newCanvas);
        scene = std::move(newScene);
        return true;
    }
};

}  // namespace

int main() {
    // Lives as long as the page: the browser calls its frames after main has returned.
    auto* game = new BrowserGame();
    game->Start();
    return 0;
}
