#pragma once
// The store of this build: a local test store that a player can really use. A purchase opens a
// confirm window (store_confirm_window.h) where the player buys, cancels, or makes the purchase fail
// with a chosen reason. No money is charged.
//
// Like a platform store it keeps every transaction it has charged for until the game answered
// Complete: open transactions live in "test_store.json" in the data folder (written atomically) and
// are handed over again at the next start. Transaction ids never repeat: each store file starts a
// series of its own ("test-<series>-1", "-2", ...), so a store file that was lost or damaged, or
// whose counter cannot go on, starts a new series whose ids cannot match those of the old one. Its start can succeed at once, fail, or come late, as the
// command line chooses (--store-init), so each path of the game can be tried.
//
// Prices are localised from the catalogue: roubles for a Russian player, dollars for everyone else.
// Restoring earlier purchases replays the open transactions; it is only offered where the
// configuration says the platform can restore.

#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/component.h"
#include "engine/object.h"
#include "engine/routine.h"
#include "services/store/i_store.h"
#include "services/store/store_confirm_window.h"

namespace Store {

class LocalTestStore : public engine::Component, public IStore {
public:
    enum class InitMode { Succeed, Fail, Late };
    static constexpr std::string_view fileName = "test_store.json";
    // Counters at or above this start a new series.
    static constexpr long long maxCounter = 1'000'000'000'000'000LL;

    InitMode initMode = InitMode::Succeed;
    double lateSeconds = 3;  // real seconds until a late start succeeds
    bool canRestore = false;

    struct OpenTransaction {
        std::string transactionId;
        std::string productId;
    };

    void Initialize(IStoreListener& listener, const ProductCatalog& catalog) override;
    bool IsReady() const override { return ready_; }
    const Product* FindProduct(const std::string& productId) const override;
    void InitiatePurchase(const std::string& productId) override;
    bool CanRestoreTransactions() const override { return canRestore; }
    void RestoreTransactions(std::function<void(bool success)> done) override;

    // The purchase waiting for the player's answer, if any, and the answers its window gives.
    const std::optional<std::string>& AwaitedProduct() const { return awaited_; }
    void Confirm();
    void Cancel();
    void Fail(PurchaseFailureReason reason);
    StoreConfirmWindow* Window() const { return window_.Get(); }

    const std::vector<OpenTransaction>& OpenTransactions() const { return open_; }
    // The price text of a catalogue item for the player's language.
    static Product MakeProduct(const ProductCatalog::Item& item);

private:
    engine::Routine StartLate();
    void BecomeReady();
    void Deliver(const OpenTransaction& transaction);
    void CloseWindow();
    void Load();
    void LoadCounter(const nlohmann::json& json);
    void LoadOpen(const nlohmann::json& json);
    // why: empty for a store that starts afresh, else the reason (logged).
    void StartNewSeries(const std::string& why);
    static bool IsSeries(const std::string& series);
    std::string NextTransactionId();
    void Save();

    IStoreListener* listener_ = nullptr;
    std::vector<Product> products_;
    bool started_ = false;
    bool ready_ = false;
    std::optional<std::string> awaited_;
    engine::Ref<StoreConfirmWindow> window_;
    std::vector<OpenTransaction> open_;
    // Ids are "test-" + series_ + "-" + number (those of older builds' files were "test-" + number).
    std::string series_;
    long long nextTransaction_ = 1;
};

}  // namespace Store
