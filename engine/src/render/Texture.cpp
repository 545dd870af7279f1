#include "engine/render/Texture.h"

#include "render/PixelRows.h"

namespace engine {
namespace {
std::uint64_t nextTextureId = 1;
}  // namespace

RefPtr<Texture> Texture::createFromRGBA(int width, int height, PixelBytes pixels) {
    if (width < 0 || height < 0 ||
        pixels.size() != static_cast<size_t>(width) * static_cast<size_t>(height) * 4) {
        width = height = 0;
        pixels.clear();
    }
    return RefPtr<Texture>(new Texture(width, height, std::move(pixels)));
}

Texture::Texture(int width, int height, PixelBytes pixels)
    : width_(width), height_(height), id_(nextTextureId++), pixels_(std::move(pixels)) {
    opaque_ = pixel_rows::allOpaque(pixels_.data(), pixels_.size() / 4);
}

Texture::~Texture() = default;

Texture::DeviceCopy* Texture::deviceCopy(std::uint64_t owner) const {
    return deviceOwner_ == owner ? device_.get() : nullptr;
}

void Texture::setDeviceCopy(std::uint64_t owner, std::unique_ptr<DeviceCopy> copy) const {
    deviceOwner_ = owner;
    device_ = std::move(copy);
}

}  // namespace engine
