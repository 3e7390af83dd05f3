#pragma once
// Pictures of the screen that the game asks for: the window's frame loop saves the next frame it draws
// to each file asked for, in the order asked. A run without a window takes none; they end with the
// engine.

#include <deque>
#include <optional>
#include <string>

#include "engine/fresh_static.h"

namespace engine {

class ScreenshotRequests {
public:
    static void Request(std::string file) { Queue().push_back(std::move(file)); }
    static bool Pending() { return !Queue().empty(); }
    // The oldest file asked for, taken off the queue; none when nothing is asked.
    static std::optional<std::string> Take() {
        if (Queue().empty()) return std::nullopt;
        std::string file = std::move(Queue().front());
        Queue().pop_front();
        return file;
    }

private:
    static std::deque<std::string>& Queue() { return FreshStatic<ScreenshotRequests, std::deque<std::string>>(); }
};

}  // namespace engine
