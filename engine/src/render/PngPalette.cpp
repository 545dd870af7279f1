// The palette table both PNG readers look indices up in (render/PngInflate.h).
#include "render/PngInflate.h"

namespace engine::png_inflate {

void paletteColours(const std::uint8_t* rgb, int entries, const std::uint8_t* alpha, int alphas,
                    std::uint8_t (&colours)[256][4]) {
    for (int i = 0; i < 256; ++i) {
        const bool inPalette = rgb && i < entries;
        colours[i][0] = inPalette ? rgb[3 * i] : 0;
        colours[i][1] = inPalette ? rgb[3 * i + 1] : 0;
        colours[i][2] = inPalette ? rgb[3 * i + 2] : 0;
        colours[i][3] = alpha && i < alphas ? alpha[i] : 255;
    }
}

}  // namespace engine::png_inflate
