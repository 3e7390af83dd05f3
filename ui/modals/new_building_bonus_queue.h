#pragma once
// Offers the start bonus of every building the player takes once the gameplay screen can show it. A
// building is often taken where no bonus window can open yet: the first one of a new game on the globe,
// during the start-up, and every later one by the gameplay controller before the screen is up. This
// queue lives for the whole run beside the loading screen and hears every take; it records the bonus in
// the saved game (so a game closed before the screen came up still offers it at the next start), and
// the gameplay screen opens one bonus window per waiting building once the scene is initialised. The
// bonus leaves the saved game in the same write that pays it.

#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/object.h"

namespace Data {
class Progress;
}

namespace UI::Modals {

class BonusNewBuildingModal;

class NewBuildingBonusQueue : public engine::Cloneable<NewBuildingBonusQueue> {
public:
    // The live queue, or null.
    static NewBuildingBonusQueue* Current() { return Live().Get(); }
    // The buildings whose bonus is not paid yet, oldest first.
    const std::vector<std::string>& Pending() const;
    // Opens a bonus window for each waiting building that has none open.
    void ShowPending();

protected:
    void OnCreate() override;
    void OnFrame() override;

private:
    void Listen();
    bool IsShown(const std::string& building);

    engine::Ref<Data::Progress> listened;
    // The windows this queue opened, by building; a window that is gone (a scene change took it before
    // it paid) is opened again. One that could not open at all is not tried again in this run.
    struct Shown {
        std::string building;
        engine::Ref<BonusNewBuildingModal> modal;
        bool opened = false;
    };
    std::vector<Shown> shown;
    static engine::Ref<NewBuildingBonusQueue>& Live();
};

}  // namespace UI::Modals
