/*
 * Registers a maker function for each data asset; the makers read the embedded texts and parse
 * them into objects. The elements are the base: buildings and balance both look them up through
 * Data::Elements::Instance() and stay unfilled without them. Problems with the elements or the
 * balance table are logged, and the asset is still returned.
 */
#include "content/data_assets.h"

#include "data/balance.h"
#include "data/buildings.h"
#include "data/catalogue_loader.h"
#include "data/elements.h"
#include "data/progress.h"
#include "data/sync_time.h"
#include "economy/boost_loader.h"
#include "economy/boosts_controller.h"
#include "engine/log.h"
#include "content/store/store_content.h"

namespace content {
namespace {

// Copies the text into a string of its own; a missing file gives nullopt, which the callers must
// check.
std::optional<std::string> ReadContent(std::string_view path) {
    if (auto text = engine::Assets::Text(path)) return std::string(*text);
    return std::nullopt;
}

std::unique_ptr<engine::DataAsset> MakeElements() {
    auto elements = std::make_unique<Data::Elements>();
    auto text = ReadContent(Data::CatalogueLoader::elementsPath);
    if (!text || !Data::CatalogueLoader::LoadElements(*text, *elements))
        engine::Log::Error("The element catalogue is missing or damaged");
    return elements;
}

std::unique_ptr<engine::DataAsset> MakeBuildings() {
    auto buildings = std::make_unique<Data::Buildings>();
    // Without the elements the catalogue comes back empty and nothing is logged here.
    if (const Data::Elements* elements = Data::Elements::Instance())
        Data::CatalogueLoader::LoadBuildings(ReadContent, *elements, *buildings);
    return buildings;
}

// The values stored with the balance asset are the shipped copy of the table; a download replaces them.
std::unique_ptr<engine::DataAsset> MakeBalance(const ContentOptions& options) {
    auto balance = std::make_unique<Data::Balance>();
    balance->dataURL = options.balanceUrl.value_or("");
    // An address that is given but empty still selects Auto, as the test is whether the option is
    // set.
    balance->fetchBehaviour = options.balanceUrl ? Data::Balance::FetchBehaviour::Auto : Data::Balance::FetchBehaviour::Manual;
    // Both the table and the elements are needed, so the error below is also logged when just the
    // elements are absent.
    if (auto text = engine::Assets::Text("balance.tsv"); text && Data::Elements::Instance())
        balance->OnData(Data::SplitTable(*text), *Data::Elements::Instance());
    else
        engine::Log::Error("The stored balance table is missing");
    return balance;
}

// Every file of content/boosts/ is one definition under Data/Boosts, named after the file.
void RegisterBoosts(engine::Assets& assets) {
    for (const std::string& path : engine::Assets::TextPaths("boosts")) {
        // For "boosts/speed.json" slash is 7, just past the '/', and dot is 12, so the name is
        // "speed". Without a '/', npos + 1 wraps to 0 and the name starts at the beginning. A file
        // called just ".json" has dot equal to slash and is skipped.
        const size_t slash = path.rfind('/') + 1, dot = path.rfind('.');
        if (dot == std::string::npos || dot <= slash || path.substr(dot) != ".json") continue;
        std::string name = path.substr(slash, dot - slash);
        assets.RegisterData(std::string(Gameplay::BoostsController::boostsPath) + "/" + name,
                            [name, path]() -> std::unique_ptr<engine::DataAsset> {
                                auto text = ReadContent(path);
                                // A file that cannot be read gives a null asset.
                                return text ? Data::Boosts::BoostLoader::Parse(name, *text) : nullptr;
                            });
    }
}

}  // namespace

void RegisterDataAssets(engine::Engine& engine, const ContentOptions& options) {
    engine::Assets& assets = engine.GetAssets();
    assets.RegisterData(Data::Elements::AssetPath(), MakeElements);
    assets.RegisterData(Data::Buildings::AssetPath(), MakeBuildings);
    // The options are captured by copy because the maker can run after the caller's object,
    // perhaps a default argument, is gone.
    assets.RegisterData(Data::Balance::AssetPath(), [options] { return MakeBalance(options); });
    Data::Progress::Register(assets);
    RegisterStore(engine);
    RegisterBoosts(assets);
    // Not given, the host stays what it is: none in the game, the stand-in of a headless run's clocks.
    if (options.timeHost) Common::SyncTime::SetHost(*options.timeHost);
}

}  // namespace content
