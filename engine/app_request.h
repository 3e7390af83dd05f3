#pragma once
// What the game asks of the program around it that cannot happen while the game runs: starting a new
// game or importing a save replaces the files the running game holds, so the program closes the game
// first (everything saved as usual), then does it, then starts the game again. Main thread only.

#include <string>

namespace engine {

class AppRequest {
public:
    enum class Kind { None, Reset, Import };
    struct Request {
        Kind kind = Kind::None;
        std::string file;  // Import: the save file
    };

    // Replaces any earlier request; the caller then closes the game.
    static void Set(Request request);
    static const Request& Pending();
    static void Clear();
};

}  // namespace engine
