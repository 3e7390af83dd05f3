/*
 * Keeps the lists of enabled renderers, cameras, lights and blurs, and turns them into passes,
 * batches and instances when BuildFrameList is called. Every listed object holds its own index, -1
 * while in no list, so a repeated Add or Remove does nothing. For each camera in depth order,
 * BuildPass collects what it can see into the shared builder; EmitOpaque and EmitTransparent then
 * sort those items and append to arrays shared by the whole frame. BeginFrame takes the readings
 * that EndFrame subtracts, so it has to run first.
 */
#include "engine/render/render_world.h"

#include <algorithm>
#include <cstdint>
#include <ctime>

#include "engine/render/camera.h"
#include "engine/render/directional_light.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/renderer.h"
#include "engine/render/screen_blur.h"
#include "engine/scene_object.h"

namespace engine {
namespace {

// Counts only the time the calling thread runs, not the time it waits, so two readings compare
// only when taken on the same thread.
double ThreadCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) * 1e-6;
}

// The six planes of a view (Gribb and Hartmann), unnormalised; inside is where all are >= 0.
struct Frustum {
    glm::vec4 planes[6];
    explicit Frustum(const glm::mat4& m) {
        // glm matrices are indexed column first, so a row gathers component i of each column.
        const auto row = [&](int i) { return glm::vec4(m[0][i], m[1][i], m[2][i], m[3][i]); };
        planes[0] = row(3) + row(0);
        planes[1] = row(3) - row(0);
        planes[2] = row(3) + row(1);
        planes[3] = row(3) - row(1);
        planes[4] = row(3) + row(2);
        planes[5] = row(3) - row(2);
    }
    // Can keep a box that lies just outside near a corner of the view, but never rejects one that
    // reaches inside.
    bool Touches(const Bounds& b) const {
        for (const glm::vec4& p : planes) {
            const glm::vec3 n(p);
            // Tests the box corner farthest along the plane's normal. With n = (1, 0, 0) and p.w =
            // 0, a centre at x = -2 with extent 1 gives -1 and is outside; extent 3 gives 1 and
            // stays. Only the sign counts, so the planes need no normalising.
            if (glm::dot(n, b.center) + p.w + glm::dot(glm::abs(n), b.extents) < 0) return false;
        }
        return true;
    }
};

// Same mesh, material and extra values: one batch.
template <class Item>
bool SameBatch(const Item& a, const Item& b) {
    // Blocks match by identity: two blocks with equal values still split the batch.
    return a.materialId == b.materialId && a.meshId == b.meshId && a.block == b.block;
}

}  // namespace

// Renderers and lights: appended, and removed by moving the last one into the hole.
void RenderWorld::Add(Renderer* r) {
    if (r->worldIndex_ >= 0) return;
    r->worldIndex_ = static_cast<int>(renderers_.size());
    renderers_.push_back(r);
}

void RenderWorld::Remove(Renderer* r) {
    if (r->worldIndex_ < 0) return;
    Renderer* last = renderers_.back();
    renderers_[static_cast<size_t>(r->worldIndex_)] = last;
    // Removing A from [A, B, C] leaves [C, B], and C's index goes from 2 to 0. When r is itself
    // the last, this writes r's own index, so the reset to -1 has to come afterwards.
    last->worldIndex_ = r->worldIndex_;
    renderers_.pop_back();
    r->worldIndex_ = -1;
}

void RenderWorld::Add(DirectionalLight* l) {
    if (l->worldIndex_ >= 0) return;
    l->worldIndex_ = static_cast<int>(lights_.size());
    lights_.push_back(l);
}

void RenderWorld::Remove(DirectionalLight* l) {
    if (l->worldIndex_ < 0) return;
    lights_.erase(lights_.begin() + l->worldIndex_);  // few lights; the first one stays the main light
    // Everything behind the erased light moved down by one, so the stored indices are written
    // again.
    for (size_t i = 0; i < lights_.size(); ++i) lights_[i]->worldIndex_ = static_cast<int>(i);
    l->worldIndex_ = -1;
}

void RenderWorld::Add(ScreenBlur* b) {
    if (b->worldIndex_ >= 0) return;
    b->worldIndex_ = static_cast<int>(blurs_.size());
    blurs_.push_back(b);
}

