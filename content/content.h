#pragma once
// The game's authored content: scenes, object templates and data assets, registered with the engine.

#include <optional>
#include <string>

#include "engine/engine.h"

namespace content {

struct ContentOptions {
    // Address of the balance table; set, it also switches downloading on.
    std::optional<std::string> balanceUrl;
    // Host of the time endpoint ("http://127.0.0.1:8080"); the path stays "timestamp.php". None: the
    // device clock stands in for trusted time.
    std::optional<std::string> timeHost;
};

// Registers everything the game needs with the engine: the texts compiled into the program (and the
// localizator reading its table, language and forced language from the engine), the scenes
// "Loading", "Earth", "Gameplay" and one per building, the templates and the data assets.
void RegisterContent(engine::Engine& engine, const ContentOptions& options = {});

// Only the compiled-in texts (content/*.txt, *.tsv, *.json); RegisterContent does this too.
void RegisterEmbeddedTexts();

}  // namespace content
