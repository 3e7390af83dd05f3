/*
 * Registers the store's authored content with the engine: the shop controller built from the
 * products text, a boost definition for each JSON file of the boosts folder, and the template of
 * the confirm window. RegisterStore lists the boost files at once, but the texts themselves are
 * read inside the callbacks it hands over. ReadStoreProducts turns a product entry into two
 * records, one with the boost list and one for the catalogue, and appends both together. The
 * window builder passes its labels and buttons to the StoreConfirmWindow component on the same
 * root.
 */
#include "content/store/store_content.h"

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "content/modals/window_kit.h"
#include "economy/boost_loader.h"
#include "economy/boosts_controller.h"
#include "engine/log.h"
#include "framework/type_names.h"
#include "services/store/store_confirm_window.h"

namespace content {
namespace {

using Json = nlohmann::json;
using engine::Color;
using engine::SceneObject;
using Store::PurchaseFailureReason;
using namespace windows;

constexpr std::string_view productsPath = "store/products.json";
constexpr std::string_view boostsFolder = "store/boosts";

// The id is the one required field, and it is checked before anything is written, so a false
// return leaves both records untouched. An optional field that is absent or of the wrong type is
// passed over and keeps its default.
bool ReadProduct(const Json& entry, Gameplay::ShopController::ProductEntity& product, Store::ProductCatalog::Item& item) {
    if (!entry.is_object() || !entry.contains("id") || !entry["id"].is_string() || entry["id"].get<std::string>().empty()) return false;
    // Both records get the same id, which is what ties a boost list to its catalogue item.
    item.id = product.id = entry["id"].get<std::string>();
    if (entry.contains("title") && entry["title"].is_string()) item.titleKey = entry["title"].get<std::string>();
    // A tier written as 1.0 parses as a floating-point number and is passed over; it has to be
    // written as 1.
    if (entry.contains("applePriceTier") && entry["applePriceTier"].is_number_integer())
        item.applePriceTier = entry["applePriceTier"].get<int>();
    // Prices are filtered one by one: 0 is accepted, while a negative amount or a quoted one such
    // as "0.99" drops that currency and leaves the others.
    if (entry.contains("prices") && entry["prices"].is_object())
        for (const auto& [currency, amount] : entry["prices"].items())
            if (amount.is_number() && amount.get<double>() >= 0) item.prices.emplace(currency, amount.get<double>());
    // Boost names are kept in file order and are not checked here against the registered boosts.
    if (entry.contains("content") && entry["content"].is_array())
        for (const Json& boost : entry["content"])
            if (boost.is_string()) product.content.push_back(boost.get<std::string>());
    return true;
}

// Every file of content/store/boosts/ is one more definition under Data/Boosts, named after the file.
void RegisterShopBoosts(engine::Assets& assets) {
    for (const std::string& path : engine::Assets::TextPaths(boostsFolder)) {
        // Without a slash, rfind gives npos and adding 1 wraps to 0, so the name starts at the
        // beginning. For "store/boosts/GemsPouch.json" slash is 13 and dot is 22, which cuts out
        // the nine letters of "GemsPouch".
        const size_t slash = path.rfind('/') + 1, dot = path.rfind('.');
        // A dot at or before the name's start means there is no name to register under, as with a
        // file called ".json". The extension is compared exactly, so ".JSON" is skipped too.
        if (dot == std::string::npos || dot <= slash || path.substr(dot) != ".json") continue;
        std::string name = path.substr(slash, dot - slash);
        // The callback captures copies of name and path, because the loop's own strings are gone
        // by the time it may run. It yields null when the text cannot be read.
        assets.RegisterData(std::string(Gameplay::BoostsController::boostsPath) + "/" + name,
                            [name, path]() -> std::unique_ptr<engine::DataAsset> {
                                auto text = engine::Assets::Text(path);
                                return text ? Data::Boosts::BoostLoader::Parse(name, *text) : nullptr;
                            });
    }
}

// A small rounded choice with a dark label: one failure the player can pick.
engine::ui::Button* Chip(SceneObject* parent, const std::string& name, glm::vec2 size, glm::vec2 shift, const std::string& labelKey) {
    engine::ui::RectTransform& rect = Centered(name, parent, size, shift);
    engine::ui::Image* face = Rounded(rect, Color::Rgb(241, 234, 222), size.y / 2);
    Label(&rect.Owner(), "Label", size - glm::vec2(12, 0), {0, 1}, 17, Palette::Ink(), labelKey);
    auto* button = rect.Owner().AddComponent<engine::ui::Button>();
    button->targetGraphic = face;
    return button;
}

// Positions count from the panel's centre with y upwards, so the 780 high panel reaches from 390
// down to -390. The product and price labels get no text key here; they are handed to the window
// to be filled.
void BuildConfirmWindow(SceneObject& root) {
    const glm::vec2 size{460, 780};
    MakeWindowRoot(root, 0.7f);
    auto* window = root.AddComponent<Store::StoreConfirmWindow>();
    SceneObject* panel = Panel(&root, size);
    TitleBand(panel, size.y, "Store_Test_Title");
    Label(panel, "Hint", {420, 30}, {0, 320}, 20, Palette::Muted(), "Store_Test_Hint");
    IconOnGlow(panel, {0, 232}, 92, "gem");
    window->productTitle = Label(panel, "Product", {420, 44}, {0, 150}, 34, Palette::Ink());
    window->price = Label(panel, "Price", {420, 40}, {0, 104}, 32, Color::Rgb(226, 142, 24));

    WindowButton buy = BigButton(panel, "Buy", {300, 84}, {0, 24}, Palette::Green(), "", "Store_Buy");
    buy.label->SetFontSize(34);
    window->buy = buy.button;
    WindowButton cancel = BigButton(panel, "Cancel", {300, 64}, {0, -66}, Color::Rgb(146, 156, 186), "", "Store_Cancel");
    window->cancel = cancel.button;

    Label(panel, "FailAs", {420, 28}, {0, -124}, 19, Palette::Muted(), "Store_FailAs");
    // The order here is the order on screen, left to right and then down.
    const PurchaseFailureReason reasons[] = {
        PurchaseFailureReason::PaymentDeclined,       PurchaseFailureReason::ProductUnavailable,
        PurchaseFailureReason::SignatureInvalid,      PurchaseFailureReason::DuplicateTransaction,
        PurchaseFailureReason::ExistingPurchasePending, PurchaseFailureReason::PurchasingUnavailable,
        PurchaseFailureReason::Unknown,
    };
    // Chips 204 wide, centred at -108 and 108, leave a gap of 12 and span 420 of the panel's 460.
    // Rows 50 apart leave 8 between chips 42 high.
    const glm::vec2 chip{204, 42};
    const int count = static_cast<int>(std::size(reasons));
    for (int i = 0; i < count; ++i) {
        // The reason's name goes into both the object's name and the label key, so a reason added
        // to the list also needs a "Store_Fail_" text.
        const std::string name(Store::NameOf(reasons[i]));
        const bool alone = i == count - 1 && count % 2 == 1;  // the last one of an odd count is centred
        const float x = alone ? 0 : (i % 2 == 0 ? -108.0f : 108.0f);
        // Integer division puts two chips in a row. With seven reasons the last has i = 6, hence
        // row 3 and y = -320, still inside the panel.
        const float y = -170.0f - 50.0f * static_cast<float>(i / 2);
        window->failButtons.emplace_back(reasons[i], Chip(panel, "Fail" + name, chip, {x, y}, "Store_Fail_" + name));
    }
}

}  // namespace

// Entries are appended to what the shop already holds, so call it on a fresh controller. An empty
// products array still counts as success.
bool ReadStoreProducts(std::string_view text, Gameplay::ShopController& shop) {
    // With exceptions turned off, broken JSON comes back as a discarded value, which fails the
    // is_object test below.
    const Json json = Json::parse(text, nullptr, false);
    if (!json.is_object() || !json.contains("products") || !json["products"].is_array()) return false;
    for (const Json& entry : json["products"]) {
        Gameplay::ShopController::ProductEntity product;
        Store::ProductCatalog::Item item;
        if (!ReadProduct(entry, product, item)) {
            engine::Log::Warning("Store products: an entry without an id is left out");
            continue;
        }
        // Pushing both records in the same pass keeps the two lists in step, index for index, even
        // when entries between them are left out.
        shop.iapInfos.push_back(std::move(product));
        shop.catalog.products.push_back(std::move(item));
    }
    return true;
}

void RegisterStore(engine::Engine& engine) {
    engine::Assets& assets = engine.GetAssets();
    assets.RegisterData(Gameplay::ShopController::AssetPath(), []() -> std::unique_ptr<engine::DataAsset> {
        auto shop = std::make_unique<Gameplay::ShopController>();
        auto text = engine::Assets::Text(productsPath);
        // The test for missing text comes first, so the optional is not dereferenced when empty.
        // After a failure the controller is still returned, without any products from the file.
        if (!text || !ReadStoreProducts(*text, *shop)) engine::Log::Error("The store's products are missing or damaged");
        return shop;
    });
    RegisterShopBoosts(assets);
    assets.RegisterTemplate(Common::AssetPathOf(Store::StoreConfirmWindow::FullTypeName), BuildConfirmWindow);
}

}  // namespace content
