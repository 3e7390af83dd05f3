#pragma once
// One row of the upgrade body: the tap reward, the bank time, or the level of one element of the
// building. It shows the level, the value now and what the next level adds, the price, and a button
// that buys the next level with soft money or, at some levels, one that grants it for a rewarded
// advert. An element row stays locked (dimmed, its buttons hidden) until the element has a built step;
// a row whose levels are all bought shows its complete state.
//
// The rules of levels, prices and adverts live in Gameplay::UpgradeTrack; this row shows them and
// follows the progress: money, level and (for elements) built steps.

#include <optional>
#include <string>
#include <vector>

#include "economy/upgrades/upgrade_track.h"
#include "engine/animation/animator.h"
#include "engine/object.h"
#include "engine/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/graphic.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "framework/float_range.h"
#include "ui/menu/menu_body_row.h"

namespace Data {
class Element;
}

namespace UI::Menu {

class MenuBodyRowUpgrade : public engine::Cloneable<MenuBodyRowUpgrade, MenuBodyRow> {
public:
    using UpgradeEntity = Gameplay::UpgradeEntity;

    // How one entity looks; indexed by the entity's value.
    struct UpgradeEntityInfo {
        std::string name;          // the entity's name, filled in by ValidateEntityInfos
        std::string icon;          // a painted icon's name
        std::string currencyIcon;  // optional: the icon next to the price
    };

    static const std::vector<UpgradeEntity>& UpgradeEntities();

    // --- set with the row's template; every part is optional
    std::vector<UpgradeEntityInfo> upgradeEntityInfos;
    engine::Ref<engine::ui::Image> icon;
    // Trigger "tShake" when a level is bought.
    engine::Ref<engine::Animator> iconAnimator;
    // Its key (the element's or the entity's name) goes to the LocalizeText on the same object.
    engine::Ref<engine::ui::Text> title;
    engine::Ref<engine::ui::Text> upgradeProfit;        // the value at the current level
    engine::Ref<engine::ui::Text> upgradeProfitChange;  // what the next level adds
    engine::Ref<engine::ui::Slider> progress;           // 0 … levels
    engine::Ref<engine::ui::Text> level;                // "{level} {word for Level}"
    engine::Ref<engine::ui::Button> buySoft;
    engine::Ref<engine::ui::Button> buyAds;
    engine::Ref<engine::ui::Text> buyPrice;
    // Optional: the soft button's face and lip, grey while the price is out of reach (as on element rows).
    engine::Ref<engine::ui::Graphic> buySoftFace;
    engine::Ref<engine::ui::Graphic> buySoftLip;
    engine::Color buySoftDisabledColor = engine::Color::Rgb(186, 184, 196);
    engine::Ref<engine::ui::Image> upgradeCurrencyIcon;
    std::vector<engine::Ref<engine::SceneObject>> completeVisible;
    std::vector<engine::Ref<engine::SceneObject>> incompleteVisible;
    std::vector<engine::Ref<engine::SceneObject>> lockedVisible;
    // Dimmed to fadingObjectAlphaRange.min while the element is locked, at .max otherwise.
    std::vector<engine::Ref<engine::ui::Graphic>> fadingObjects;
    Movrelle::Helpers::Ranges::FloatRange fadingObjectAlphaRange{0.75f, 1};
    int buySoftOnlyLevels = 5;
    int adsButtonPeriod = 2;

    // One info per entity, named after it.
    void ValidateEntityInfos();

    UpgradeEntity Entity() const { return upgradeEntity_; }
    const Data::Element* Element() const { return element_; }
    int CurrentLevel() const { return currentLevel_; }
    int LevelsCount() const { return levelsCount_; }
    double BuyPrice() const { return buyPrice_; }
    bool IsComplete() const { return currentLevel_ >= levelsCount_; }
    bool IsLocked() const;
    int ElementLevel() const;
    const Gameplay::UpgradeTrack* Track() const { return track_ ? &*track_ : nullptr; }

    // A global row (the tap reward, the bank time).
    void Init(MenuBody& body, Gameplay::Building* building, UpgradeEntity entity);
    // An element row.
    void Init(MenuBody& body, Gameplay::Building* building, const Data::Element* element);

    void UpdateProgressInfo();
    void CalcLevel();
    void CalcLevelsCount();
    double CalcPrice() const;
    double CalcPriceInitial() const;
    void OnBuySoft();
    void OnBuyAds();
    void ApplyUpgrade();
    void OnLevelChanged(int newLevel);
    void OnElementLevelChanged(const std::string& buildingName, const Data::Element* element, int newLevel);

    // Tap reward, bank time, then elements; within those, rows with levels left first, then by the
    // price of the first level.
    static int Compare(const MenuBodyRowUpgrade& left, const MenuBodyRowUpgrade& right);

private:
    void InitCommon(MenuBody& body, Gameplay::Building* building);
    const UpgradeEntityInfo* EntityInfo() const;
    void ShowValues(const Gameplay::UpgradeTrack::Quote& quote);
    void ShowLocked(bool locked);
    void ShowAffordable(bool affordable);
    static void SetShown(const std::vector<engine::Ref<engine::SceneObject>>& objects, bool shown);

    UpgradeEntity upgradeEntity_ = UpgradeEntity::MoneySoftIncrement;
    const Data::Element* element_ = nullptr;
    std::string buildingName_;
    std::optional<Gameplay::UpgradeTrack> track_;
    int currentLevel_ = 0;
    // What the value texts show now (ShowValues).
    Gameplay::UpgradeTrack::Quote shownQuote_;
    bool shownComplete_ = false;
    bool shownValues_ = false;
    int levelsCount_ = 0;
    double buyPrice_ = 0;
    engine::Color faceColor_, lipColor_;  // the soft button's own colours, taken at Init
};

}  // namespace UI::Menu
