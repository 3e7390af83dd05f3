/*
 * Decodes an image file with stb_image and copies the pixels into a vector the picture owns.
 */
#include "tests/common/png_image.h"

#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#include <stb/stb_image.h>

namespace testing_support {

PngImage PngImage::Load(const std::string& path) {
    PngImage image;
    int channels = 0;
    // The final 3 forces RGB, whatever channel count the file has.
    unsigned char* data = stbi_load(path.c_str(), &image.width, &image.height, &channels, 3);
    if (!data) return {};
    image.rgb.assign(data, data + static_cast<size_t>(image.width) * image.height * 3);
    stbi_image_free(data);
    return image;
}

}  // namespace testing_support