void RenderWorld::Remove(ScreenBlur* b) {
    if (b->worldIndex_ < 0) return;
    // Erasing keeps the enabling order, which decides whose downsample, blurSize and iterations
    // BuildFrameList uses.
    blurs_.erase(blurs_.begin() + b->worldIndex_);
    for (size_t i = 0; i < blurs_.size(); ++i) blurs_[i]->worldIndex_ = static_cast<int>(i);
    b->worldIndex_ = -1;
}

float RenderWorld::BlurOpacity() const {
    float opacity = 0;
    for (const ScreenBlur* b : blurs_) opacity = std::max(opacity, b->Opacity());
    return opacity;
}

// Cameras keep the order they were enabled in, so "the first enabled camera" means what it says.
void RenderWorld::Add(Camera* c) {
    if (c->worldIndex_ >= 0) return;
    c->worldIndex_ = static_cast<int>(cameras_.size());
    cameras_.push_back(c);
}

void RenderWorld::Remove(Camera* c) {
    if (c->worldIndex_ < 0) return;
    cameras_.erase(cameras_.begin() + c->worldIndex_);
    for (size_t i = 0; i < cameras_.size(); ++i) cameras_[i]->worldIndex_ = static_cast<int>(i);
    c->worldIndex_ = -1;
}

void RenderWorld::BeginFrame() {
    frameStartWall_ = std::chrono::steady_clock::now();
    frameStartCpu_ = ThreadCpuMs();
}

void RenderWorld::EndFrame() {
    stats_.frameCpuMs = ThreadCpuMs() - frameStartCpu_;
    stats_.frameWallMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - frameStartWall_).count();
}

