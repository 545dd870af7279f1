/*
 * Opens the font files of a family with SDL_ttf, measures runs of text and draws them into an
 * 8-bit coverage canvas. SystemFont::open takes the paths from fontFilesForFamily and gets each
 * face from one process-wide FaceCache, which owns the faces and the file bytes behind them. A run
 * is first cut by faceRuns, and each piece then goes to measure and render with the index of its
 * face. Direction and script are state of the shared face, so both methods set them before they
 * use it.
 */
#include "text/SystemFont.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <map>
#include <optional>

#include "engine/base/Log.h"
#include "engine/resources/Resources.h"
#include "text/FontFamilies.h"
#include "text/Utf8.h"

namespace engine::text {
namespace {

// Upper end of the clamp in SystemFont::open: a request for 5000 pixels opens the face at 1024,
// and one for 0 opens it at 1.
constexpr int kMaxPixelSize = 1024;

// Open faces by (file, pixel size). Closed, and SDL_ttf shut down, when the process ends. A face
// reads its glyphs from the file's bytes as it goes, so the bytes (read once per file through the
// resource layer) stay here as long as any face of them.
class FaceCache {
  public:
    // Faces must be closed before TTF_Quit. Members are destroyed only after this body, so the
    // bytes in `files_` are still there while the faces close. Null entries are remembered
    // failures.
    ~FaceCache() {
        for (auto& [key, font] : fonts_) {
            if (font)
                TTF_CloseFont(font);
        }
        if (initialized_)
            TTF_Quit();
    }

    // The cache keeps ownership of the face it returns, so callers must not close it. Two requests
    // for the same path and size share one face; another size opens a new face over the same
    // bytes.
    TTF_Font* open(const std::string& path, int pixelSize) {
        const auto key = std::make_pair(path, pixelSize);
        if (auto it = fonts_.find(key); it != fonts_.end())
            return it->second;
        TTF_Font* font = nullptr;
        if (ensureInitialized()) {
            const std::string* bytes = fileBytes(path);
            // The stream points into the cached string without copying it. Map nodes do not move
            // when other files are added, so the pointer stays good. The 1 passed to
            // TTF_OpenFontRW hands the stream over to SDL_ttf, which closes it even when opening
            // fails.
            SDL_RWops* stream =
                bytes ? SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size()))
                      : nullptr;
            font = stream ? TTF_OpenFontRW(stream, 1, pixelSize) : nullptr;
            if (!font) {
                logOnce(LogLevel::Error, "font-open:" + path,
                        "cannot open font file " + path + ": " +
                            (bytes ? TTF_GetError() : "the file cannot be read"));
            }
        }
        // Failures are remembered too, so a broken file is tried once.
        fonts_[key] = font;
        return font;
    }

  private:
    // Null when the file cannot be read (remembered too).
    const std::string* fileBytes(const std::string& path) {
        // try_emplace adds an empty entry only for a new path, so a file is read on the first
        // request and a failed read stays as an empty optional.
        auto [it, added] = files_.try_emplace(path);
        if (added)
            it->second = Resources::readFileAtPath(path);
        return it->second ? &*it->second : nullptr;
    }

    bool ensureInitialized() {
        if (initialized_)
            return true;
        // A failed start is not remembered here: the next uncached face tries TTF_Init again,
        // while a face already asked for keeps its null entry.
        if (TTF_Init() != 0) {
            logOnce(LogLevel::Error, "ttf-init",
                    std::string("SDL_ttf cannot start: ") + TTF_GetError() +
                        "; system-font labels stay empty");
            return false;
        }
        initialized_ = true;
        return true;
    }

    bool initialized_ = false;
    // Declared before the faces, so they are closed before their bytes go.
    std::map<std::string, std::optional<std::string>> files_;
    std::map<std::pair<std::string, int>, TTF_Font*> fonts_;
};

FaceCache& faceCache() {
    static FaceCache cache;
    return cache;
}

// Needed before every use of a face, because the previous user may have left another direction or
// script on it. Measuring and drawing must pass the same values, or the width would not fit the
// drawn text.
void prepare(TTF_Font* font, bool rightToLeft, Script script) {
    TTF_SetFontDirection(font, rightToLeft ? TTF_DIRECTION_RTL : TTF_DIRECTION_LTR);
    TTF_SetFontScriptName(font, scriptTag(script));
}

}  // namespace

// A negative size becomes 0 and gives an empty canvas. `alpha` is sized from the members, not the
// arguments, so `width` and `height` must be declared before it.
AlphaCanvas::AlphaCanvas(int w, int h)
    : width(std::max(0, w)),
      height(std::max(0, h)),
      alpha(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0) {}

// Pixels outside the canvas read as 0. Rows follow one another from the top: with width 10, the
// pixel (3, 2) is at index 23.
std::uint8_t AlphaCanvas::at(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height)
        return 0;
    return alpha[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                 static_cast<std::size_t>(x)];
}

