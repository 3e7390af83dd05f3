#pragma once
// Materials: a shader and its named values. Renderers share materials through shared_ptr; a copy
// (`std::make_shared<Material>(*other)`) is a new material with the same shader and values.
//
//     auto m = std::make_shared<Material>(Shader::Slice());
//     m->SetColor("_Color", {1, 0.8f, 0.6f, 1});
//     m->SetVector("_CutDirection", {0, 1, 0, 0});
//     m->SetFloat("_Cut", -1);
//
// Renderers of one mesh and one material are drawn as one instanced batch; per-object colours go in a
// MaterialPropertyBlock ("_Color" only), which keeps the batch whole.

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/render/material_properties.h"
#include "engine/render/shader.h"

namespace engine {

class Material {
public:
    explicit Material(const Shader& shader, std::string name = {})
        : id_(NextId()), shader_(&shader), name_(std::move(name)), transparent_(shader.TransparentByDefault()) {}
    Material(const Material& other)
        : id_(NextId()), shader_(other.shader_), name_(other.name_), transparent_(other.transparent_),
          properties_(other.properties_) {}
    Material& operator=(const Material&) = delete;

    const Shader& GetShader() const { return *shader_; }
    void SetShader(const Shader& shader) {
        if (shader_ != &shader) CountMaterialChange();
        shader_ = &shader;
    }
    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    // Blended and drawn back to front after everything opaque.
    bool IsTransparent() const { return transparent_; }
    void SetTransparent(bool transparent) {
        if (transparent_ != transparent) CountMaterialChange();
        transparent_ = transparent;
    }

    void SetFloat(std::string_view name, float value) { properties_.SetFloat(PropertyId(name), value); }
    void SetVector(std::string_view name, const glm::vec4& value) { properties_.SetVector(PropertyId(name), value); }
    void SetColor(std::string_view name, const glm::vec4& value) { properties_.SetVector(PropertyId(name), value); }
    void SetTexture(std::string_view name, std::shared_ptr<Texture> t) { properties_.SetTexture(PropertyId(name), std::move(t)); }
    float GetFloat(std::string_view name) const { return properties_.GetFloat(PropertyId(name)); }
    glm::vec4 GetVector(std::string_view name) const { return properties_.GetVector(PropertyId(name)); }
    // Unset colours read as white.
    glm::vec4 GetColor(std::string_view name) const { return properties_.GetVector(PropertyId(name), glm::vec4(1)); }
    const std::shared_ptr<Texture>& GetTexture(std::string_view name) const { return properties_.GetTexture(PropertyId(name)); }
    bool HasProperty(std::string_view name) const { return properties_.Has(PropertyId(name)); }

    // "_Color" and "_MainTex".
    glm::vec4 Color() const { return properties_.GetVector(Props::Color(), glm::vec4(1)); }
    void SetColor(const glm::vec4& c) { properties_.SetVector(Props::Color(), c); }
    const std::shared_ptr<Texture>& MainTexture() const { return properties_.GetTexture(Props::MainTexture()); }
    void SetMainTexture(std::shared_ptr<Texture> t) { properties_.SetTexture(Props::MainTexture(), std::move(t)); }

    const MaterialProperties& Properties() const { return properties_; }
    MaterialProperties& Properties() { return properties_; }
    // Unique for the whole run; batches are keyed by it.
    uint64_t Id() const { return id_; }

private:
    static uint64_t NextId() {
        static std::atomic<uint64_t> next{1};
        return next++;
    }

    uint64_t id_;
    const Shader* shader_;
    std::string name_;
    bool transparent_;
    MaterialProperties properties_;
};

// Values that override a material's for one renderer. A block that sets only "_Color" becomes the
// instance colour and keeps batches whole; any other value makes the renderer a batch of its own.
class MaterialPropertyBlock {
public:
    void SetColor(std::string_view name, const glm::vec4& c) { properties_.SetVector(PropertyId(name), c); }
    void SetFloat(std::string_view name, float v) { properties_.SetFloat(PropertyId(name), v); }
    void SetVector(std::string_view name, const glm::vec4& v) { properties_.SetVector(PropertyId(name), v); }
    void SetTexture(std::string_view name, std::shared_ptr<Texture> t) { properties_.SetTexture(PropertyId(name), std::move(t)); }
    glm::vec4 GetColor(std::string_view name) const { return properties_.GetVector(PropertyId(name), glm::vec4(1)); }
    float GetFloat(std::string_view name) const { return properties_.GetFloat(PropertyId(name)); }
    glm::vec4 GetVector(std::string_view name) const { return properties_.GetVector(PropertyId(name)); }
    bool HasProperty(std::string_view name) const { return properties_.Has(PropertyId(name)); }
    void Clear() { properties_.Clear(); }
    bool IsEmpty() const { return properties_.Empty(); }
    // Anything beyond "_Color".
    bool HasMoreThanColor() const {
        return properties_.Entries().size() > (properties_.Has(Props::Color()) ? 1u : 0u);
    }
    const MaterialProperties& Properties() const { return properties_; }

private:
    MaterialProperties properties_;
};

}  // namespace engine
