#pragma once
// The store: real-money products that hand their boosts over. Each product id maps to a list of boost
// definitions; a completed purchase gives every boost of its list to BoostsController::Interact with
// the cause Real, which opens the boost's window already paid, so the player collects it.
//
// Exactly once: a completed purchase is first recorded in the saved game as pending
// (data/purchase_deliveries.h), and the store hears Complete only once that record is on disk; until
// then it keeps the transaction open and hands it over again. Each boost leaves the record in the same
// step that applies it, so the save that holds what the boost paid also holds that it was paid. A
// purchase the game never finished delivering (it was closed or killed meanwhile) is delivered at the
// next start, only with what its product holds, and a transaction recorded already is never paid again.
//
// The store itself (store/i_store.h) is the local test store unless the command line chose none. Main
// thread only.

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "economy/boosts_controller.h"
#include "engine/event.h"
#include "engine/routine.h"
#include "framework/init_framework.h"
#include "framework/singleton_scriptable_object.h"
#include "services/store/i_store.h"
#include "data/progress.h"

namespace Gameplay {

class ShopController : public Movrelle::Helpers::Singletons::SingletonScriptableObject<ShopController>,
                       public Common::IInitIndicator,
                       public Store::IStoreListener {
public:
    static constexpr std::string_view FullTypeName = "Gameplay.ShopController";

    class ProductEntity {
    public:
        std::string id;
        std::vector<std::string> content;  // boost definitions by asset name, in the order they are handed out

        const std::string& Id() const { return id; }
        // The loaded definitions of the content; a name with no definition is left out (and logged).
        std::vector<const Data::Boosts::Boost*> Content() const;
    };

    // Authored with the asset (content/store/products.json).
    std::vector<ProductEntity> iapInfos;
    Store::ProductCatalog catalog;

    // Start-up step: delivers what an earlier run left pending and starts the store. Runs again on
    // every return to the globe; the store starts only once.
    void Init();

    bool TryGet(const std::string& productId, const ProductEntity*& product) const;
    // The store's product with its localised price; only once the store is ready.
    bool TryGet(const std::string& productId, const Store::Product*& product) const;
    bool TryGet(const std::string& productId, const Store::ProductCatalog::Item*& item) const;

    // Starts a purchase; without a ready store it fails at once with "PurchasingUnavailable".
    void Purchase(const std::string& productId);
    // Restores earlier purchases where the platform can; elsewhere it fails with "PurchasingUnavailable".
    void Restore();
    bool IsRestoration() const { return isRestoration; }
    // Whether the store sells now, and whether it failed to start (or there is none): then nothing can
    // be bought in this run. OnStoreUnavailable is raised when that becomes known.
    bool IsStoreReady() const;
    bool IsStoreUnavailable() const { return storeUnavailable; }
    engine::Event<> OnStoreUnavailable;
    // The saved game's record of purchases (empty before the progress is loaded).
    const Data::Progress::PurchaseDeliveries& Purchases() const;

    // The store's callbacks.
    void OnInitialized() override;
    void OnInitializeFailed(Store::InitializationFailureReason reason) override;
    Store::ProcessingResult ProcessPurchase(const Store::PurchaseEvent& purchase) override;
    void OnPurchaseFailed(const Store::Product& product, Store::PurchaseFailureReason reason) override;

protected:
    void OnEnable() override;

private:
    using PaidPurchase = Data::Progress::PurchaseDeliveries::Purchase;

    void ListenToBoosts();
    void OnBoostActivated(const Data::Boosts::Boost& boost, BoostsController::ActivationCause cause);
    // The purchases file of an earlier version, moved into the saved game once.
    void TakeOverPurchasesFile(Data::Progress& progress);
    Store::ProcessingResult AnswerKnown(const Store::PurchaseEvent& purchase, Data::Progress& progress);
    void DeliverPending();
    // Left-over purchases (of an earlier run, or handed over by the store while the game starts) are
    // handed out once the player sees the game (the building, or the globe they stay on), not on the
    // loading screen, whose windows would vanish with its scene.
    void DeliverPendingOnceShown();
    engine::Routine DeliverPendingWhenShown();
    // Strikes off the boosts a left-over purchase lists beyond what its product holds.
    void KeepToProductContent(const PaidPurchase& purchase, Data::Progress& progress);
    void Deliver(const PaidPurchase& purchase);
    void Fail(const Store::Product& product, Store::PurchaseFailureReason reason);
    // Purchases of products this game does not sell come in floods from a damaged store: the first is
    // logged, the rest are counted and logged once with the count on the next frame.
    void NoteUnknownProduct(const Store::PurchaseEvent& purchase);
    engine::Routine LogUnknownProductsCount();

    std::vector<std::pair<std::string, size_t>> namedIapInfos;  // id -> index in iapInfos
    // Boosts handed to their windows in this run and not applied yet: transaction id, boost name.
    std::vector<std::pair<std::string, std::string>> delivering;
    engine::Ref<BoostsController> listenedBoosts;
    engine::RoutineHandle pendingDelivery;
    size_t unknownProducts = 0;  // purchases of unknown products since the last line about them
    bool unknownCountScheduled = false;
    bool purchasesFileTaken = false;
    bool storeStarted = false;
    bool storeUnavailable = false;
    bool isRestoration = false;
};

}  // namespace Gameplay
