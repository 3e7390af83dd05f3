/*
 * Plays an in-app store locally, with a confirm window in place of a real payment, and keeps open
 * transactions in a file. Initialize builds the products, loads that file and, through
 * BecomeReady, redelivers what was left open. InitiatePurchase sets awaited_, which Confirm turns
 * into a saved transaction or Fail into a refusal; both clear it. Deliver is the one way to the
 * listener's ProcessPurchase, for new, leftover and restored transactions alike, and removes a
 * transaction only on Complete.
 */
#include "services/store/local_test_store.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <random>
#include <unordered_set>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/data_folder.h"
#include "engine/device.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "framework/type_names.h"
#include "framework/localizator.h"
#include "services/store/price_text.h"

namespace Store {
namespace {

using Json = nlohmann::json;

// The format must take exactly one double. Text beyond 63 characters is cut off by snprintf, which
// still ends it properly.
std::string Money(const char* format, double amount) {
    char text[64];
    std::snprintf(text, sizeof text, format, amount);
    return text;
}

}  // namespace

// Runs during Initialize, so the language set at that time decides the currency. Russian uses the
// rouble price if there is one; otherwise the dollar price serves. An item with only a rouble
// price is therefore not for sale in another language.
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
        // Turns 99.00 into 99,00. The search may find no dot, since the C locale in force can
        // already print a comma.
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
    // Set before the outcome is known, so a failed start cannot be retried on this object.
    started_ = true;
    listener_ = &listener;
    products_.clear();
    for (const ProductCatalog::Item& item : catalog.products) products_.push_back(MakeProduct(item));
    // Must come before BecomeReady, which delivers the transactions read here.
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
    // Until this wait is over ready_ stays false, so FindProduct gives null and purchases fail as
    // unavailable.
    co_await engine::WaitRealSeconds(lateSeconds);
    BecomeReady();
}

void LocalTestStore::BecomeReady() {
    // Set before the listener is told, so it can already look up products and prices inside
    // OnInitialized.
    ready_ = true;
    listener_->OnInitialized();
    // Transactions charged before and never completed: the game gets them again now.
    const std::vector<OpenTransaction> unfinished = open_;
    // Loops over a copy, because Deliver erases completed transactions from open_.
    for (const OpenTransaction& transaction : unfinished) Deliver(transaction);
}

const Product* LocalTestStore::FindProduct(const std::string& productId) const {
    if (!ready_) return nullptr;
    for (const Product& product : products_)
        if (product.id == productId) return &product;
    return nullptr;
}

void LocalTestStore::InitiatePurchase(const std::string& productId) {
    // Before Initialize there is nobody to report to, so the request is dropped silently.
    if (!listener_) return;
    const Product* product = FindProduct(productId);
    // Has to come before the product check: FindProduct gives null while the store is not ready,
    // which would otherwise be reported as an unknown product. The stand-alone Product carries
    // just the id.
    if (!ready_) return listener_->OnPurchaseFailed(Product{productId}, PurchaseFailureReason::PurchasingUnavailable);
    if (!product || !product->availableToPurchase)
        return listener_->OnPurchaseFailed(product ? *product : Product{productId}, PurchaseFailureReason::ProductUnavailable);
    // One purchase at a time. The new request fails, while the one already waiting keeps its
    // window and its id.
    if (awaited_) return listener_->OnPurchaseFailed(*product, PurchaseFailureReason::ExistingPurchasePending);
    // Set before the window is made, so Confirm, Cancel and Fail work even when no window can be
    // shown.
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
    window->Show(product->localizedTitle, ShownPrice(product->localizedPriceString));
    window->onBuy = [this] { Confirm(); };
    window->onCancel = [this] { Cancel(); };
    window->onFail = [this](PurchaseFailureReason reason) { Fail(reason); };
}

