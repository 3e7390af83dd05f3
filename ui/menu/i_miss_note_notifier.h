#pragma once
// Something that counts the actions a player could take now (affordable rows of a menu body); a badge
// listens to the count.

#include "engine/event.h"

namespace Common::UI {

class IMissNoteNotifier {
public:
    virtual ~IMissNoteNotifier() = default;
    virtual engine::Event<int>& OnMissedActionsCountChanged() = 0;
};

}  // namespace Common::UI
