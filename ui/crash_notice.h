#pragma once
// Tells the player once, with a message over the game, that it closed unexpectedly last time and
// where the report went. Put on a persistent object at start-up when a crash record was found; it
// waits for the gameplay screen, shows the message and removes itself.

#include "engine/component.h"
#include "engine/object.h"

namespace UI {

class CrashNotice : public engine::Cloneable<CrashNotice> {
public:
    static constexpr const char* messageId = "Crash";  // "Crash_Title", "Crash_Body"

protected:
    void OnFrame() override;
};

}  // namespace UI
