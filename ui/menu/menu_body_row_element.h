#pragma once
// One element row of the element body: the element's progress (steps built of steps in total), the
// income it brings and one more step would add, the price of the next step, and the hold-to-buy button.
// Every purchase pays the price of the steps it asks for and adds them to the building at once; the
// price of any step the building could not place is given back. A complete element offers a one-time
// reward in hard money.

#include <string>
#include <vector>

#include "data/currency.h"
#include "engine/animation/animator.h"
#include "engine/object.h"
#include "engine/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "framework/localize_text.h"
#include "ui/holdable_button.h"
#include "ui/menu/menu_body_row.h"

namespace Data {
class Element;
}

namespace UI::Menu {

class MenuBodyElements;

class MenuBodyRowElement : public engine::Cloneable<MenuBodyRowElement, MenuBodyRow> {
public:
    struct RewardPreset {
        Common::Currency Currency = Common::Currency::Hard;
        int Count = 0;
    };

    // --- optional parts of the row's template
    engine::Ref<engine::ui::Image> icon;
    // Bool "IsHolding" and trigger "Update".
    engine::Ref<engine::Animator> iconAnimator;
    // Its LocalizeText (on the same object) takes the element's name as key.
    engine::Ref<engine::ui::Text> title;
    engine::Ref<engine::ui::Text> count;  // "built/total"
    engine::Ref<engine::ui::Slider> progress;
    engine::Ref<engine::SceneObject> profitContent;
    engine::Ref<engine::SceneObject> profitIcon;
    engine::Ref<engine::ui::Text> profit;
    engine::Ref<engine::ui::Text> profitChange;
    engine::Ref<Common::UI::HoldableButton> buySoft;
    engine::Ref<engine::ui::Text> buyPrice;
    // Always paid in hard money; another currency here is a content mistake that is logged.
    RewardPreset rewardValue;
    engine::Ref<engine::SceneObject> rewardContent;
    engine::Ref<engine::ui::Text> rewardText;
    engine::Ref<engine::ui::Button> claimRewardButton;
    std::vector<engine::Ref<engine::SceneObject>> vacantUI;
    std::vector<engine::Ref<engine::SceneObject>> finishedUI;

    const Data::Element* Element() const { return element_; }
    double BuyPrice() const { return buyPrice_; }
    // Read from the progress.
    bool IsRewardClaimed() const;
    int CurrentStep() const { return currentStep_; }
    int StepsCount() const { return stepsCount_; }
    bool IsComplete() const { return currentStep_ >= stepsCount_; }
    // Complete and its reward claimed: nothing left to do here.
    bool IsDone() const { return IsComplete() && IsRewardClaimed(); }
    MenuBodyElements* GetMenuBodyElements() const;

    void Init(MenuBody& body, Gameplay::Building* building, const Data::Element* element);
    void UpdateAllInfo() {
        UpdateProgressInfo();
        UpdatePriceInfo();
    }
    void UpdateProgressInfo();
    void UpdatePriceInfo();
    // Pays for `count` steps and adds them to the building; false when nothing was placed (nothing is
    // then paid).
    bool BuySoft(int count);
    void SetBuy(bool held);
    void ClaimReward();
    // Done rows last, then by the price of the first step.
    static int Compare(const MenuBodyRowElement& left, const MenuBodyRowElement& right);

    // What the current (or last) hold of the buy button placed and paid in all.
    int HoldStepsPlaced() const { return holdSteps_; }
    double HoldMoneyPaid() const { return holdPaid_; }

protected:
    void OnEnable() override;

private:
    void ShowIcon(engine::ui::Image& image) const;
    const std::string& BuildingName() const;
    double ElementPriceAt(int step) const;
    // One log line per hold: what it placed and paid in all.
    void ReportHold();
    void OnStepChanged(const std::string& building, const Data::Element* element, int step);

    const Data::Element* element_ = nullptr;
    double buyPrice_ = 0;
    int currentStep_ = 0;
    int stepsCount_ = 0;
    std::string buildingName_;
    int holdSteps_ = 0;
    double holdPaid_ = 0;
    bool holding_ = false;
    bool buying_ = false;     // inside BuySoft
    bool holdEnded_ = false;  // released; reported once the purchase under way is counted
};

}  // namespace UI::Menu