void RenderWorld::BuildFrameList(const RenderEnvironment& environment) {
    const auto start = std::chrono::steady_clock::now();
    frame_.Clear();
    frame_.screenSize = ScreenSize();
    stats_.renderers = static_cast<uint32_t>(renderers_.size());
    // Adds up over all cameras: a renderer outside two views counts twice, so this can exceed the
    // renderer count.
    stats_.culled = 0;
    // Sorts a copy, because CameraAt relies on cameras_ staying in enabling order.
    sortedCameras_.assign(cameras_.begin(), cameras_.end());
    // Insertion sort: few cameras, stable, and no scratch memory.
    for (size_t i = 1; i < sortedCameras_.size(); ++i)
        for (size_t j = i; j > 0 && sortedCameras_[j]->Depth() < sortedCameras_[j - 1]->Depth(); --j)
            std::swap(sortedCameras_[j], sortedCameras_[j - 1]);
    for (Camera* camera : sortedCameras_) BuildPass(*camera, environment);
    if (!blurs_.empty() && !frame_.passes.empty()) {
        const ScreenBlur& first = *blurs_.front();
        // The shape comes from the first blur, but the opacity is the highest of all. Downsample
        // stops at 4, a reduction by 2^4 = 16.
        frame_.backdrop = {BlurOpacity(), std::clamp(first.downsample, 0, 4), std::max(first.blurSize, 0.0f),
                           std::clamp(first.iterations, 0, 8)};
    }

    stats_.passes = static_cast<uint32_t>(frame_.passes.size());
    stats_.batches = static_cast<uint32_t>(frame_.batches.size());
    stats_.instances = static_cast<uint32_t>(frame_.instances.size());
    // What a backend will draw: one call per batch and one per sky; it replaces these with its own counts.
    stats_.drawCalls = stats_.batches;
    stats_.triangles = 0;
    for (const CameraPass& pass : frame_.passes) stats_.drawCalls += pass.clear == ClearMode::Sky ? 1u : 0u;
    // A mesh of 12 triangles in a batch of 1,000 instances adds 12,000; a mesh drawn by two
    // cameras counts for both.
    for (const DrawBatch& b : frame_.batches) stats_.triangles += static_cast<uint64_t>(b.mesh->TriangleCount()) * b.instanceCount;
    const uint64_t materialChanges = MaterialChangeCount();
    // The global count only grows, so the difference is what changed since the previous build. It
    // is capped rather than wrapped when it exceeds 32 bits.
    stats_.materialChanges = static_cast<uint32_t>(std::min<uint64_t>(materialChanges - materialChangesSeen_, UINT32_MAX));
    materialChangesSeen_ = materialChanges;
    stats_.frameListMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

void RenderWorld::BuildPass(Camera& camera, const RenderEnvironment& environment) {
    const glm::vec4 rect = camera.PixelRect();
    // A camera covering less than one pixel either way adds no pass.
    if (rect.z < 1 || rect.w < 1) return;
    const SceneObject& eye = camera.Owner();
    CameraPass pass{};
    pass.camera = &camera;
    pass.view = camera.ViewMatrix();
    pass.projection = camera.ProjectionMatrix();
    pass.position = eye.WorldPosition();
    pass.pixelRect = glm::ivec4(glm::round(rect));
    pass.clear = camera.Clear();
    pass.clearColor = camera.BackgroundColor();
    pass.environment = environment;
    // Without a sky material both ends stay the fog colour, giving a flat backdrop.
    pass.skyBottom = pass.skyTop = environment.fogColor;
    if (const Material* sky = environment.skyMaterial.get()) {
        pass.skyBottom = sky->GetColor("_Color1");
        pass.skyTop = sky->GetColor("_Color2");
    }
    if (const DirectionalLight* light = MainLight()) {
        pass.lightDirection = glm::normalize(light->Direction());
        pass.lightColor = light->color * light->intensity;
    }
    pass.screenCopy = camera.ScreenCopyTarget().get();

    // Projection times view maps world space to clip space, so the planes come out in world space,
    // as GetBounds does.
    const Frustum frustum(pass.projection * pass.view);
    builder_.Begin(pass.position, eye.Forward());
    for (const Renderer* r : renderers_) {
        // Renderers skipped by layer are not counted as culled.
        if (!r->IsVisibleToLayerMask(camera.CullingMask())) continue;
        if (!frustum.Touches(r->GetBounds())) {
            ++stats_.culled;
            continue;
        }
        r->Collect(builder_);
    }
    // Ranges are half-open indices into the shared array: with 5 batches from earlier passes, 3
    // opaque and 2 transparent ones give 5 to 8 and 8 to 10.
    pass.opaqueBegin = static_cast<uint32_t>(frame_.batches.size());
    EmitOpaque();
    pass.opaqueEnd = pass.transparentBegin = static_cast<uint32_t>(frame_.batches.size());
    EmitTransparent();
    pass.transparentEnd = static_cast<uint32_t>(frame_.batches.size());
    frame_.passes.push_back(pass);
}

void RenderWorld::EmitOpaque() {
    auto& items = builder_.opaque_;
    // Depth comes last, so each group starts with its nearest item, whose depth becomes the
    // batch's.
    std::sort(items.begin(), items.end(), [](const auto& a, const auto& b) {
        if (a.materialId != b.materialId) return a.materialId < b.materialId;
        if (a.meshId != b.meshId) return a.meshId < b.meshId;
        if (a.block != b.block) return std::less<>()(a.block, b.block);
        return a.depth < b.depth;
    });
    // Batches of earlier passes lie before this index and must keep their order.
    const size_t first = frame_.batches.size();
    for (size_t i = 0; i < items.size();) {
        DrawBatch batch{items[i].mesh, items[i].material, items[i].block, static_cast<uint32_t>(frame_.instances.size()), 0, items[i].depth};
        size_t j = i;
        // Starts at i, which matches itself, so every batch gets an item and the outer loop
        // advances.
        for (; j < items.size() && SameBatch(items[i], items[j]); ++j) {
            builder_.Emit(items[j], frame_.instances);
            batch.instanceCount += items[j].count;
        }
        frame_.batches.push_back(batch);
        i = j;
    }
    // Front to back, so near batches hide what lies behind them before it is shaded.
    std::sort(frame_.batches.begin() + static_cast<std::ptrdiff_t>(first), frame_.batches.end(),
              [](const DrawBatch& a, const DrawBatch& b) { return a.depth < b.depth; });
}

void RenderWorld::EmitTransparent() {
    auto& items = builder_.transparent_;
    // Ties keep the order of collection (std::sort needs no scratch memory, unlike a stable sort).
    std::sort(items.begin(), items.end(), [](const auto& a, const auto& b) {
        return a.depth != b.depth ? a.depth > b.depth : a.order < b.order;
    });
    for (size_t i = 0; i < items.size(); ++i) {
        const auto& item = items[i];
        // Only neighbours merge, which preserves the back to front order: A, A, B, A becomes three
        // batches.
        const bool merge = i > 0 && SameBatch(items[i - 1], item);
        if (!merge)
            frame_.batches.push_back({item.mesh, item.material, item.block, static_cast<uint32_t>(frame_.instances.size()), 0, item.depth});
        builder_.Emit(item, frame_.instances);
        // The first item never merges, so back() is a batch of this method and not the last opaque
        // one.
        frame_.batches.back().instanceCount += item.count;
    }
}

}  // namespace engine
