#pragma once
// The meshes, materials and textures every run has (listed in engine/assets.h).

namespace engine {

class Assets;

void RegisterBuiltInRenderAssets(Assets& assets);

}  // namespace engine