void LocalTestStore::Confirm() {
    // With no purchase waiting this does nothing, so a second confirmation cannot charge twice.
    if (!awaited_) return;
    OpenTransaction transaction{NextTransactionId(), *awaited_};
    // Cleared before Deliver, so the listener may start another purchase from inside
    // ProcessPurchase.
    awaited_.reset();
    CloseWindow();
    // Charged: from here on the transaction survives a crash until the game completes it.
    open_.push_back(transaction);
    // Writes the transaction and the advanced counter together, before the game hears of the
    // purchase. If the game stops between here and the listener's answer, the next start delivers
    // it again under the same id.
    Save();
    engine::Log::Info("Test store: " + transaction.productId + " bought, transaction " + engine::Log::Printable(transaction.transactionId));
    Deliver(transaction);
}

// The product may have left the catalogue since the purchase; the listener then gets a Product
// with just the id, so the transaction is still handed over.
void LocalTestStore::Deliver(const OpenTransaction& transaction) {
    const Product* product = FindProduct(transaction.productId);
    const ProcessingResult result =
        listener_->ProcessPurchase(PurchaseEvent{product ? *product : Product{transaction.productId}, transaction.transactionId});
    // Pending leaves the transaction in open_ and in the file, ready for the next start or
    // restore.
    if (result != ProcessingResult::Complete) return;
    // Matched by id rather than by position, as open_ may have changed while the listener ran.
    std::erase_if(open_, [&](const OpenTransaction& t) { return t.transactionId == transaction.transactionId; });
    Save();
}

void LocalTestStore::Cancel() { Fail(PurchaseFailureReason::UserCancelled); }

void LocalTestStore::Fail(PurchaseFailureReason reason) {
    if (!awaited_) return;
    // Copied, because the reset on the next line destroys the stored id. Clearing it before the
    // listener is called lets the listener try another purchase at once.
    const std::string productId = *awaited_;
    awaited_.reset();
    CloseWindow();
    const Product* product = FindProduct(productId);
    listener_->OnPurchaseFailed(product ? *product : Product{productId}, reason);
}

// Replays open transactions; completed ones are no longer stored and do not come back. The outcome
// is true even when there was nothing to replay.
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
    // A purchase answered from code may have no window, and then there is nothing to destroy.
    if (StoreConfirmWindow* window = window_.Get()) engine::Current().Destroy(&window->Owner());
    window_ = nullptr;
}

void LocalTestStore::Load() {
    engine::DataFolder& folder = engine::Current().Data();
    if (!folder.Exists(fileName)) return StartNewSeries("");
    std::string error;
    std::optional<std::string> text = folder.ReadText(fileName, &error);
    // Parsing without exceptions: broken text gives a discarded value and an unreadable file gives
    // null. Neither is an object, so both end in the branch below.
    Json json = text ? Json::parse(*text, nullptr, false) : Json();
    if (!json.is_object()) {
        // Open transactions may be in it: kept for a person to look at, never written over.
        const std::string aside = std::string(fileName) + ".damaged-" + std::to_string(static_cast<long long>(engine::Device::UtcNow()));
        folder.Rename(fileName, aside);
        engine::Log::Warning("Test store: " + std::string(fileName) + " cannot be read (" + (error.empty() ? "not JSON" : error) +
                             "); kept as " + aside + ", it starts empty");
        return StartNewSeries("");
    }
    // The counter and the open list are read independently: if the counter is unusable, a new
    // series begins but the open transactions are still loaded with their old ids.
    LoadCounter(json);
    LoadOpen(json);
}

// Takes over the stored series and counter only if both are usable; every other path starts a new
// series at 1, so ids already handed out are not repeated.
void LocalTestStore::LoadCounter(const Json& json) {
    auto series = json.find("series");
    if (series != json.end() && !(series->is_string() && IsSeries(series->get<std::string>())))
        return StartNewSeries("its series cannot be read");
    auto next = json.find("nextTransaction");
    // The counter must be able to count on; one at its end would wrap around into used numbers.
    if (next == json.end() || !next->is_number_integer() || next->get<long long>() < 1 || next->get<long long>() >= maxCounter)
        return StartNewSeries("its transaction counter cannot be used");
    // A file of an older build numbered its ids without a series, and numbers can be set back; a new
    // series keeps the next ids apart from all of those.
    if (series == json.end()) return StartNewSeries("");
    series_ = series->get<std::string>();
    nextTransaction_ = next->get<long long>();
}

