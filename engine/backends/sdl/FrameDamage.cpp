#include "sdl/FrameDamage.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

namespace engine {
namespace {

// Vertices are compared and hashed as bytes: they must have none that are padding.
static_assert(sizeof(Vertex) == 2 * sizeof(Vec2) + sizeof(Color4B));

// Pixels around a draw's vertices that it may still touch: SDL and our own paths truncate
// positions to whole pixels, and a turned copy's box is found with rounding.
constexpr int kMargin = 2;
// Past this many differences between two lists of draws, all of the differing middle counts as
// changed: the matching costs time with the square of the differences.
constexpr int kMaxEdits = 256;

std::uint64_t mix(std::uint64_t h, std::uint64_t word) {
    h ^= word + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
    return h;
}

std::uint64_t hashBytes(std::uint64_t h, const void* data, std::size_t bytes) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (; bytes >= 8; bytes -= 8, p += 8) {
        std::uint64_t word;
        std::memcpy(&word, p, 8);
        h = mix(h, word);
    }
    std::uint64_t tail = 0;
    std::memcpy(&tail, p, bytes);
    return mix(h, tail);
}

std::int64_t area(const SDL_Rect& r) {
    return static_cast<std::int64_t>(r.w) * r.h;
}

bool empty(const SDL_Rect& r) {
    return r.w <= 0 || r.h <= 0;
}

// A pixel coordinate as a bound, kept far inside int's range.
int bound(float v) {
    constexpr float kFar = 1 << 28;
    return static_cast<int>(std::clamp(v, -kFar, kFar));
}

// Adds `r` to `rects`, merging it with any it overlaps, and while there are more than `most`,
// merges the two whose union adds the fewest pixels. The rectangles stay apart, so a changed
// draw, inside one of them, is drawn once.
void addRect(std::vector<SDL_Rect>& rects, SDL_Rect r, std::size_t most) {
    for (std::size_t i = 0; i < rects.size();) {
        if (SDL_HasIntersection(&r, &rects[i])) {
            FrameDamage::unite(r, rects[i]);
            rects.erase(rects.begin() + static_cast<std::ptrdiff_t>(i));
            i = 0;
        } else {
            ++i;
        }
    }
    rects.push_back(r);
    while (rects.size() > most) {
        std::size_t bestA = 0, bestB = 1;
        std::int64_t bestCost = std::numeric_limits<std::int64_t>::max();
        for (std::size_t a = 0; a < rects.size(); ++a) {
            for (std::size_t b = a + 1; b < rects.size(); ++b) {
                SDL_Rect both = rects[a];
                FrameDamage::unite(both, rects[b]);
                const std::int64_t cost = area(both) - area(rects[a]) - area(rects[b]);
                if (cost < bestCost) {
                    bestCost = cost;
                    bestA = a;
                    bestB = b;
                }
            }
        }
        SDL_Rect both = rects[bestA];
        FrameDamage::unite(both, rects[bestB]);
        rects.erase(rects.begin() + static_cast<std::ptrdiff_t>(bestB));
        rects.erase(rects.begin() + static_cast<std::ptrdiff_t>(bestA));
        addRect(rects, both, most);
    }
}

}  // namespace

bool FrameDamage::Setting::operator==(const Setting& o) const {
    return std::memcmp(&scaleX, &o.scaleX, sizeof scaleX) == 0 &&
           std::memcmp(&scaleY, &o.scaleY, sizeof scaleY) == 0 &&
           std::memcmp(&offsetX, &o.offsetX, sizeof offsetX) == 0 &&
           std::memcmp(&offsetY, &o.offsetY, sizeof offsetY) == 0 && clip.x == o.clip.x &&
           clip.y == o.clip.y && clip.w == o.clip.w && clip.h == o.clip.h && width == o.width &&
           height == o.height && clear == o.clear;
}

void FrameDamage::unite(SDL_Rect& into, const SDL_Rect& r) {
    // SDL's union takes an empty side as nothing, and reads each side before it writes.
    SDL_UnionRect(&into, &r, &into);
}

bool FrameDamage::contains(const SDL_Rect& outer, const SDL_Rect& inner) {
    return empty(inner) ||
           (inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.w <= outer.x + outer.w &&
            inner.y + inner.h <= outer.y + outer.h);
}

void FrameDamage::begin(const Setting& setting) {
    setting_ = setting;
    draws_.clear();
    vertices_.clear();
    indices_.clear();
    parts_.clear();
    unbounded_ = false;
}

