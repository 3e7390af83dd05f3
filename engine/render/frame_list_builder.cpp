/*
 * Gathers the draws seen from one viewpoint and later writes their instances out in world space.
 * Begin sets the viewpoint and empties the lists; Add stages a finished instance, while
 * AddInstances records only a pointer, a parent matrix and a tint. Both file their item through
 * NewItem as opaque or transparent. Emit reads the caller's instances through that pointer, so
 * they must stay alive and unmoved until then.
 */
#include "engine/render/frame_list_builder.h"

#include <algorithm>

#include "engine/render/material.h"
#include "engine/render/mesh.h"

namespace engine {
namespace {

// Opaque items of at least this many instances are drawn front to back within themselves too.
constexpr uint32_t frontToBackFrom = 32;

glm::vec4 BaseColor(const Material& material, const MaterialPropertyBlock* block) {
    // The block's colour replaces the material's; the two are not multiplied.
    if (block && block->Properties().Has(Props::Color())) return block->Properties().GetVector(Props::Color());
    return material.Color();
}

}  // namespace

void FrameListBuilder::Begin(const glm::vec3& position, const glm::vec3& forward) {
    cameraPosition_ = position;
    cameraForward_ = forward;
    // These lists are emptied together because items hold indices into staged_ and transforms_.
    // Clearing keeps their capacity for the next use.
    staged_.clear();
    transforms_.clear();
    opaque_.clear();
    transparent_.clear();
}

FrameListBuilder::Item& FrameListBuilder::NewItem(const Mesh* mesh, const Material* material,
                                                  const MaterialPropertyBlock* block, float depth) {
    std::vector<Item>& list = material->IsTransparent() ? transparent_ : opaque_;
    // A block's colour travels in the instance data, so a block holding nothing else is dropped
    // here and does not set the item apart.
    const MaterialPropertyBlock* extras = block && block->HasMoreThanColor() ? block : nullptr;
    // firstStaged is the size of staged_ at this moment, so Add must push its instance after this
    // call. The count stays 0 until the caller sets it.
    list.push_back({mesh->Id(), material->Id(), mesh, material, extras, depth, static_cast<uint32_t>(staged_.size()), 0, nullptr, 0,
                    static_cast<uint32_t>(list.size())});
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
    // Depth is linear in the local position: dot(local, gradient) + offset, so no matrix per instance.
    const glm::vec3 gradient = glm::transpose(glm::mat3(parent)) * cameraForward_;
    // With a parent scaled by 2 and lying 10 ahead along a forward of +z, the gradient is (0, 0,
    // 2) and the offset 10, so an instance at local z 3 has depth 16.
    const float offset = Depth(glm::vec3(parent[3]));
    // A transparent item keeps its first instance's depth; an opaque one goes on to find its
    // nearest.
    float nearest = glm::dot(glm::vec3(instances[0].model[3]), gradient) + offset;
    if (!material->IsTransparent())
        for (const InstanceData& instance : instances) nearest = std::min(nearest, glm::dot(glm::vec3(instance.model[3]), gradient) + offset);
    Item& item = NewItem(mesh, material, block, nearest);
    item.count = static_cast<uint32_t>(instances.size());
    item.source = instances.data();
    item.transform = static_cast<uint32_t>(transforms_.size());
    transforms_.push_back({parent, BaseColor(*material, block)});
}

void FrameListBuilder::Emit(const Item& item, std::vector<InstanceData>& out) const {
    if (!item.source) {
        out.insert(out.end(), staged_.begin() + item.firstStaged, staged_.begin() + item.firstStaged + item.count);
        return;
    }
    const Transform& t = transforms_[item.transform];
    // Transparent instances keep the caller's order, whatever their number.
    if (item.material->IsTransparent() || item.count < frontToBackFrom) {
        for (uint32_t i = 0; i < item.count; ++i) out.push_back({t.parent * item.source[i].model, item.source[i].color * t.tint});
        return;
    }
    // Many opaque instances go near ones first, so that what they hide is never shaded.
    const glm::vec3 gradient = glm::transpose(glm::mat3(t.parent)) * cameraForward_;
    order_.resize(item.count);
    // The offset common to all instances is left out, as it cannot change their order.
    for (uint32_t i = 0; i < item.count; ++i) order_[i] = {glm::dot(glm::vec3(item.source[i].model[3]), gradient), i};
    // Pairs compare by depth, then by index, so instances at equal depth keep the caller's order.
    std::sort(order_.begin(), order_.end());
    for (const auto& [depth, i] : order_) out.push_back({t.parent * item.source[i].model, item.source[i].color * t.tint});
}

}  // namespace engine
