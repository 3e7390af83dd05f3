#pragma once
// The store: real-money products that hand their boosts over. Each product id maps to a list of boost
// definitions; a completed purchase gives every boost of its list to BoostsController::Interact with
// the cause Real, which opens the boost's window already paid, so the player collects it.
//
// Exactly once: a completed purchase is first written to the data folder as pending (pending_purchases.h);
// each of its boosts leaves that record when the boosts controller reports it applied. A purchase that
// the game never finished delivering (it was closed or killed meanwhile) is delivered again at the next
// start, and a store that hands over a transaction already recorded is answered without paying twice.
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
#include "services/store/pending_purchases.h"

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
    const Store::PendingPurchases& Pending() const { return pending; }

    // The store's callbacks.
    void OnInitialized() override;
    void OnInitializeFailed(Store::InitializationFailureReason reason) override;
    Store::ProcessingResult ProcessPurchase(const Store::PurchaseEvent& purchase) override;
    void OnPurchaseFailed(const Store::Product& product, Store::PurchaseFailureReason reason) override;

protected:
    void OnEnable() override;

private:
    void ListenToBoosts();
    void OnBoostActivated(const Data::Boosts::Boost& boost, BoostsController::ActivationCause cause);
    void DeliverPending();
    // Left-over purchases are handed out once the player sees the game (the building, or the globe
    // they stay on), not on the loading screen, whose windows would vanish with its scene.
    engine::Routine DeliverPendingWhenShown();
    void Deliver(const Store::PendingPurchases::Purchase& purchase);
    void SavePending();
    void Fail(const Store::Product& product, Store::PurchaseFailureReason reason);

    std::vector<std::pair<std::string, size_t>> namedIapInfos;  // id -> index in iapInfos
    Store::PendingPurchases pending;
    // Boosts handed to their windows in this run and not applied yet: transaction id, boost name.
    std::vector<std::pair<std::string, std::string>> delivering;
    engine::Ref<BoostsController> listenedBoosts;
    engine::RoutineHandle pendingDelivery;
    bool pendingLoaded = false;
    bool storeStarted = false;
    bool isRestoration = false;
};

}  // namespace Gameplay
