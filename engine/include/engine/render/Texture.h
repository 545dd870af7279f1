#pragma once
// A picture in memory, RGBA with straight alpha. The renderer makes its device copy on first
// use. Where that copy can give the pixels back (a software renderer's), the picture is held
// once: the renderer frees the RGBA, and pixels() reads it back from the device copy when it is
// asked for (a test, a second renderer); a renderer that goes hands them back first.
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
    // The RGBA, read back from the device copy first when the renderer holds it alone. It stays
    // then, beside the copy: only the making of a new device copy frees it again.
    const PixelBytes& pixels() const;
    // False while the device copy holds the picture alone.
    bool holdsPixels() const { return !released_; }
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
        // Writes the picture's RGBA (width * height * 4 bytes) into `rgba`; false when this copy
        // cannot be read back (a GPU's).
        virtual bool readBack(PixelBytes& rgba) const = 0;
    };
    DeviceCopy* deviceCopy(std::uint64_t rendererId) const;
    void setDeviceCopy(std::uint64_t rendererId, std::unique_ptr<DeviceCopy> copy) const;
    // Frees the RGBA: the device copy of renderer `rendererId`, which can be read back, now
    // holds the picture alone. Nothing happens when another renderer's copy is the current one.
    void releasePixels(std::uint64_t rendererId) const;
    // Reads the RGBA back into every texture whose device copy of renderer `rendererId` holds it
    // alone, and frees that copy. A renderer calls it before it goes, while its copies can still
    // be read.
    static void keepPixelsOf(std::uint64_t rendererId);
    std::uint64_t id() const { return id_; }

  private:
    Texture(int width, int height, PixelBytes pixels);
    int width_;
    int height_;
    bool smooth_ = true;
    bool opaque_ = false;
    std::uint64_t id_;
    // Empty while released_: the device copy holds the picture alone.
    mutable PixelBytes pixels_;
    mutable bool released_ = false;
    mutable std::uint64_t deviceOwner_ = 0;
    mutable std::unique_ptr<DeviceCopy> device_;
};

}  // namespace engine
