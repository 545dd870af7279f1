#pragma once
// A picture in memory, RGBA with straight alpha. The renderer makes its device copy on first
// use; pixels stay available for reading (tests, hit checks).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/render/PixelBytes.h"

namespace engine {

class Texture : public Ref {
  public:
    // `pixels` holds width * height * 4 bytes, rows from the top.
    static RefPtr<Texture> createFromRGBA(int width, int height, PixelBytes pixels);
    // The same from bytes in any other vector (a copy).
    template <typename Allocator>
    static RefPtr<Texture> createFromRGBA(int width, int height,
                                          const std::vector<std::uint8_t, Allocator>& pixels) {
        return createFromRGBA(width, height, PixelBytes(pixels.begin(), pixels.end()));
    }
    ~Texture() override;

    int pixelWidth() const { return width_; }
    int pixelHeight() const { return height_; }
    const PixelBytes& pixels() const { return pixels_; }
    // True when every pixel's alpha is 255, found once when the texture is made: such a picture,
    // drawn at full opacity, covers what is beneath without blending.
    bool isOpaque() const { return opaque_; }
    // Linear filtering (the default) or nearest-pixel.
    void setSmooth(bool smooth) { smooth_ = smooth; }
    bool isSmooth() const { return smooth_; }

    // The renderer keeps its device copy here, tagged with its own unique id (never reused), so
    // a copy made by an earlier renderer is never mistaken for a current one.
    struct DeviceCopy {
        virtual ~DeviceCopy() = default;
    };
    DeviceCopy* deviceCopy(std::uint64_t rendererId) const;
    void setDeviceCopy(std::uint64_t rendererId, std::unique_ptr<DeviceCopy> copy) const;
    std::uint64_t id() const { return id_; }

  private:
    Texture(int width, int height, PixelBytes pixels);
    int width_;
    int height_;
    bool smooth_ = true;
    bool opaque_ = false;
    std::uint64_t id_;
    PixelBytes pixels_;
    mutable std::uint64_t deviceOwner_ = 0;
    mutable std::unique_ptr<DeviceCopy> device_;
};

}  // namespace engine