std::shared_ptr<SystemFont> SystemFont::open(const std::string& family, int pixelSize) {
    pixelSize = std::clamp(pixelSize, 1, kMaxPixelSize);
    std::vector<Face> faces;
    // Files that do not open are skipped, so face indices count opened faces, not listed files: if
    // the second of three fails, the third becomes face 1.
    for (const std::string& path : fontFilesForFamily(family)) {
        if (TTF_Font* font = faceCache().open(path, pixelSize))
            faces.push_back({path, font});
    }
    if (faces.empty()) {
        logOnce(LogLevel::Error, "font-family-empty:" + family,
                "no font file of family \"" + family +
                    "\" can be opened; labels in this family stay empty");
        return nullptr;
    }
    return std::make_shared<SystemFont>(std::move(faces));
}

bool SystemFont::hasGlyph(std::size_t face, char32_t c) const {
    return TTF_GlyphIsProvided32(faces_[face].font, c) != 0;
}

// The indices in the result refer to `faces_`, in fallback order; they are what the methods below
// expect as `face`, which they do not check.
std::vector<FaceRun> SystemFont::faceRuns(std::u32string_view run) const {
    return splitByFace(run, faces_.size(),
                       [this](std::size_t face, char32_t c) { return hasGlyph(face, c); });
}

int SystemFont::lineSkip(std::size_t face) const {
    return TTF_FontLineSkip(faces_[face].font);
}
int SystemFont::ascent(std::size_t face) const {
    return TTF_FontAscent(faces_[face].font);
}
int SystemFont::height(std::size_t face) const {
    return TTF_FontHeight(faces_[face].font);
}

int SystemFont::measure(std::size_t face, std::u32string_view run, bool rightToLeft,
                        Script script) const {
    if (run.empty())
        return 0;
    TTF_Font* font = faces_[face].font;
    prepare(font, rightToLeft, script);
    int w = 0, h = 0;
    const std::string utf8 = encodeUtf8(run);
    // The whole run is measured at once, so shaping and kerning between its characters count. A
    // failure gives width 0.
    if (TTF_SizeUTF8(font, utf8.c_str(), &w, &h) != 0)
        return 0;
    return w;
}

void SystemFont::render(std::size_t face, std::u32string_view run, bool rightToLeft, Script script,
                        AlphaCanvas& canvas, int x, int y) const {
    if (run.empty())
        return;
    TTF_Font* font = faces_[face].font;
    prepare(font, rightToLeft, script);
    const std::string utf8 = encodeUtf8(run);
    // Only the alpha of the result is used; the text colour is applied later, so white serves for
    // all text.
    SDL_Surface* rendered =
        TTF_RenderUTF8_Blended(font, utf8.c_str(), SDL_Color{255, 255, 255, 255});
    if (!rendered)
        return;  // zero-width text (spaces only) renders nothing
    SDL_Surface* argb = rendered->format->format == SDL_PIXELFORMAT_ARGB8888
                            ? rendered
                            : SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ARGB8888, 0);
    if (argb) {
        SDL_LockSurface(argb);
        for (int row = 0; row < argb->h; ++row) {
            const int cy = y + row;
            if (cy < 0 || cy >= canvas.height)
                continue;
            // Rows are stepped by `pitch`, in bytes, since a surface row may be longer than its
            // pixels.
            const auto* pixels = reinterpret_cast<const std::uint32_t*>(
                static_cast<const std::uint8_t*>(argb->pixels) + row * argb->pitch);
            for (int col = 0; col < argb->w; ++col) {
                const int cx = x + col;
                // Parts that fall outside the canvas are cut off pixel by pixel, so `x` and `y`
                // may be negative.
                if (cx < 0 || cx >= canvas.width)
                    continue;
                // In ARGB8888 the top byte of the 32-bit value is alpha.
                const unsigned source = pixels[col] >> 24;
                if (source == 0)
                    continue;
                // Overlapping glyph edges add up without passing 255: 128 over 128 gives 128 + 128
                // * 127 / 255 = 191.
                std::uint8_t& target = canvas.alpha[static_cast<std::size_t>(cy) *
                                                        static_cast<std::size_t>(canvas.width) +
                                                    static_cast<std::size_t>(cx)];
                // Coverage "over" what earlier runs left there.
                target = static_cast<std::uint8_t>(source + target * (255 - source) / 255);
            }
        }
        SDL_UnlockSurface(argb);
        // Without a conversion both pointers name the same surface, which must be freed only once.
        // If the conversion failed, nothing is drawn and `rendered` is still freed.
        if (argb != rendered)
            SDL_FreeSurface(argb);
    }
    SDL_FreeSurface(rendered);
}

}  // namespace engine::text
