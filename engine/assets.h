#pragma once
// Built-in assets, reached by path ("Data/Progress", "UI/Modals/MessageModal", "translations.txt").
//
// - Texts: files of content/ compiled into the program (process-wide, registered at start-up).
// - Object templates: a builder per path; the first load builds the template once in the asset store,
//   where no hook runs; Engine::Instantiate makes live copies of it.
// - Data assets: a factory per path; the first load creates the asset and runs its enable hook, and the
//   asset then stays for the whole run.
// - Meshes, materials and textures: shared by everything that loads them. Built in: "Meshes/Box",
//   "Meshes/Cylinder", "Meshes/Cone", "Meshes/Wedge", "Meshes/Sphere", "Meshes/Quad";
//   "Materials/SolidOpaque", "Materials/SolidTransparent", "Materials/Hidden", "Materials/Sky",
//   "Materials/Slice", "Materials/Unlit"; "Textures/White".

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/data_asset.h"

namespace engine {

class SceneObject;
class Engine;
class Mesh;
class Material;
class Texture;

class Assets {
public:
    using TemplateBuilder = std::function<void(SceneObject& root)>;
    using DataFactory = std::function<std::unique_ptr<DataAsset>()>;

    explicit Assets(Engine& engine);
    ~Assets();
    Assets(const Assets&) = delete;
    Assets& operator=(const Assets&) = delete;

    // --- texts (process-wide)
    static void RegisterEmbeddedText(std::string path, std::string_view bytes);
    static std::optional<std::string_view> Text(std::string_view path);
    // Paths of all texts under a folder ("buildings" lists "buildings/EiffelTower.json", ...), sorted.
    static std::vector<std::string> TextPaths(std::string_view folder);

    // --- object templates
    void RegisterTemplate(std::string path, TemplateBuilder builder);
    bool HasTemplate(std::string_view path) const;
    // The template object (not live; copy it with Engine::Instantiate), or null for an unknown path.
    SceneObject* LoadTemplate(std::string_view path);

    // --- data assets
    void RegisterData(std::string path, DataFactory factory);
    bool HasData(std::string_view path) const;
    DataAsset* LoadData(std::string_view path);
    template <class T>
    T* Load(std::string_view path) {
        return dynamic_cast<T*>(LoadData(path));
    }
    // Every data asset registered under `folder` ("Data/Boosts" holds "Data/Boosts/x"), loaded, by path.
    std::vector<DataAsset*> LoadAll(std::string_view folder);
    template <class T>
    std::vector<T*> LoadAll(std::string_view folder) {
        std::vector<T*> typed;
        for (DataAsset* a : LoadAll(folder))
            if (auto* t = dynamic_cast<T*>(a)) typed.push_back(t);
        return typed;
    }

    // --- meshes, materials and textures; null for an unknown path
    void RegisterMesh(std::string path, std::shared_ptr<Mesh> mesh);
    std::shared_ptr<Mesh> LoadMesh(std::string_view path) const;
    void RegisterMaterial(std::string path, std::shared_ptr<Material> material);
    std::shared_ptr<Material> LoadMaterial(std::string_view path) const;
    void RegisterTexture(std::string path, std::shared_ptr<Texture> texture);
    std::shared_ptr<Texture> LoadTexture(std::string_view path) const;

    // Quit hook of every loaded data asset.
    void NotifyQuit();
    // Disable hooks, then frees the data assets (engine shutdown).
    void UnloadAll();

private:
    Engine& engine_;
    std::map<std::string, TemplateBuilder, std::less<>> templateBuilders_;
    std::map<std::string, SceneObject*, std::less<>> templates_;
    std::map<std::string, DataFactory, std::less<>> dataFactories_;
    std::map<std::string, std::unique_ptr<DataAsset>, std::less<>> data_;
    std::vector<DataAsset*> loadOrder_;
    std::map<std::string, std::shared_ptr<Mesh>, std::less<>> meshes_;
    std::map<std::string, std::shared_ptr<Material>, std::less<>> materials_;
    std::map<std::string, std::shared_ptr<Texture>, std::less<>> textures_;
};

}  // namespace engine
