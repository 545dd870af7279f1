#include "engine/render/Texture.h"

#include <unordered_set>

#include "engine/base/Log.h"
#include "render/PixelRows.h"

namespace engine {
namespace {
std::uint64_t nextTextureId = 1;

// The textures whose pixels only their device copy holds: a renderer that goes must hand them
// back (keepPixelsOf) before its copies are freed with it.
std::unordered_set<const Texture*>& released() {
    static std::unordered_set<const Texture*> textures;
    return textures;
}
}  // namespace

RefPtr<Texture> Texture::createFromRGBA(int width, int height, PixelBytes pixels) {
    // A byte count that does not match the size yields an empty 0x0 texture, not null.
    if (width < 0 || height < 0 ||
        pixels.size() != static_cast<size_t>(width) * static_cast<size_t>(height) * 4) {
        width = height = 0;
        pixels.clear();
    }
    return RefPtr<Texture>(new Texture(width, height, std::move(pixels)));
}

Texture::Texture(int width, int height, PixelBytes pixels)
    : width_(width), height_(height), id_(nextTextureId++), pixels_(std::move(pixels)) {
    // Reads the member, since the parameter has been moved from. An empty texture counts as not
    // opaque.
    opaque_ = pixel_rows::allOpaque(pixels_.data(), pixels_.size() / 4);
}

Texture::~Texture() {
    if (released_)
        released().erase(this);
}

const PixelBytes& Texture::pixels() const {
    if (!released_)
        return pixels_;
    released_ = false;
    released().erase(this);
    pixels_.resize(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) * 4);
    if (!device_ || !device_->readBack(pixels_)) {
        // Not reached while renderers call keepPixelsOf before they go.
        logOnce(LogLevel::Error, "texture:read-back:" + std::to_string(id_),
                "a " + std::to_string(width_) + "x" + std::to_string(height_) +
                    " texture lost its pixels: its device copy cannot be read back");
        pixels_.assign(pixels_.size(), 0);
    }
    return pixels_;
}

void Texture::releasePixels(std::uint64_t owner) const {
    if (released_ || owner != deviceOwner_ || !device_)
        return;
    PixelBytes().swap(pixels_);
    released_ = true;
    released().insert(this);
}

void Texture::keepPixelsOf(std::uint64_t owner) {
    std::vector<const Texture*> theirs;
    for (const Texture* texture : released()) {
        if (texture->deviceOwner_ == owner)
            theirs.push_back(texture);
    }
    // Each device copy goes as soon as its picture is back, so that a renderer's end holds one
    // picture twice at most, not all of them.
    for (const Texture* texture : theirs) {
        texture->pixels();
        texture->device_.reset();
        texture->deviceOwner_ = 0;
    }
}

// Another owner gets null, even while a copy exists.
Texture::DeviceCopy* Texture::deviceCopy(std::uint64_t owner) const {
    return deviceOwner_ == owner ? device_.get() : nullptr;
}

void Texture::setDeviceCopy(std::uint64_t owner, std::unique_ptr<DeviceCopy> copy) const {
    pixels();  // the copy that goes may hold them alone
    deviceOwner_ = owner;
    device_ = std::move(copy);
}

}  // namespace engine
