#pragma once
// The purchases the store has charged for, as the saved game remembers them: those whose boosts are
// still being handed out (each with the boosts not applied yet, in order) and the transaction ids of
// those fully delivered (the latest deliveredKept of them).
//
// It lives in the global slot beside the money and boosts that purchases pay into, so applying a boost
// and striking it off here reach the disk in one write: after any crash a boost is either applied and
// struck off, or neither, and is never paid twice or lost.
//
// Transaction ids are unique here: a purchase whose id is known already (pending or delivered) is not
// added again.

#include <cstddef>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

namespace Data::ProgressModel {

class PurchaseDeliveries {
public:
    static constexpr size_t deliveredKept = 256;
    // Far above what a player can have open at once (a product holds a handful of boosts); a saved
    // game beyond these was not written by the game, and the surplus is dropped when it is read.
    static constexpr size_t pendingKept = 64;
    static constexpr size_t boostsPerPurchaseKept = 32;

    struct Purchase {
        std::string transactionId;
        std::string productId;
        std::vector<std::string> boosts;  // asset names of the boosts not applied yet

        bool operator==(const Purchase&) const = default;
    };

    const std::vector<Purchase>& Pending() const { return pending; }
    const std::deque<std::string>& Delivered() const { return delivered; }
    bool IsPending(std::string_view transactionId) const;
    bool IsDelivered(std::string_view transactionId) const;
    // Pending or delivered.
    bool IsKnown(std::string_view transactionId) const { return IsPending(transactionId) || IsDelivered(transactionId); }

    // False, changing nothing, for an id that is known already or when pendingKept purchases wait. A
    // purchase without boosts is delivered at once.
    bool Add(Purchase purchase);
    // Remembers an id as delivered; false when it is known already.
    bool AddDelivered(std::string transactionId);
    // One boost of that name struck off the purchase; false when it was not pending. A purchase whose
    // last boost goes becomes delivered.
    bool MarkApplied(std::string_view transactionId, std::string_view boostName);

    bool operator==(const PurchaseDeliveries&) const = default;

private:
    void Deliver(std::string transactionId);

    std::vector<Purchase> pending;
    std::deque<std::string> delivered;
};

}  // namespace Data::ProgressModel
