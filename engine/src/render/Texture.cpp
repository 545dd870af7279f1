#include "engine/render/Texture.h"

#include <SDL_endian.h>

#include <cstring>

#include "engine/runtime/Runtime.h"

namespace engine {
namespace {
std::uint64_t nextTextureId = 1;
// The alpha bytes of two RGBA pixels read as one little- or big-endian 64-bit word.
constexpr std::uint64_t kAlphaBytes =
    SDL_BYTEORDER == SDL_LIL_ENDIAN ? 0xFF000000FF000000ull : 0x000000FF000000FFull;
}  // namespace

RefPtr<Texture> Texture::createFromRGBA(int width, int height, std::vector<std::uint8_t> pixels) {
    if (width < 0 || height < 0 ||
        pixels.size() != static_cast<size_t>(width) * static_cast<size_t>(height) * 4) {
        width = height = 0;
        pixels.clear();
    }
    return RefPtr<Texture>(new Texture(width, height, std::move(pixels)));
}

Texture::Texture(int width, int height, std::vector<std::uint8_t> pixels)
    : width_(width), height_(height), id_(nextTextureId++), pixels_(std::move(pixels)) {
    // Two pixels at a time: their alpha bytes are the top byte of each 32-bit half.
    opaque_ = !pixels_.empty();
    std::size_t i = 0;
    for (; opaque_ && i + 8 <= pixels_.size(); i += 8) {
        std::uint64_t two;
        std::memcpy(&two, pixels_.data() + i, 8);
        opaque_ = (two & kAlphaBytes) == kAlphaBytes;
    }
    for (i += 3; opaque_ && i < pixels_.size(); i += 4)
        opaque_ = pixels_[i] == 255;
}

Texture::~Texture() = default;

Size Texture::contentSize() const {
    float scale = Runtime::instance().getContentScaleFactor();
    if (scale <= 0)
        scale = 1;
    return {static_cast<float>(width_) / scale, static_cast<float>(height_) / scale};
}

Texture::DeviceCopy* Texture::deviceCopy(std::uint64_t owner) const {
    return deviceOwner_ == owner ? device_.get() : nullptr;
}

void Texture::setDeviceCopy(std::uint64_t owner, std::unique_ptr<DeviceCopy> copy) const {
    deviceOwner_ = owner;
    device_ = std::move(copy);
}

}  // namespace engine
