#pragma once
// The game as analytics sees it: the gameplay controller and its building, the income controller's
// taps, the menu of each gameplay scene and the frame-rate statistics. The start-up plugs it into
// Utils::Analytics, which sits in a lower layer and cannot reach these itself.

#include <functional>
#include <vector>

#include "engine/object.h"
#include "services/analytics/analytics_game.h"

namespace UI::Menu {
class Menu;
}

namespace Gameplay {

class AnalyticsGameView : public Utils::AnalyticsGame {
public:
    bool HasGameplay() const override;
    bool IsGameplayInitialized() const override;
    bool HasCurrentBuilding() const override;
    int StepsCount(const Data::Element* element) const override;
    bool IsBuildingComplete() const override;
    float BuildingCompleteProgress() const override;
    engine::Event<>* IncrementIncome() const override;
    void FollowMenuBusy(const engine::Object* owner, std::function<void(bool)> listener) override;
    bool FpsMin(int& value) const override;
    bool FpsMax(int& value) const override;
    bool FpsMode(int& value) const override;

private:
    struct Follower {
        engine::ObjectRegistry::Id owner;
        std::function<void(bool)> listener;
    };
    void ListenToMenu(UI::Menu::Menu& menu);

    std::vector<Follower> followers;
    bool watchingScenes = false;
};

}  // namespace Gameplay
