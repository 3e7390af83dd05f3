#include "services/store/local_test_store.h"

#include <cstdio>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/data_folder.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "framework/type_names.h"
#include "framework/localizator.h"

namespace Store {
namespace {

using Json = nlohmann::json;

std::string Money(const char* format, double amount) {
    char text[64];
    std::snprintf(text, sizeof text, format, amount);
    return text;
}

}  // namespace

Product LocalTestStore::MakeProduct(const ProductCatalog::Item& item) {
    Product product;
    product.id = item.id;
    product.localizedTitle = item.titleKey.empty() ? item.id : Movrelle::Localizator::ToLocalized(item.titleKey);
    const bool russian = Movrelle::Localizator::GetLanguage() == engine::SystemLanguage::Russian;
    const auto rub = item.prices.find("RUB");
    const auto usd = item.prices.find("USD");
    if (russian && rub != item.prices.end()) {
        product.isoCurrencyCode = "RUB";
        product.localizedPrice = rub->second;
        std::string text = Money("%.2f", rub->second);
        if (size_t dot = text.find('.'); dot != std::string::npos) text[dot] = ',';
        product.localizedPriceString = text + " руб.";
    } else if (usd != item.prices.end()) {
        product.isoCurrencyCode = "USD";
        product.localizedPrice = usd->second;
        product.localizedPriceString = Money("$%.2f", usd->second);
    } else {
        // Without a price the store cannot sell it.
        product.availableToPurchase = false;
    }
    return product;
}

void LocalTestStore::Initialize(IStoreListener& listener, const ProductCatalog& catalog) {
    if (started_) return;
    started_ = true;
    listener_ = &listener;
    products_.clear();
    for (const ProductCatalog::Item& item : catalog.products) products_.push_back(MakeProduct(item));
    Load();
    switch (initMode) {
        case InitMode::Succeed: BecomeReady(); break;
        case InitMode::Fail:
            engine::Log::Info("Test store: the start fails, as asked");
            listener_->OnInitializeFailed(InitializationFailureReason::PurchasingUnavailable);
            break;
        case InitMode::Late:
            engine::Log::Info("Test store: starting late, in " + Money("%.1f", lateSeconds) + " s");
            StartRoutine(StartLate());
            break;
    }
}

engine::Routine LocalTestStore::StartLate() {
    co_await engine::WaitRealSeconds(lateSeconds);
    BecomeReady();
}

void LocalTestStore::BecomeReady() {
    ready_ = true;
    listener_->OnInitialized();
    // Transactions charged before and never completed: the game gets them again now.
    const std::vector<OpenTransaction> unfinished = open_;
    for (const OpenTransaction& transaction : unfinished) Deliver(transaction);
}

const Product* LocalTestStore::FindProduct(const std::string& productId) const {
    if (!ready_) return nullptr;
    for (const Product& product : products_)
        if (product.id == productId) return &product;
    return nullptr;
}

void LocalTestStore::InitiatePurchase(const std::string& productId) {
    if (!listener_) return;
    const Product* product = FindProduct(productId);
    if (!ready_) return listener_->OnPurchaseFailed(Product{productId}, PurchaseFailureReason::PurchasingUnavailable);
    if (!product || !product->availableToPurchase)
        return listener_->OnPurchaseFailed(product ? *product : Product{productId}, PurchaseFailureReason::ProductUnavailable);
    if (awaited_) return listener_->OnPurchaseFailed(*product, PurchaseFailureReason::ExistingPurchasePending);
    awaited_ = productId;

    engine::Engine& e = engine::Current();
    const engine::SceneObject* source = e.GetAssets().LoadTemplate(Common::AssetPathOf(StoreConfirmWindow::FullTypeName));
    engine::SceneObject* copy = source ? e.Instantiate(*source) : nullptr;
    StoreConfirmWindow* window = copy ? copy->GetComponent<StoreConfirmWindow>() : nullptr;
    if (!window) {
        // Still answerable from code (tests, scripts); a player would see nothing, so say so.
        engine::Log::Warning("Test store: no confirm window to show for " + productId);
        return;
    }
    e.MarkPersistent(copy);  // a scene change must not take the question away
    window_ = window;
    window->Show(product->localizedTitle, product->localizedPriceString);
    window->onBuy = [this] { Confirm(); };
    window->onCancel = [this] { Cancel(); };
    window->onFail = [this](PurchaseFailureReason reason) { Fail(reason); };
}

void LocalTestStore::Confirm() {
    if (!awaited_) return;
    OpenTransaction transaction{"test-" + std::to_string(nextTransaction_++), *awaited_};
    awaited_.reset();
    CloseWindow();
    // Charged: from here on the transaction survives a crash until the game completes it.
    open_.push_back(transaction);
    Save();
    engine::Log::Info("Test store: " + transaction.productId + " bought, transaction " + transaction.transactionId);
    Deliver(transaction);
}

void LocalTestStore::Deliver(const OpenTransaction& transaction) {
    const Product* product = FindProduct(transaction.productId);
    const ProcessingResult result =
        listener_->ProcessPurchase(PurchaseEvent{product ? *product : Product{transaction.productId}, transaction.transactionId});
    if (result != ProcessingResult::Complete) return;
    std::erase_if(open_, [&](const OpenTransaction& t) { return t.transactionId == transaction.transactionId; });
    Save();
}

void LocalTestStore::Cancel() { Fail(PurchaseFailureReason::UserCancelled); }

void LocalTestStore::Fail(PurchaseFailureReason reason) {
    if (!awaited_) return;
    const std::string productId = *awaited_;
    awaited_.reset();
    CloseWindow();
    const Product* product = FindProduct(productId);
    listener_->OnPurchaseFailed(product ? *product : Product{productId}, reason);
}

void LocalTestStore::RestoreTransactions(std::function<void(bool success)> done) {
    if (!ready_ || !canRestore) {
        if (done) done(false);
        return;
    }
    const std::vector<OpenTransaction> unfinished = open_;
    for (const OpenTransaction& transaction : unfinished) Deliver(transaction);
    if (done) done(true);
}

void LocalTestStore::CloseWindow() {
    if (StoreConfirmWindow* window = window_.Get()) engine::Current().Destroy(&window->Owner());
    window_ = nullptr;
}

void LocalTestStore::Load() {
    engine::DataFolder& folder = engine::Current().Data();
    if (!folder.Exists(fileName)) return;
    std::string error;
    std::optional<std::string> text = folder.ReadText(fileName, &error);
    Json json = text ? Json::parse(*text, nullptr, false) : Json();
    if (!json.is_object()) {
        engine::Log::Warning("Test store: " + std::string(fileName) + " cannot be read (" + (error.empty() ? "not JSON" : error) +
                             "); it starts empty");
        return;
    }
    if (json.contains("nextTransaction") && json["nextTransaction"].is_number_integer())
        nextTransaction_ = std::max<long long>(1, json["nextTransaction"].get<long long>());
    if (json.contains("open") && json["open"].is_array()) {
        for (const Json& entry : json["open"]) {
            if (!entry.is_object() || !entry.contains("transaction") || !entry.contains("product") ||
                !entry["transaction"].is_string() || !entry["product"].is_string())
                continue;
            open_.push_back({entry["transaction"].get<std::string>(), entry["product"].get<std::string>()});
        }
    }
}

void LocalTestStore::Save() {
    Json open = Json::array();
    for (const OpenTransaction& t : open_) open.push_back({{"transaction", t.transactionId}, {"product", t.productId}});
    const Json json = {{"version", 1}, {"nextTransaction", nextTransaction_}, {"open", open}};
    std::string error;
    if (!engine::Current().Data().WriteText(fileName, json.dump(1, ' ', false, Json::error_handler_t::replace), &error))
        engine::Log::Error("Test store: " + std::string(fileName) + " cannot be written: " + error);
}

}  // namespace Store
