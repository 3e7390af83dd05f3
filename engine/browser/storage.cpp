/*
 * Ties the page's JavaScript storage to DataFolder's change callback, so a finished write, removal
 * or rename triggers a store.
 */
#include "engine/browser/storage.h"

#include <emscripten.h>

#include "engine/data_folder.h"

namespace engine::browser {

void Storage::StoreEveryChange() { DataFolder::SetOnChanged([] { Store(); }); }

void Storage::Store() { EM_ASM(Module.landmarksStorage.store()); }

bool Storage::IsKept() { return EM_ASM_INT(return Module.landmarksStorage.loaded ? 1 : 0) != 0; }

}  // namespace engine::browser
