// Writes the game's icon as PNG files: make_icons OUTPUT_DIR SIZE... gives OUTPUT_DIR/<size>.png.

#include <cstdio>
#include <cstdlib>
#include <string>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#include <stb/stb_image_write.h>

#include "packaging/icon/landmark_icon.h"

// Sizes are handled in order, so a bad one ends the run with 2 after the files before it have been
// written; a failed write ends it with 1.
int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "make_icons: expected an output folder and one or more sizes\n");
        return 2;
    }
    for (int i = 2; i < argc; ++i) {
        const int size = std::atoi(argv[i]);
        // atoi gives 0 for text that is no number, which this range refuses too.
        if (size < 8 || size > 1024) {
            std::fprintf(stderr, "make_icons: expected a size from 8 to 1024, got '%s'\n", argv[i]);
            return 2;
        }
        const std::string path = std::string(argv[1]) + "/" + std::to_string(size) + ".png";
        // The temporary pixel vector lives until the whole condition is evaluated, so its data
        // outlasts the write.
        if (!stbi_write_png(path.c_str(), size, size, 4, landmarks_icon::DrawIcon(size).data(), size * 4)) {
            std::fprintf(stderr, "make_icons: cannot write %s\n", path.c_str());
            return 1;
        }
    }
    return 0;
}
