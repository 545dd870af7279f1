#pragma once
// A font family opened at one pixel size through SDL_ttf (HarfBuzz inside): measuring and
// rendering shaping runs. Faces are opened once per file and size and kept for the process.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "text/CharClasses.h"
#include "text/FaceRuns.h"

struct _TTF_Font;  // SDL_ttf's font, kept out of this header

namespace engine::text {

// Alpha coverage of rendered text, rows from the top. The label turns it into a white texture.
struct AlphaCanvas {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> alpha;

    AlphaCanvas(int w, int h);
    std::uint8_t at(int x, int y) const;
};

class SystemFont {
  public:
    // The family's faces at `pixelSize` (clamped to 1..1024), or null when none of its files
    // opens (each failure is logged once).
    static std::shared_ptr<SystemFont> open(const std::string& family, int pixelSize);

    std::size_t faceCount() const { return faces_.size(); }
    const std::string& facePath(std::size_t face) const { return faces_[face].path; }
    bool hasGlyph(std::size_t face, char32_t c) const;
    // `run` cut into pieces of one face each, so that every character is drawn by a face that
    // has it (see splitByFace).
    std::vector<FaceRun> faceRuns(std::u32string_view run) const;

    // Pixels between baselines, above the baseline, and of the whole box of a face.
    int lineSkip(std::size_t face) const;
    int ascent(std::size_t face) const;
    int height(std::size_t face) const;

    // Advance width in pixels of `run` (logical order), shaped in the given direction and script.
    int measure(std::size_t face, std::u32string_view run, bool rightToLeft, Script script) const;
    // Draws `run` into `canvas` with its left edge at x and the face's top at y.
    void render(std::size_t face, std::u32string_view run, bool rightToLeft, Script script,
                AlphaCanvas& canvas, int x, int y) const;

    struct Face {
        std::string path;
        _TTF_Font* font = nullptr;  // owned by the process-wide face cache
    };
    explicit SystemFont(std::vector<Face> faces) : faces_(std::move(faces)) {}

  private:
    std::vector<Face> faces_;
};

}  // namespace engine::text
