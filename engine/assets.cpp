/*
 * Maps paths to assets. Templates and data assets are registered as recipes and built on first
 * load, then served from a cache, while meshes, materials and textures are registered ready-made
 * and shared. Embedded texts live in one process-wide map outside any Assets object. Unknown paths
 * give an empty result, and the mesh, material and texture lookups also log a warning.
 */
#include "engine/assets.h"

#include "engine/engine.h"
#include "engine/log.h"
#include "engine/render/builtin_render_assets.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/texture.h"

namespace engine {
namespace {

// A local static is built on first use, so texts can be registered during static initialisation in
// any order.
std::map<std::string, std::string_view, std::less<>>& EmbeddedTexts() {
    static std::map<std::string, std::string_view, std::less<>> texts;
    return texts;
}

// The character after the folder must be a slash: "Data/Boosts" holds "Data/Boosts/x" but neither
// "Data/BoostsOld/x" nor itself.
bool IsUnder(std::string_view path, std::string_view folder) {
    if (folder.empty()) return true;
    while (!folder.empty() && folder.back() == '/') folder.remove_suffix(1);
    return path.size() > folder.size() && path.substr(0, folder.size()) == folder && path[folder.size()] == '/';
}

}  // namespace

Assets::Assets(Engine& engine) : engine_(engine) { RegisterBuiltInRenderAssets(*this); }

Assets::~Assets() { UnloadAll(); }

// Only the view is stored, so the bytes must outlive every later lookup. Registering a path again
// replaces its text.
void Assets::RegisterEmbeddedText(std::string path, std::string_view bytes) { EmbeddedTexts()[std::move(path)] = bytes; }

std::optional<std::string_view> Assets::Text(std::string_view path) {
    auto& texts = EmbeddedTexts();
    auto it = texts.find(path);
    if (it == texts.end()) return std::nullopt;
    return it->second;
}

std::vector<std::string> Assets::TextPaths(std::string_view folder) {
    std::vector<std::string> paths;
    for (auto& [path, bytes] : EmbeddedTexts())
        if (IsUnder(path, folder)) paths.push_back(path);
    return paths;
}

void Assets::RegisterTemplate(std::string path, TemplateBuilder builder) {
    templateBuilders_[std::move(path)] = std::move(builder);
}

bool Assets::HasTemplate(std::string_view path) const { return templateBuilders_.find(path) != templateBuilders_.end(); }

SceneObject* Assets::LoadTemplate(std::string_view path) {
    if (auto it = templates_.find(path); it != templates_.end() && it->second->IsAlive()) return it->second;
    auto builder = templateBuilders_.find(path);
    if (builder == templateBuilders_.end()) return nullptr;
    // The object is named after the last path segment: "UI/Modals/MessageModal" gives
    // "MessageModal", and a path without a slash is used whole.
    std::string name(path.substr(path.rfind('/') == std::string_view::npos ? 0 : path.rfind('/') + 1));
    SceneObject* root = engine_.AssetStore().CreateObject(name);
    // The cache entry is written only after the builder returns, so a builder that loads its own
    // path would recurse without end.
    builder->second(*root);
    templates_[std::string(path)] = root;
    return root;
}

void Assets::RegisterData(std::string path, DataFactory factory) { dataFactories_[std::move(path)] = std::move(factory); }

bool Assets::HasData(std::string_view path) const { return dataFactories_.find(path) != dataFactories_.end(); }

DataAsset* Assets::LoadData(std::string_view path) {
    if (auto it = data_.find(path); it != data_.end()) return it->second.get();
    auto factory = dataFactories_.find(path);
    if (factory == dataFactories_.end()) return nullptr;
    std::unique_ptr<DataAsset> asset = factory->second();
    // A null result is not cached, so the next load calls the factory again.
    if (!asset) return nullptr;
    DataAsset* raw = asset.get();
    if (raw->Name().empty()) raw->SetName(std::string(path.substr(path.rfind('/') == std::string_view::npos ? 0 : path.rfind('/') + 1)));
    data_[std::string(path)] = std::move(asset);
    // data_ owns the asset; this list only records the order for the quit and disable hooks.
    loadOrder_.push_back(raw);
    raw->OnEnable();  // after registering, so the asset can be found while it sets itself up
    return raw;
}

std::vector<DataAsset*> Assets::LoadAll(std::string_view folder) {
    // Paths are gathered before loading, so data that a factory or hook registers meanwhile does
    // not join this pass.
    std::vector<std::string> paths;
    for (auto& [path, factory] : dataFactories_)
        if (IsUnder(path, folder)) paths.push_back(path);
    std::vector<DataAsset*> assets;
    for (auto& path : paths)
        if (DataAsset* a = LoadData(path)) assets.push_back(a);
    return assets;
}

namespace {

template <class Map>
typename Map::mapped_type Lookup(const Map& map, std::string_view path, const char* kind) {
    if (auto it = map.find(path); it != map.end()) return it->second;
    Log::Warning(std::string("No ") + kind + " asset at '" + std::string(path) + "'");
    return nullptr;
}

}  // namespace

void Assets::RegisterMesh(std::string path, std::shared_ptr<Mesh> mesh) { meshes_[std::move(path)] = std::move(mesh); }
std::shared_ptr<Mesh> Assets::LoadMesh(std::string_view path) const { return Lookup(meshes_, path, "mesh"); }
void Assets::RegisterMaterial(std::string path, std::shared_ptr<Material> material) {
    materials_[std::move(path)] = std::move(material);
}
std::shared_ptr<Material> Assets::LoadMaterial(std::string_view path) const { return Lookup(materials_, path, "material"); }
void Assets::RegisterTexture(std::string path, std::shared_ptr<Texture> texture) {
    textures_[std::move(path)] = std::move(texture);
}
std::shared_ptr<Texture> Assets::LoadTexture(std::string_view path) const { return Lookup(textures_, path, "texture"); }

void Assets::NotifyQuit() {
    // Iterates over a copy because a quit hook may load another asset and grow loadOrder_; such an
    // asset gets no quit hook from this call.
    std::vector<DataAsset*> order = loadOrder_;
    for (DataAsset* a : order) a->OnAppQuit();
}

void Assets::UnloadAll() {
    // Disables in reverse load order, and before anything is freed, so a hook can still reach the
    // other data assets. A second call finds the lists empty and does nothing.
    for (auto it = loadOrder_.rbegin(); it != loadOrder_.rend(); ++it) (*it)->OnDisable();
    loadOrder_.clear();
    data_.clear();
    // Drops the pointers only; the template objects themselves are not destroyed here.
    templates_.clear();
}

}  // namespace engine