void FrameDamage::record(const Texture* texture, const Vertex* vertices, int vertexCount,
                         const int* indices, int indexCount, BlendMode blend) {
    Draw d;
    // The draw only reads the texture, but holding it needs its count.
    d.texture = const_cast<Texture*>(texture);
    d.textureId = texture ? texture->id() : 0;
    d.smooth = texture && texture->isSmooth();
    d.blend = blend;
    d.firstVertex = static_cast<int>(vertices_.size());
    d.vertexCount = vertexCount;
    d.firstIndex = static_cast<int>(indices_.size());
    d.indexCount = indices ? std::max(indexCount, 0) : 0;
    vertices_.insert(vertices_.end(), vertices, vertices + vertexCount);
    if (d.indexCount > 0)
        indices_.insert(indices_.end(), indices, indices + d.indexCount);

    // Target pixels, as SdlRenderer maps them.
    points_.resize(static_cast<std::size_t>(vertexCount));
    for (int i = 0; i < vertexCount; ++i) {
        SDL_FPoint& p = points_[static_cast<std::size_t>(i)];
        p.x = vertices[i].position.x * setting_.scaleX + setting_.offsetX;
        p.y = vertices[i].position.y * setting_.scaleY + setting_.offsetY;
        if (!std::isfinite(p.x) || !std::isfinite(p.y))
            unbounded_ = true;
    }
    d.bounds = boxOf(points_.data(), nullptr, vertexCount);
    // A batch of many triangles (particles, a label's glyphs) may spread over the screen: each
    // group of its triangles that lie together counts on its own.
    d.firstPart = static_cast<int>(parts_.size());
    const int triangles = (d.indexCount > 0 ? d.indexCount : vertexCount) / 3;
    const bool indexed = d.indexCount > 0;
    const bool inRange = !indexed || std::all_of(indices, indices + d.indexCount,
                                                 [&](int i) { return i >= 0 && i < vertexCount; });
    if (triangles > 2 && inRange) {
        for (int t = 0; t < triangles; ++t) {
            int corners[3] = {t * 3, t * 3 + 1, t * 3 + 2};
            if (indexed) {
                for (int& c : corners)
                    c = indices[c];
            }
            const SDL_Rect box = boxOf(points_.data(), corners, 3);
            if (empty(box))
                continue;
            SDL_Rect both = box;
            if (static_cast<int>(parts_.size()) > d.firstPart) {
                unite(both, parts_.back());
                if (area(both) <= area(box) + area(parts_.back())) {
                    parts_.back() = both;
                    continue;
                }
            }
            parts_.push_back(box);
        }
    }
    d.partCount = static_cast<int>(parts_.size()) - d.firstPart;

    std::uint64_t h = mix(mix(mix(d.textureId, d.smooth), static_cast<std::uint64_t>(blend)),
                          static_cast<std::uint64_t>(vertexCount) << 32 | d.indexCount);
    h = hashBytes(h, vertices, sizeof(Vertex) * static_cast<std::size_t>(vertexCount));
    if (d.indexCount > 0)
        h = hashBytes(h, indices, sizeof(int) * static_cast<std::size_t>(d.indexCount));
    d.hash = h;
    draws_.push_back(std::move(d));
}

