#pragma once
// Purchases the store has charged for whose boosts have not all been applied yet, kept in the data
// folder ("purchases.json", written atomically) so that a purchase interrupted by a crash or a kill
// is delivered at the next start, and only once.
//
// Each pending purchase lists the boosts still to apply, in order; a boost leaves the list when it
// was applied, the purchase when its list is empty. Its transaction id then joins the delivered ids
// (the latest deliveredKept of them), so a store that hands the same transaction over again is
// recognised and not paid out twice.

#include <deque>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class DataFolder;
}

namespace Store {

class PendingPurchases {
public:
    static constexpr std::string_view fileName = "purchases.json";
    static constexpr size_t deliveredKept = 256;

    struct Purchase {
        std::string transactionId;
        std::string productId;
        std::vector<std::string> boosts;  // asset names of the boosts not applied yet
    };

    // Reads the file; a missing one is an empty list. A damaged one is moved aside (kept for a
    // person to look at, never overwritten) and the list starts empty; false then.
    bool Load(engine::DataFolder& folder);
    // False (with the reason logged) when the file could not be written.
    bool Save(engine::DataFolder& folder) const;

    const std::vector<Purchase>& Purchases() const { return purchases_; }
    // Pending or delivered already.
    bool IsKnown(std::string_view transactionId) const;
    bool IsPending(std::string_view transactionId) const;
    void Add(Purchase purchase);
    // One boost of that name applied for the purchase; true when it was pending. A purchase whose last
    // boost was applied becomes delivered.
    bool MarkApplied(std::string_view transactionId, std::string_view boostName);

    std::string ToJson() const;
    // False for text that is not a purchases file; the list is left as it was then.
    bool FromJson(std::string_view text);

private:
    std::vector<Purchase> purchases_;
    std::deque<std::string> delivered_;
};

}  // namespace Store
