#pragma once
// Layouts and pictures read ahead of the screen that needs them, in the frame loop's spare time
// (runtime/SpareTime.h), so the frame that builds the screen finds them ready.
//
// A screen asks for the assets of what may come next and keeps the request while that stays
// likely; each step reads one layout (parsed form kept, with the pictures and sheets it names
// queued behind it) or decodes one picture into the texture cache. What a request prepared is
// held by it: the texture cache's eviction of pictures no scene holds spares them while the
// request lives, and lets them go with the next scene switch once it has ended. A layout read
// through LayoutReader::readFile while a request holds it is built from the kept form: the same
// nodes as from the file.
//
//   next_ = Preparation::instance().request({{.layouts = {"Next.ccbi"}}});  // a member
//   next_ = {};  // no longer likely: let go
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/render/Texture.h"

namespace engine {

struct ParsedLayout;

// What a screen needs before it is built, by resource name.
struct ScreenAssets {
    // Layout files; the pictures and sheets they name come with them.
    std::vector<std::string> layouts;
    // Sheets and pictures its code loads itself.
    std::vector<std::string> sheets;
    std::vector<std::string> pictures;
};

class Preparation {
  public:
    static Preparation& instance();

    // What one screen asked for; ends (and lets go) when destroyed or replaced.
    class Request {
      public:
        Request() = default;
        ~Request();
        Request(Request&& other) noexcept;
        Request& operator=(Request&& other) noexcept;
        Request(const Request&) = delete;
        Request& operator=(const Request&) = delete;

      private:
        friend class Preparation;
        explicit Request(std::uint64_t id) : id_(id) {}
        std::uint64_t id_ = 0;
    };

    // Asks for `screens`, the likeliest first. Nothing is read now: the steps read it later.
    [[nodiscard]] Request request(std::vector<ScreenAssets> screens);

    // One step: reads one layout or one sheet, or decodes one picture, the oldest request's
    // first (pictures already in memory are taken on the way, at no cost). False when nothing
    // was left to read.
    bool step();
    // Nothing is left to read for any request.
    bool isDone() const;

    // The parsed layout of `file`, when a living request has read it.
    std::shared_ptr<const ParsedLayout> layout(const std::string& file) const;

    // What the living requests hold.
    std::size_t heldLayouts() const;
    std::size_t heldTextures() const;

    // Every request ended, nothing held (tests). A change of search paths (a language) needs
    // no clearing: a kept layout is found by the file its name resolves to now.
    void clear();

  private:
    Preparation() = default;
    struct Item;
    struct Pending;
    void end(std::uint64_t id);

    std::vector<std::unique_ptr<Pending>> requests_;
    std::uint64_t nextId_ = 1;
};

}  // namespace engine
