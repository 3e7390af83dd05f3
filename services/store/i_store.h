#pragma once
// The in-app purchasing layer the game talks to: a store that starts with a catalogue of products,
// answers each product's localised price once it is ready, runs purchases and reports their outcome
// to one listener. Everything is called and calls back on the main thread.
//
// A completed purchase reaches the listener's ProcessPurchase. Answering Complete closes the
// transaction; answering Pending keeps it open, and the store hands it over again at its next start
// (also after the game was closed), so nothing paid for is dropped by the store.

#include <functional>
#include <string>
#include <vector>

#include "services/store/product_catalog.h"
#include "services/store/purchase_failure_reason.h"

namespace Store {

// A product as the store sells it.
struct Product {
    std::string id;
    std::string localizedTitle;
    std::string localizedPriceString;  // "$0.99", "99,00 руб."
    double localizedPrice = 0;
    std::string isoCurrencyCode;  // "USD", "RUB"
    bool availableToPurchase = true;
};

struct PurchaseEvent {
    Product product;
    std::string transactionId;  // unique per purchase, kept across restarts
};

enum class ProcessingResult { Complete, Pending };

class IStoreListener {
public:
    virtual ~IStoreListener() = default;
    virtual void OnInitialized() = 0;
    virtual void OnInitializeFailed(InitializationFailureReason reason) = 0;
    virtual ProcessingResult ProcessPurchase(const PurchaseEvent& purchase) = 0;
    virtual void OnPurchaseFailed(const Product& product, PurchaseFailureReason reason) = 0;
};

class IStore {
public:
    virtual ~IStore() = default;

    // Starts the store with the products it should offer; the listener hears how it went (at once or
    // on a later frame) and afterwards every purchase outcome. Once started, later calls change nothing.
    virtual void Initialize(IStoreListener& listener, const ProductCatalog& catalog) = 0;
    virtual bool IsReady() const = 0;
    // The product of that id once the store is ready, else null.
    virtual const Product* FindProduct(const std::string& productId) const = 0;
    // Starts buying a product; the outcome reaches the listener.
    virtual void InitiatePurchase(const std::string& productId) = 0;
    // Whether this platform's store can restore earlier purchases at all.
    virtual bool CanRestoreTransactions() const = 0;
    // Replays earlier purchases through ProcessPurchase, then calls done with the outcome.
    virtual void RestoreTransactions(std::function<void(bool success)> done) = 0;
};

}  // namespace Store
