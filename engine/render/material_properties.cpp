/*
 * Gives property names small integer ids and stores each material's or block's values in a short
 * list searched by id. Writes that really change something raise one global counter, which
 * FrameListSnapshot compares to decide whether a picture can be shown again.
 */
#include "engine/render/material_properties.h"

#include <map>
#include <string>

#include "engine/render/texture.h"

namespace engine {

int PropertyId(std::string_view name) {
    // The transparent comparator lets find take a string_view without building a string.
    static std::map<std::string, int, std::less<>> ids;
    auto it = ids.find(name);
    if (it != ids.end()) return it->second;
    // Ids count up from 1 in order of first use, so the third new name gets 3. They can differ
    // between runs and should not be saved.
    const int id = static_cast<int>(ids.size()) + 1;
    ids.emplace(std::string(name), id);
    return id;
}

namespace {
uint64_t materialChanges = 0;  // main thread only, like every scene change
}  // namespace

uint64_t MaterialChangeCount() { return materialChanges; }
void CountMaterialChange() { ++materialChanges; }

namespace Props {
int Color() {
    // The static keeps the id, so the map is searched just once for this name; the functions below
    // do the same.
    static const int id = PropertyId("_Color");
    return id;
}
int MainTexture() {
    static const int id = PropertyId("_MainTex");
    return id;
}
int Cut() {
    static const int id = PropertyId("_Cut");
    return id;
}
int CutDirection() {
    static const int id = PropertyId("_CutDirection");
    return id;
}
int Color1() {
    static const int id = PropertyId("_Color1");
    return id;
}
int Color2() {
    static const int id = PropertyId("_Color2");
    return id;
}
}  // namespace Props

const MaterialProperties::Entry* MaterialProperties::Find(int id) const {
    for (const Entry& e : entries_)
        if (e.id == id) return &e;
    return nullptr;
}

void MaterialProperties::Set(int id, Type type, const glm::vec4& value) {
    for (Entry& e : entries_) {
        if (e.id != id) continue;
        // Writing an equal value leaves the counter alone, so code that sets the same colour every
        // frame does not force redraws.
        if (e.type == type && e.value == value) return;
        e.type = type;
        e.value = value;
        // Drops the reference held if this id was a texture until now.
        e.texture.reset();
        CountMaterialChange();
        return;
    }
    entries_.push_back({id, type, value, nullptr});
    CountMaterialChange();
}

void MaterialProperties::SetTexture(int id, std::shared_ptr<Texture> texture) {
    for (Entry& e : entries_) {
        if (e.id != id) continue;
        // The type is tested too: a number entry has a null texture, and setting null on it must
        // still turn it into a texture entry.
        if (e.type == Type::Texture && e.texture == texture) return;
        e.type = Type::Texture;
        e.texture = std::move(texture);
        CountMaterialChange();
        return;
    }
    entries_.push_back({id, Type::Texture, glm::vec4(0), std::move(texture)});
    CountMaterialChange();
}

float MaterialProperties::GetFloat(int id, float fallback) const {
    const Entry* e = Find(id);
    // A vector reads as its x; a texture under this id gives the fallback.
    return e && e->type != Type::Texture ? e->value.x : fallback;
}

glm::vec4 MaterialProperties::GetVector(int id, const glm::vec4& fallback) const {
    const Entry* e = Find(id);
    return e && e->type != Type::Texture ? e->value : fallback;
}

const std::shared_ptr<Texture>& MaterialProperties::GetTexture(int id) const {
    // A lasting empty pointer, so that a missing texture can be returned by reference.
    static const std::shared_ptr<Texture> none;
    const Entry* e = Find(id);
    return e && e->type == Type::Texture ? e->texture : none;
}

void MaterialProperties::Remove(int id) {
    // erase_if returns how many entries went, so removing an absent id is not counted as a change.
    if (std::erase_if(entries_, [id](const Entry& e) { return e.id == id; })) CountMaterialChange();
}

}  // namespace engine
