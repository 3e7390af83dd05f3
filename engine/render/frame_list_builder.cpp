/*
 * Collects one camera's draws as opaque and transparent items, with their matrices and colours in
 * one staging array that both lists share. Begin has to run before a camera's draws, since it
 * empties all three and sets the viewpoint that depths are measured from. An item refers to its
 * instances by start and count, so they must be staged directly after NewItem.
 */
#include "engine/render/frame_list_builder.h"

#include "engine/render/material.h"
#include "engine/render/mesh.h"

namespace engine {
namespace {

// The block's colour replaces the material's; the two are not multiplied.
glm::vec4 BaseColor(const Material& material, const MaterialPropertyBlock* block) {
    if (block && block->Properties().Has(Props::Color())) return block->Properties().GetVector(Props::Color());
    return material.Color();
}

}  // namespace

void FrameListBuilder::Begin(const glm::vec3& position, const glm::vec3& forward) {
    cameraPosition_ = position;
    cameraForward_ = forward;
    staged_.clear();
    opaque_.clear();
    transparent_.clear();
}

FrameListBuilder::Item& FrameListBuilder::NewItem(const Mesh* mesh, const Material* material,
                                                  const MaterialPropertyBlock* block, float depth) {
    std::vector<Item>& list = material->IsTransparent() ? transparent_ : opaque_;
    // A block holding only "_Color" is dropped here because that colour already travels in the
    // instance data.
    const MaterialPropertyBlock* extras = block && block->HasMoreThanColor() ? block : nullptr;
    // The start index is the staging size before the caller appends; count stays 0 until the
    // caller fills it in.
    list.push_back({mesh->Id(), material->Id(), mesh, material, extras, depth, static_cast<uint32_t>(staged_.size()), 0});
    return list.back();
}

void FrameListBuilder::Add(const Mesh* mesh, const Material* material, const MaterialPropertyBlock* block,
                           const glm::mat4& model) {
    if (!mesh || !material || mesh->Indices().empty()) return;
    Item& item = NewItem(mesh, material, block, Depth(glm::vec3(model[3])));
    staged_.push_back({model, BaseColor(*material, block)});
    item.count = 1;
}

void FrameListBuilder::AddInstances(const Mesh* mesh, const Material* material, const MaterialPropertyBlock* block,
                                    const glm::mat4& parent, std::span<const InstanceData> instances) {
    if (!mesh || !material || mesh->Indices().empty() || instances.empty()) return;
    const glm::vec4 base = BaseColor(*material, block);
    float nearest = Depth(glm::vec3(parent * instances[0].model[3]));
    Item& item = NewItem(mesh, material, block, nearest);
    for (const InstanceData& instance : instances) {
        const glm::mat4 model = parent * instance.model;
        staged_.push_back({model, instance.color * base});
        // Opaque items take their nearest instance, transparent ones keep the first: depths 8, 5,
        // 9 give 5 or 8.
        if (!material->IsTransparent()) nearest = std::min(nearest, Depth(glm::vec3(model[3])));
    }
    item.depth = nearest;
    item.count = static_cast<uint32_t>(instances.size());
}

}  // namespace engine
