#pragma once
// Named shader values ("_Color", "_Cut", "_CutDirection", "_MainTex", ...) as a small flat list, shared
// by materials and per-object property blocks. Names are turned into ids once (PropertyId), so a
// lookup compares integers.

#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <string_view>
#include <vector>

namespace engine {

class Texture;

// The id of a property name, the same for the whole run.
int PropertyId(std::string_view name);

// Grows with every change that alters how something already drawn looks without showing in the frame
// list: a value or texture of any material or property block, a material's shader or blending, the
// pixels of a texture. A backend that keeps its last frame compares it to know whether it may reuse it.
// Setting a value it already has is no change.
uint64_t MaterialChangeCount();
void CountMaterialChange();

namespace Props {
int Color();         // "_Color"
int MainTexture();   // "_MainTex"
int Cut();           // "_Cut"
int CutDirection();  // "_CutDirection"
int Color1();        // "_Color1"
int Color2();        // "_Color2"
}  // namespace Props

class MaterialProperties {
public:
    enum class Type : uint8_t { Float, Vector, Texture };
    struct Entry {
        int id;
        Type type;
        glm::vec4 value;  // a float in x
        std::shared_ptr<Texture> texture;
    };

    void SetFloat(int id, float value) { Set(id, Type::Float, glm::vec4(value, 0, 0, 0)); }
    void SetVector(int id, const glm::vec4& value) { Set(id, Type::Vector, value); }
    void SetTexture(int id, std::shared_ptr<Texture> texture);
    // The value, or `fallback` when the property is not set.
    float GetFloat(int id, float fallback = 0) const;
    glm::vec4 GetVector(int id, const glm::vec4& fallback = glm::vec4(0)) const;
    const std::shared_ptr<Texture>& GetTexture(int id) const;
    bool Has(int id) const { return Find(id) != nullptr; }
    void Remove(int id);
    void Clear() {
        if (!entries_.empty()) CountMaterialChange();
        entries_.clear();
    }
    bool Empty() const { return entries_.empty(); }
    const std::vector<Entry>& Entries() const { return entries_; }
    const Entry* Find(int id) const;

private:
    void Set(int id, Type type, const glm::vec4& value);
    std::vector<Entry> entries_;
};

}  // namespace engine
