// The build without libdeflate (phone, browser): every picture is read by libpng.
#include "render/PngInflate.h"

namespace engine::png_inflate {

std::optional<Image> decodeSimplePng(std::string_view) {
    return std::nullopt;
}

}  // namespace engine::png_inflate
