#pragma once
// One frame of a running engine drawn by the test, saved as a PNG and read back. Header only: it needs
// the window backend, which only the window programs (tests/<folder>/gl) link.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include "engine/engine.h"
#include "engine/gl/screenshot.h"
#include "engine/render/camera.h"
#include "tests/common/png_image.h"

namespace testing_support {

// `draw` runs inside the engine's render callback of one 1/60 s step, before the screenshot is taken.
// When the environment variable `keepVariable` names a file, a copy is kept there to look at.
inline PngImage CaptureFrame(engine::Engine& engine, const std::filesystem::path& path,
                             const std::function<void()>& draw, const char* keepVariable) {
    std::string error;
    bool saved = false;
    engine.SetRenderCallback([&] {
        draw();
        saved = engine::gl::SaveScreenshot(path.string(), &error);
    });
    engine.Step(1 / 60.0);
    engine.SetRenderCallback(nullptr);
    EXPECT_TRUE(saved) << error;
    if (const char* keep = std::getenv(keepVariable))
        std::filesystem::copy_file(path, keep, std::filesystem::copy_options::overwrite_existing);
    return PngImage::Load(path.string());
}

// The picture's pixel where `camera` shows a world point (the picture's rows run top down).
inline glm::ivec3 PixelOfWorldPoint(const PngImage& image, const engine::Camera& camera, glm::vec3 world) {
    const glm::vec3 s = camera.WorldToScreenPoint(world);
    return image.At(static_cast<int>(s.x), image.height - 1 - static_cast<int>(s.y));
}

}  // namespace testing_support
