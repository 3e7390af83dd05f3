#pragma once
// The models of landmark pieces that the engine's built-in shapes lack: a dome, an onion dome, a square
// pyramid, an arched block, clock hands, a flame and a sail-like shell. Like the built-in ones each is unit sized and
// centred at the origin, so a scale gives its size.

#include <memory>
#include <string_view>

#include "engine/assets.h"
#include "engine/render/mesh.h"

namespace content::landmarks {

// Registers them under "Meshes/Dome", "Meshes/Onion", "Meshes/Pyramid", "Meshes/Arch", "Meshes/Hands",
// "Meshes/Flame", "Meshes/Shell".
void RegisterLandmarkMeshes(engine::Assets& assets);

// The asset path of a piece shape ("box" → "Meshes/Box"); unknown shapes are boxes.
std::string_view MeshPathOf(std::string_view shape);

std::shared_ptr<engine::Mesh> MakeDome();
std::shared_ptr<engine::Mesh> MakeOnion();
std::shared_ptr<engine::Mesh> MakePyramid();
std::shared_ptr<engine::Mesh> MakeArch();
std::shared_ptr<engine::Mesh> MakeHands();
std::shared_ptr<engine::Mesh> MakeFlame();
std::shared_ptr<engine::Mesh> MakeShell();

}  // namespace content::landmarks
