#include "economy/shop_controller.h"

#include <algorithm>

#include "engine/data_folder.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "framework/coroutine_behaviour.h"
#include "framework/scene_switch.h"
#include "economy/ads_wrapper.h"
#include "services/analytics/analytics.h"
#include "services/store/store_locator.h"

namespace Gameplay {

using Store::PurchaseFailureReason;

std::vector<const Data::Boosts::Boost*> ShopController::ProductEntity::Content() const {
    std::vector<const Data::Boosts::Boost*> boosts;
    BoostsController* controller = BoostsController::IsInstanced() ? BoostsController::Instance() : nullptr;
    for (const std::string& name : content) {
        const Data::Boosts::Boost* boost = nullptr;
        if (controller && controller->TryGet(name, boost))
            boosts.push_back(boost);
        else
            engine::Log::Error("ShopController: product " + id + " holds the unknown boost '" + name + "'");
    }
    return boosts;
}

void ShopController::OnEnable() {
    namedIapInfos.clear();
    for (size_t i = 0; i < iapInfos.size(); ++i) {
        const std::string& id = iapInfos[i].id;
        const bool taken = std::any_of(namedIapInfos.begin(), namedIapInfos.end(), [&](const auto& e) { return e.first == id; });
        if (taken)
            engine::Log::Error("ShopController: product " + id + " is listed twice; the first one is used");
        else
            namedIapInfos.emplace_back(id, i);
    }
}

// --- start ------------------------------------------------------------------------------------------------

void ShopController::Init() {
    if (!pendingLoaded) {
        pending.Load(engine::Current().Data());
        pendingLoaded = true;
    }
    ListenToBoosts();
    if (!pending.Purchases().empty()) {
        pendingDelivery.Stop();
        if (auto* host = Common::CoroutineBehaviour::Instance()) pendingDelivery = host->StartRoutine(DeliverPendingWhenShown());
    }
    if (storeStarted) {
        if (Store::IStore* store = Store::StoreLocator::Current(); store && store->IsReady()) Common::InitFramework::SetInitialized(this);
        return;
    }
    storeStarted = true;
    Store::IStore* store = Store::StoreLocator::GetStore();
    if (!store) {
        engine::Log::Info("ShopController: no store in this build; purchases are unavailable");
        return;
    }
    store->Initialize(*this, catalog);
}

void ShopController::OnInitialized() {
    engine::Log::Info("ShopController: the store is ready");
    Common::InitFramework::SetInitialized(this);
}

void ShopController::OnInitializeFailed(Store::InitializationFailureReason reason) {
    engine::Log::Error("ShopController Init error: " + std::string(Store::NameOf(reason)));
}

// --- products ---------------------------------------------------------------------------------------------

bool ShopController::TryGet(const std::string& productId, const ProductEntity*& product) const {
    product = nullptr;
    for (const auto& [id, index] : namedIapInfos)
        if (id == productId) product = &iapInfos[index];
    return product != nullptr;
}

bool ShopController::TryGet(const std::string& productId, const Store::Product*& product) const {
    Store::IStore* store = Store::StoreLocator::Current();
    product = store && store->IsReady() ? store->FindProduct(productId) : nullptr;
    return product != nullptr;
}

bool ShopController::TryGet(const std::string& productId, const Store::ProductCatalog::Item*& item) const {
    item = catalog.Find(productId);
    return item != nullptr;
}

// --- purchases --------------------------------------------------------------------------------------------

void ShopController::Purchase(const std::string& productId) {
    Store::IStore* store = Store::StoreLocator::Current();
    if (!store || !store->IsReady()) return Fail(Store::Product{productId}, PurchaseFailureReason::PurchasingUnavailable);
    store->InitiatePurchase(productId);
}

Store::ProcessingResult ShopController::ProcessPurchase(const Store::PurchaseEvent& purchase) {
    const ProductEntity* product = nullptr;
    if (!TryGet(purchase.product.id, product)) {
        // The store keeps it open; a later version of the game that knows the product can take it.
        engine::Log::Warning("ShopController: purchase of the unknown product " + purchase.product.id + " left pending");
        return Store::ProcessingResult::Pending;
    }
    if (pending.IsKnown(purchase.transactionId)) {
        engine::Log::Info("ShopController: transaction " + purchase.transactionId + " is recorded already; not paid out again");
        return Store::ProcessingResult::Complete;
    }
    Store::PendingPurchases::Purchase record{purchase.transactionId, product->Id(), product->content};
    pending.Add(record);
    SavePending();
    Deliver(record);
    Utils::Analytics::LogIAP(purchase.product, isRestoration, std::nullopt);
    return Store::ProcessingResult::Complete;
}

void ShopController::OnPurchaseFailed(const Store::Product& product, PurchaseFailureReason reason) { Fail(product, reason); }

void ShopController::Fail(const Store::Product& product, PurchaseFailureReason reason) {
    engine::Log::Info("ShopController: purchase of " + (product.id.empty() ? std::string("(restore)") : product.id) + " failed: " +
                      std::string(Store::NameOf(reason)));
    Utils::Analytics::LogIAP(product, isRestoration, reason);
    // The message channel the player's windows listen to (the same one the adverts use).
    Common::AdsWrapper::OnMessage.Raise("Message_PurchaseFailed");
}

void ShopController::Restore() {
    isRestoration = true;
    Store::IStore* store = Store::StoreLocator::Current();
    if (!store || !store->IsReady() || !store->CanRestoreTransactions()) {
        Fail(Store::Product{}, PurchaseFailureReason::PurchasingUnavailable);
        // Over at once: purchases made after this are new ones, not restorations.
        isRestoration = false;
        return;
    }
    store->RestoreTransactions([this](bool success) {
        engine::Log::Info(std::string("ShopController: restore ") + (success ? "finished" : "failed"));
        isRestoration = false;
    });
}

// --- delivery ---------------------------------------------------------------------------------------------

void ShopController::ListenToBoosts() {
    BoostsController* boosts = BoostsController::Instance();
    if (!boosts || listenedBoosts.Get() == boosts) return;
    listenedBoosts = boosts;
    boosts->OnActivated.Add(this, [this](const Data::Boosts::Boost& boost, BoostsController::ActivationCause cause) {
        OnBoostActivated(boost, cause);
    });
}

engine::Routine ShopController::DeliverPendingWhenShown() {
    co_await engine::WaitUntil([] { return Common::SceneSwitch::IsScreenShown(); });
    DeliverPending();
}

void ShopController::DeliverPending() {
    // A copy: delivering may complete purchases and so change the list.
    const std::vector<Store::PendingPurchases::Purchase> purchases = pending.Purchases();
    for (const auto& purchase : purchases) {
        const bool underway = std::any_of(delivering.begin(), delivering.end(), [&](const auto& d) { return d.first == purchase.transactionId; });
        if (underway) continue;
        engine::Log::Info("ShopController: delivering " + purchase.productId + " (transaction " + purchase.transactionId +
                          "), left over from an earlier run");
        Deliver(purchase);
    }
}

void ShopController::Deliver(const Store::PendingPurchases::Purchase& purchase) {
    BoostsController* boosts = BoostsController::Instance();
    if (!boosts) {
        engine::Log::Warning("ShopController: no boosts controller; " + purchase.transactionId + " stays pending");
        return;
    }
    for (const std::string& name : purchase.boosts) {
        const Data::Boosts::Boost* boost = nullptr;
        if (!boosts->TryGet(name, boost)) {
            // It can never be handed out: drop it rather than retry at every start.
            engine::Log::Error("ShopController: product " + purchase.productId + " holds the unknown boost '" + name + "'");
            pending.MarkApplied(purchase.transactionId, name);
            SavePending();
            continue;
        }
        // Recorded before the window opens: without a window the boost is applied inside Interact.
        delivering.emplace_back(purchase.transactionId, name);
        BoostsController::Interact(*boost, BoostsController::ActivationCause::Real);
    }
}

void ShopController::OnBoostActivated(const Data::Boosts::Boost& boost, BoostsController::ActivationCause) {
    // Any cause: a window opened paid on the boost's first use claims it as free.
    auto it = std::find_if(delivering.begin(), delivering.end(), [&](const auto& d) { return d.second == boost.Name(); });
    if (it == delivering.end()) return;
    const std::string transactionId = it->first;
    delivering.erase(it);
    if (pending.MarkApplied(transactionId, boost.Name())) SavePending();
}

void ShopController::SavePending() { pending.Save(engine::Current().Data()); }

}  // namespace Gameplay
