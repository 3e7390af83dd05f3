#pragma once
// What analytics reads of the game's scenes. Those live in layers above analytics, so the start-up
// plugs in the real view (startup/analytics_game_view.h); tests may plug in their own.

#include <functional>

#include "engine/event.h"
#include "engine/object.h"

namespace Data {
class Element;
}

namespace Utils {

class AnalyticsGame {
public:
    virtual ~AnalyticsGame() = default;

    // The gameplay controller exists; it is initialised (its building scene is up).
    virtual bool HasGameplay() const = 0;
    virtual bool IsGameplayInitialized() const = 0;

    // The building under construction: whether there is one, an element's step count in it (0 without
    // one), whether it is complete, and its built fraction.
    virtual bool HasCurrentBuilding() const = 0;
    virtual int StepsCount(const Data::Element* element) const = 0;
    virtual bool IsBuildingComplete() const = 0;
    virtual float BuildingCompleteProgress() const = 0;

    // The income controller's tap event; null while there is none.
    virtual engine::Event<>* IncrementIncome() const = 0;
    // Calls listener with the busy state of the menu of every gameplay scene from now on (a return to
    // the globe and back brings a new menu), for as long as owner lives.
    virtual void FollowMenuBusy(const engine::Object* owner, std::function<void(bool)> listener) = 0;

    // The frame-rate statistics; false while they have too few frames (or there are none).
    virtual bool FpsMin(int& value) const = 0;
    virtual bool FpsMax(int& value) const = 0;
    virtual bool FpsMode(int& value) const = 0;
};

}  // namespace Utils
