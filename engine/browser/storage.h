#pragma once
// The page's persistent folder (engine/browser/storage.js mounts it before the program starts): every
// change the engine makes in a data folder is stored in the browser's IndexedDB at once, and Store()
// does it on demand (a page being hidden or closed).

#include <string>

namespace engine::browser {

class Storage {
public:
    // The folder that is kept; saves, settings and the log go there.
    static std::string Folder() { return "/data"; }
    // Stores after every change of a data folder from now on.
    static void StoreEveryChange();
    // Stores now (or right after the store under way); it finishes in the background.
    static void Store();
    // False when the browser keeps no files (no IndexedDB): the game runs, but forgets.
    static bool IsKept();
};

}  // namespace engine::browser
