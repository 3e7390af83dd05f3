#pragma once
// Remembers every building the player takes until the gameplay screen can offer its start bonus. A
// building is often taken where no bonus window can open yet: the first one of a new game on the globe,
// during the start-up, and every later one by the gameplay controller before the screen is up. This
// queue lives for the whole run beside the loading screen and hears every take; the gameplay screen
// opens one bonus window per queued building once the scene is initialised.

#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/object.h"

namespace Data {
class Progress;
}

namespace UI::Modals {

class NewBuildingBonusQueue : public engine::Cloneable<NewBuildingBonusQueue> {
public:
    // The live queue, or null.
    static NewBuildingBonusQueue* Current() { return current.Get(); }
    // The buildings waiting for their bonus, oldest first, and empties the queue.
    std::vector<std::string> TakePending();
    const std::vector<std::string>& Pending() const { return pending; }
    static void ResetStatics() { current = nullptr; }

protected:
    void OnCreate() override;
    void OnFrame() override;

private:
    void Listen();

    engine::Ref<Data::Progress> listened;
    std::vector<std::string> pending;
    static inline engine::Ref<NewBuildingBonusQueue> current;
};

}  // namespace UI::Modals