SDL_Rect FrameDamage::boxOf(const SDL_FPoint* points, const int* which, int count) const {
    float minX = std::numeric_limits<float>::infinity(), maxX = -minX, minY = minX, maxY = maxX;
    for (int i = 0; i < count; ++i) {
        const SDL_FPoint& p = points[which ? which[i] : i];
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    const int left = bound(std::floor(minX)) - kMargin, top = bound(std::floor(minY)) - kMargin;
    const SDL_Rect box{left, top, bound(std::ceil(maxX)) + kMargin - left,
                       bound(std::ceil(maxY)) + kMargin - top};
    SDL_Rect inside{0, 0, 0, 0};
    if (!SDL_IntersectRect(&box, &setting_.clip, &inside))
        inside = {0, 0, 0, 0};
    return inside;
}

bool FrameDamage::same(const Draw& a, const std::vector<Vertex>& av, const std::vector<int>& ai,
                       const Draw& b) const {
    return a.hash == b.hash && a.textureId == b.textureId && a.smooth == b.smooth &&
           a.blend == b.blend && a.vertexCount == b.vertexCount && a.indexCount == b.indexCount &&
           std::memcmp(av.data() + a.firstVertex, vertices_.data() + b.firstVertex,
                       sizeof(Vertex) * static_cast<std::size_t>(a.vertexCount)) == 0 &&
           (a.indexCount == 0 ||
            std::memcmp(ai.data() + a.firstIndex, indices_.data() + b.firstIndex,
                        sizeof(int) * static_cast<std::size_t>(a.indexCount)) == 0);
}

bool FrameDamage::changes(std::vector<SDL_Rect>& rects) {
    rects.clear();
    if (!held_ || unbounded_ || !(heldSetting_ == setting_))
        return false;
    const auto matches = [&](int held, int drawn) {
        return same(heldDraws_[static_cast<std::size_t>(held)], heldVertices_, heldIndices_,
                    draws_[static_cast<std::size_t>(drawn)]);
    };
    // The common start and end; then the shortest edit between the middles (Myers), walked back
    // to mark the draws it keeps.
    int n = static_cast<int>(heldDraws_.size()), m = static_cast<int>(draws_.size());
    const auto pair = [&](int held, int drawn) {
        Draw& d = draws_[static_cast<std::size_t>(drawn)];
        d.held = held;
        d.source = heldDraws_[static_cast<std::size_t>(held)].source;
    };
    int start = 0;
    for (; start < n && start < m && matches(start, start); ++start)
        pair(start, start);
    for (; n > start && m > start && matches(n - 1, m - 1); --n, --m)
        pair(n - 1, m - 1);
    const int oldCount = n - start, newCount = m - start;
    std::vector<char> oldKept(static_cast<std::size_t>(oldCount), 0);
    std::vector<char> newKept(static_cast<std::size_t>(newCount), 0);
    const int most = std::min(oldCount + newCount, kMaxEdits);
    std::vector<int> v(static_cast<std::size_t>(2 * most + 3), 0);
    std::vector<std::vector<int>> trace;
    const auto at = [&](std::vector<int>& of, int k) -> int& {
        return of[static_cast<std::size_t>(k + most + 1)];
    };
    bool found = false;
    int edits = 0;
    for (int d = 0; d <= most && !found; ++d) {
        trace.push_back(v);
        for (int k = -d; k <= d; k += 2) {
            int x = (k == -d || (k != d && at(v, k - 1) < at(v, k + 1))) ? at(v, k + 1)
                                                                         : at(v, k - 1) + 1;
            int y = x - k;
            while (x < oldCount && y < newCount && matches(start + x, start + y)) {
                ++x;
                ++y;
            }
            at(v, k) = x;
            if (x >= oldCount && y >= newCount) {
                found = true;
                edits = d;
                break;
            }
        }
    }
    if (found) {
        int x = oldCount, y = newCount;
        for (int d = edits; d > 0; --d) {
            std::vector<int>& before = trace[static_cast<std::size_t>(d)];
            const int k = x - y;
            const int fromK =
                (k == -d || (k != d && at(before, k - 1) < at(before, k + 1))) ? k + 1 : k - 1;
            const int fromX = at(before, fromK), fromY = fromX - fromK;
            for (; x > fromX && y > fromY; --x, --y) {
                oldKept[static_cast<std::size_t>(x - 1)] = 1;
                newKept[static_cast<std::size_t>(y - 1)] = 1;
                pair(start + x - 1, start + y - 1);
            }
            x = fromX;
            y = fromY;
        }
        for (; x > 0 && y > 0; --x, --y) {
            oldKept[static_cast<std::size_t>(x - 1)] = 1;
            newKept[static_cast<std::size_t>(y - 1)] = 1;
            pair(start + x - 1, start + y - 1);
        }
    }
    const auto add = [&rects](const Draw& d, const std::vector<SDL_Rect>& parts) {
        if (d.partCount == 0 && !empty(d.bounds))
            addRect(rects, d.bounds, kMaxRects);
        for (int i = 0; i < d.partCount; ++i)
            addRect(rects, parts[static_cast<std::size_t>(d.firstPart + i)], kMaxRects);
    };
    for (int i = 0; i < oldCount; ++i) {
        if (!oldKept[static_cast<std::size_t>(i)])
            add(heldDraws_[static_cast<std::size_t>(start + i)], heldParts_);
    }
    for (int i = 0; i < newCount; ++i) {
        if (!newKept[static_cast<std::size_t>(i)])
            add(draws_[static_cast<std::size_t>(start + i)], parts_);
    }
    // Drawing a rectangle repeats each draw's own work (a stretch for one draw, a batch's
    // triangles) for the pixels of that rectangle only: past half the screen, one pass over
    // the whole frame costs less.
    std::int64_t changed = 0;
    for (const SDL_Rect& r : rects)
        changed += area(r);
    return changed * 2 <= area(setting_.clip);
}

void FrameDamage::keep() {
    held_ = true;
    heldSetting_ = setting_;
    std::swap(heldDraws_, draws_);
    std::swap(heldVertices_, vertices_);
    std::swap(heldIndices_, indices_);
    std::swap(heldParts_, parts_);
    for (Draw& d : heldDraws_)
        d.texture.reset();
    begin(setting_);
}

void FrameDamage::forget() {
    held_ = false;
    for (Draw& d : draws_)
        d.texture.reset();
}

}  // namespace engine