void LocalTestStore::LoadOpen(const Json& json) {
    auto open = json.find("open");
    if (open == json.end() || !open->is_array()) return;
    size_t skipped = 0;
    std::unordered_set<std::string> ids;
    for (const Json& entry : *open) {
        // The order matters: the keys must be known to exist before they are read, since
        // operator[] on a const Json does not allow a missing key.
        const bool usable = entry.is_object() && entry.contains("transaction") && entry.contains("product") &&
                            entry["transaction"].is_string() && entry["product"].is_string();
        if (!usable) {
            ++skipped;
            continue;
        }
        OpenTransaction transaction{entry["transaction"].get<std::string>(), entry["product"].get<std::string>()};
        // The first entry with an id is kept. Deliver erases by id, so completing one of two twins
        // would remove both.
        if (!ids.insert(transaction.transactionId).second) {
            ++skipped;
            continue;
        }
        open_.push_back(std::move(transaction));
    }
    if (skipped > 0)
        engine::Log::Warning("Test store: " + std::to_string(skipped) + " open transactions that cannot be read or repeat an id are dropped");
}

// Accepts 1 to 32 lowercase hex digits, which covers the 16 digits StartNewSeries writes.
bool LocalTestStore::IsSeries(const std::string& series) {
    return !series.empty() && series.size() <= 32 &&
           std::all_of(series.begin(), series.end(), [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

void LocalTestStore::StartNewSeries(const std::string& why) {
    std::random_device device;
    // The seed mixes two draws from the random device with the clock in milliseconds, so that runs
    // differ even where the device gives repeating values.
    std::mt19937_64 random((static_cast<uint64_t>(device()) << 32) ^ device() ^
                           static_cast<uint64_t>(engine::Device::UtcNow() * 1000));
    char text[24];
    // Padded with zeros to 16 digits, which with the end mark fit the 24 characters.
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(random()));
    series_ = text;
    nextTransaction_ = 1;
    // An empty reason means an expected start, such as a first run, and logs nothing.
    if (!why.empty()) engine::Log::Warning("Test store: " + std::string(fileName) + ": " + why + "; new transactions start the series " + series_);
}

std::string LocalTestStore::NextTransactionId() {
    // Checked before the number is used, so the counter does not pass maxCounter; the new series
    // then begins again at 1.
    if (nextTransaction_ >= maxCounter) StartNewSeries("the transaction counter is at its end");
    // Takes the current number and moves on: with the counter at 7 and the series 00ab, the id is
    // test-00ab-7 and 8 comes next. It is not on disk until the caller saves.
    const std::string number = std::to_string(nextTransaction_++);
    return series_.empty() ? "test-" + number : "test-" + series_ + "-" + number;
}

void LocalTestStore::Save() {
    Json open = Json::array();
    // The keys written here are the ones LoadOpen and LoadCounter look for; change them together.
    for (const OpenTransaction& t : open_) open.push_back({{"transaction", t.transactionId}, {"product", t.productId}});
    Json json = {{"version", 1}, {"nextTransaction", nextTransaction_}, {"open", open}};
    if (!series_.empty()) json["series"] = series_;
    std::string error;
    // Invalid UTF-8 in an id is replaced instead of making dump throw. A failed write is logged
    // and the purchase goes on with what is in memory.
    if (!engine::Current().Data().WriteText(fileName, json.dump(1, ' ', false, Json::error_handler_t::replace), &error))
        engine::Log::Error("Test store: " + std::string(fileName) + " cannot be written: " + error);
}

}  // namespace Store
