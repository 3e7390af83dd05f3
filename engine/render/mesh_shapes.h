#pragma once
// The built-in shapes, each of unit size centred at the origin (a box spans -0.5..0.5 on every axis),
// so a scale gives the size. Landmarks are assembled from these. Also reached as assets by path
// ("Meshes/Box", "Meshes/Cylinder", "Meshes/Cone", "Meshes/Wedge", "Meshes/Sphere", "Meshes/Quad").

#include <memory>

#include "engine/render/mesh.h"

namespace engine::MeshShapes {

std::shared_ptr<Mesh> Box();
// Round about the y axis; `segments` around (at least 3).
std::shared_ptr<Mesh> Cylinder(int segments = 24);
// Base of radius 0.5 at y = -0.5, apex at y = 0.5.
std::shared_ptr<Mesh> Cone(int segments = 24);
// A ramp: full base, full back face at z = 0.5, sloping down to the front bottom edge at z = -0.5.
std::shared_ptr<Mesh> Wedge();
std::shared_ptr<Mesh> Sphere(int segments = 24, int rings = 16);
// In the xy plane, facing -z (towards a camera that looks along +z).
std::shared_ptr<Mesh> Quad();

}  // namespace engine::MeshShapes
