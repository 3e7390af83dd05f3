#include "economy/shop_controller.h"

#include <algorithm>

#include "engine/data_folder.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "framework/coroutine_behaviour.h"
#include "framework/scene_switch.h"
#include "economy/ads_wrapper.h"
#include "services/store/pending_purchases.h"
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
    Data::Progress* progress = Data::Progress::IsInstanced() ? Data::Progress::Instance() : nullptr;
    if (progress && progress->IsLoaded() && !purchasesFileTaken) {
        purchasesFileTaken = true;
        TakeOverPurchasesFile(*progress);
    }
    ListenToBoosts();
    if (!Purchases().Pending().empty()) DeliverPendingOnceShown();
    if (storeStarted) {
        if (Store::IStore* store = Store::StoreLocator::Current(); store && store->IsReady()) Common::InitFramework::SetInitialized(this);
        return;
    }
    storeStarted = true;
    Store::IStore* store = Store::StoreLocator::GetStore();
    if (!store) {
        engine::Log::Info("ShopController: no store in this build; purchases are unavailable");
        storeUnavailable = true;
        OnStoreUnavailable.Raise();
        return;
    }
    store->Initialize(*this, catalog);
}

void ShopController::TakeOverPurchasesFile(Data::Progress& progress) {
    engine::DataFolder& folder = engine::Current().Data();
    Store::PendingPurchases::Record old;
    if (Store::PendingPurchases::Load(folder, old) != Store::PendingPurchases::Result::Read) return;
    size_t taken = 0;
    for (const std::string& id : old.Delivered()) progress.RecordDeliveredPurchase(id);
    for (const PaidPurchase& purchase : old.Pending()) taken += progress.RecordPurchase(purchase) ? 1 : 0;
    // The old file goes only once the saved game holds what it said; until then it is read again.
    if (!progress.SaveGlobal(true)) {
        engine::Log::Warning("ShopController: the saved game cannot be written; " + std::string(Store::PendingPurchases::fileName) +
                             " is kept and read again at the next start");
        return;
    }
    folder.Remove(Store::PendingPurchases::fileName);
    engine::Log::Info("ShopController: " + std::string(Store::PendingPurchases::fileName) + " moved into the saved game (" +
                      std::to_string(taken) + " purchases pending)");
}

void ShopController::OnInitialized() {
    engine::Log::Info("ShopController: the store is ready");
    Common::InitFramework::SetInitialized(this);
}

void ShopController::OnInitializeFailed(Store::InitializationFailureReason reason) {
    engine::Log::Error("ShopController Init error: " + std::string(Store::NameOf(reason)));
    storeUnavailable = true;
    OnStoreUnavailable.Raise();
}

bool ShopController::IsStoreReady() const {
    const Store::IStore* store = Store::StoreLocator::Current();
    return store && store->IsReady();
}

// --- products ---------------------------------------------------------------------------------------------

const Data::Progress::PurchaseDeliveries& ShopController::Purchases() const {
    static const Data::Progress::PurchaseDeliveries none;
    if (!Data::Progress::IsInstanced()) return none;
    const Data::Progress* progress = Data::Progress::Instance();
    return progress->IsLoaded() ? progress->Purchases() : none;
}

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
        NoteUnknownProduct(purchase);
        return Store::ProcessingResult::Pending;
    }
    Data::Progress* progress = Data::Progress::IsInstanced() ? Data::Progress::Instance() : nullptr;
    if (!progress || !progress->IsLoaded()) {
        engine::Log::Warning("ShopController: no saved game to record transaction " + engine::Log::Printable(purchase.transactionId) +
                             " in; the store keeps it open");
        return Store::ProcessingResult::Pending;
    }
    if (progress->Purchases().IsKnown(purchase.transactionId)) return AnswerKnown(purchase, *progress);

    PaidPurchase record{purchase.transactionId, product->Id(), product->content};
    progress->RecordPurchase(record);
    // Complete closes the transaction for good, so it is said only once the record is on disk. The
    // boosts are handed out now either way: a later save takes the record along, and if none ever
    // does, the store hands the purchase over again at the next start.
    const bool recorded = progress->SaveGlobal(true);
    if (!recorded)
        engine::Log::Warning("ShopController: transaction " + engine::Log::Printable(purchase.transactionId) +
                             " cannot be saved yet; the store keeps it open");
    // A store hands over what it kept open while the game starts: those windows wait for the game.
    if (Common::SceneSwitch::IsScreenShown()) Deliver(record);
    else DeliverPendingOnceShown();
    Utils::Analytics::LogIAP(purchase.product, isRestoration, std::nullopt);
    return recorded ? Store::ProcessingResult::Complete : Store::ProcessingResult::Pending;
}

Store::ProcessingResult ShopController::AnswerKnown(const Store::PurchaseEvent& purchase, Data::Progress& progress) {
    engine::Log::Info("ShopController: transaction " + engine::Log::Printable(purchase.transactionId) +
                      " is recorded already; not paid out again");
    // Recorded in this run, maybe by a save that failed: complete it only once the record is on disk.
    return progress.SaveGlobal(false) ? Store::ProcessingResult::Complete : Store::ProcessingResult::Pending;
}

