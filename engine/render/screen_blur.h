#pragma once
// A soft, blurred picture of the 3D scene behind a window. While a ScreenBlur is enabled (a window's
// dimmed backdrop carries one), the backend takes one shot of the scene, blurs it and shows it in place
// of the scene, fading in over `fadeSeconds` of unscaled time; the UI is drawn on top as always. The shot
// is static: the scene behind the window stops being drawn once the blur is complete, which also makes a
// window over the scene cheap. When the last ScreenBlur goes, the live scene shows again.
//
// The blur: the shot is scaled down by 2^downsample, then blurred `iterations` times, pass i spreading
// its seven taps (blurSize / 2^downsample + i) texels apart, horizontally and then vertically.

#include "engine/component.h"

namespace engine {

class ScreenBlur final : public Cloneable<ScreenBlur> {
public:
    ScreenBlur() = default;
    ScreenBlur(const ScreenBlur& other)
        : Cloneable(other), downsample(other.downsample), blurSize(other.blurSize), iterations(other.iterations),
          fadeSeconds(other.fadeSeconds) {}

    int downsample = 1;
    float blurSize = 4.5f;
    int iterations = 2;
    float fadeSeconds = 0.5f;

    // How far the blur has faded in: 0 when enabled (or as far as the blur of a window below), 1 after
    // fadeSeconds.
    float Opacity() const { return opacity_; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnFrame() override;

private:
    friend class RenderWorld;
    int worldIndex_ = -1;
    float opacity_ = 0;
};

}  // namespace engine
