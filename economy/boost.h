#pragma once
// A boost definition: a reward the player takes from a boost button or a shop product. Definitions are
// data assets under Data/Boosts, one per file of content/boosts/, named after their file.

#include <string>
#include <string_view>
#include <vector>

#include "engine/data_asset.h"

namespace Data::Boosts {

class Boost : public engine::DataAsset {
public:
    // Why a boost is not offered now. A boost worth a share of the player's income is worth nothing
    // before the first piece is built; bad data (no duration, no amount) is worth nothing at all.
    enum class Unavailability { None, NoIncome, NothingToGive };

    // The price class; only used to keep the advert cooldowns sensible.
    enum class Category { None = 0, Free = 1, Tiny = 2, Small = 3, Medium = 4, Large = 5, Huge = 6 };

    Category category = Category::None;
    std::string icon;               // image name shown on buttons, windows and wheel prizes
    std::vector<int> adsCooldowns;  // seconds after each advert use, in rotation; empty: none
    int hardPrice = 10;             // hard money the boost window asks instead of an advert

    // Name() is the asset name (the file name without its extension), unique within Data/Boosts.

    const std::string& Icon() const { return icon; }
    const std::vector<int>& AdsCooldowns() const { return adsCooldowns; }
    int HardPrice() const { return hardPrice; }

    // The simple name of the definition's class ("IncomeRate", "PassiveIncome", "MoneyHard", "Roulette"):
    // the advert place of the boost's rewarded videos.
    virtual std::string ClassName() const = 0;
    // The name of its texts' keys; the class name unless a kind says otherwise.
    virtual std::string TypeName() const { return ClassName(); }
    virtual std::string ButtonTitle() const { return Localized("Button_" + TypeName() + "_Title"); }
    virtual std::string ButtonHint() const { return Localized("Button_" + TypeName() + "_Hint"); }
    virtual std::string ModalTitle() const { return Localized("Modal_" + TypeName() + "_Title"); }
    virtual std::string ModalHint() const { return Localized("Modal_" + TypeName() + "_Hint"); }
    virtual std::string ModalBody() const { return Localized("Modal_" + TypeName() + "_Body"); }

    // None when taking the boost now gives the player something.
    virtual Unavailability WhyUnavailable() const { return Unavailability::None; }
    bool IsAvailable() const { return WhyUnavailable() == Unavailability::None; }

    // Free boosts get at least one cooldown entry (0), paid ones none; no entry is negative.
    void Validate();

protected:
    static std::string Localized(const std::string& key);
};

}  // namespace Data::Boosts