void ShopController::NoteUnknownProduct(const Store::PurchaseEvent& purchase) {
    if (unknownProducts++ == 0 && !unknownCountScheduled) {
        engine::Log::Warning("ShopController: purchase of the unknown product " + engine::Log::Printable(purchase.product.id) +
                             " left pending (transaction " + engine::Log::Printable(purchase.transactionId) + ")");
        return;
    }
    if (unknownCountScheduled) return;
    if (auto* host = Common::CoroutineBehaviour::Instance()) {
        unknownCountScheduled = true;
        host->StartRoutine(LogUnknownProductsCount());
    }
}

engine::Routine ShopController::LogUnknownProductsCount() {
    co_await engine::NextFrame{};
    // The first of the flood was logged on its own.
    const size_t more = unknownProducts - 1;
    engine::Log::Warning("ShopController: " + std::to_string(more) + " more purchases of unknown products left pending");
    unknownProducts = 0;
    unknownCountScheduled = false;
}

void ShopController::OnPurchaseFailed(const Store::Product& product, PurchaseFailureReason reason) { Fail(product, reason); }

void ShopController::Fail(const Store::Product& product, PurchaseFailureReason reason) {
    engine::Log::Info("ShopController: purchase of " + (product.id.empty() ? std::string("(restore)") : engine::Log::Printable(product.id)) + " failed: " +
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

void ShopController::DeliverPendingOnceShown() {
    pendingDelivery.Stop();
    if (auto* host = Common::CoroutineBehaviour::Instance()) pendingDelivery = host->StartRoutine(DeliverPendingWhenShown());
}

engine::Routine ShopController::DeliverPendingWhenShown() {
    co_await engine::WaitUntil([] { return Common::SceneSwitch::IsScreenShown(); });
    DeliverPending();
}

void ShopController::DeliverPending() {
    Data::Progress* progress = Data::Progress::IsInstanced() ? Data::Progress::Instance() : nullptr;
    if (!progress) return;
    // A copy: delivering may complete purchases and so change the list.
    const std::vector<PaidPurchase> purchases = progress->Purchases().Pending();
    for (const PaidPurchase& purchase : purchases) {
        const bool underway = std::any_of(delivering.begin(), delivering.end(), [&](const auto& d) { return d.first == purchase.transactionId; });
        if (underway) continue;
        engine::Log::Info("ShopController: delivering " + engine::Log::Printable(purchase.productId) + " (transaction " +
                          engine::Log::Printable(purchase.transactionId) + "), left over from before the game was shown");
        KeepToProductContent(purchase, *progress);
        // A copy again: applying a boost changes the record that Deliver would read from.
        std::optional<PaidPurchase> kept;
        for (const PaidPurchase& p : progress->Purchases().Pending())
            if (p.transactionId == purchase.transactionId) kept = p;
        if (kept) Deliver(*kept);
    }
}

void ShopController::KeepToProductContent(const PaidPurchase& purchase, Data::Progress& progress) {
    const ProductEntity* product = nullptr;
    // A product this version does not sell: what its record lists is all there is to go by.
    if (!TryGet(purchase.productId, product)) return;
    std::vector<std::string> holds = product->content;
    size_t dropped = 0;
    for (const std::string& name : purchase.boosts) {
        auto it = std::find(holds.begin(), holds.end(), name);
        if (it != holds.end()) {
            holds.erase(it);
            continue;
        }
        progress.MarkPurchaseBoostApplied(purchase.transactionId, name);
        ++dropped;
    }
    if (dropped > 0)
        engine::Log::Warning("ShopController: transaction " + engine::Log::Printable(purchase.transactionId) + " listed " +
                             std::to_string(dropped) + " boosts that its product does not hold; they are not handed out");
}

void ShopController::Deliver(const PaidPurchase& purchase) {
    BoostsController* boosts = BoostsController::Instance();
    if (!boosts) {
        engine::Log::Warning("ShopController: no boosts controller; " + engine::Log::Printable(purchase.transactionId) + " stays pending");
        return;
    }
    Data::Progress* progress = Data::Progress::IsInstanced() ? Data::Progress::Instance() : nullptr;
    for (const std::string& name : purchase.boosts) {
        const Data::Boosts::Boost* boost = nullptr;
        if (!boosts->TryGet(name, boost)) {
            // It can never be handed out: struck off rather than retried at every start.
            engine::Log::Error("ShopController: product " + engine::Log::Printable(purchase.productId) + " holds the unknown boost '" +
                               engine::Log::Printable(name) + "'");
            if (progress) progress->MarkPurchaseBoostApplied(purchase.transactionId, name);
            continue;
        }
        // Recorded before the window opens: without a window the boost is applied inside Interact.
        delivering.emplace_back(purchase.transactionId, name);
        BoostsController::Interact(*boost, BoostsController::ActivationCause::Real);
    }
}

// Raised after the boost's effect is in the progress and before the progress is saved, so striking the
// boost off here lands in the same write as what it paid.
void ShopController::OnBoostActivated(const Data::Boosts::Boost& boost, BoostsController::ActivationCause cause) {
    // A purchase's window opens paid; on the boost's first use it is claimed as free. Adverts and hard
    // money pay for windows the player opened, never for a purchase's.
    using Cause = BoostsController::ActivationCause;
    if (cause == Cause::Ads || cause == Cause::Hard) return;
    auto it = std::find_if(delivering.begin(), delivering.end(), [&](const auto& d) { return d.second == boost.Name(); });
    if (it == delivering.end()) return;
    const std::string transactionId = it->first;
    delivering.erase(it);
    if (Data::Progress::IsInstanced()) Data::Progress::Instance()->MarkPurchaseBoostApplied(transactionId, boost.Name());
}

}  // namespace Gameplay
