#pragma once
// The game's data assets (balance, catalogues, progress, store), made from the files of content/.

#include "content/content.h"

namespace content {

void RegisterDataAssets(engine::Engine& engine, const ContentOptions& options);

}  // namespace content
