#include "engine/layout/Preparation.h"

#include <algorithm>
#include <utility>

#include "engine/render/FrameCatalog.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"
#include "engine/resources/Resources.h"
#include "engine/runtime/Runtime.h"
#include "layout/LayoutDocument.h"

namespace engine {
namespace {
const char* const kSpareTimeName = "preparation";

// A name the resources can find; anything else is left for the screen itself to report.
bool isFound(const std::string& name) {
    return Resources::isSafeName(name) && !name.empty() && Resources::instance().exists(name);
}
}  // namespace

struct Preparation::Item {
    enum class Kind { Layout, Sheet, Picture };
    Kind kind;
    std::string name;
};

// One request: what is left to read, in order, and what it holds.
struct Preparation::Pending {
    std::uint64_t id = 0;
    std::vector<Item> items;
    std::size_t next = 0;  // the first item not read yet
    // Parsed layouts by resolved file path.
    using Layouts = std::vector<std::pair<std::string, std::shared_ptr<const ParsedLayout>>>;
    Layouts layouts;
    std::vector<RefPtr<Texture>> textures;
    // What the requests living when this one was made held: kept until this one has walked
    // its list, so a narrower request replacing a wider one reads nothing twice, even when a
    // scene switch comes before its first step.
    Layouts inheritedLayouts;
    std::vector<RefPtr<Texture>> inheritedTextures;

    // Reads one item; true when that cost a file read or a decode.
    bool prepare(const Item& item);
    bool prepareLayout(const std::string& name);
    bool prepareSheet(const std::string& name);
    bool preparePicture(const std::string& name);
    // Kept for the request, its device copy made as well: the frame that first draws it then
    // makes none (on a software screen the decoded pixels give way to it, no more memory).
    void hold(RefPtr<Texture> texture) {
        if (!texture || std::find(textures.begin(), textures.end(), texture) != textures.end())
            return;
        if (Renderer* renderer = Runtime::instance().renderer())
            renderer->makeReady(*texture);
        textures.push_back(std::move(texture));
    }
};

bool Preparation::Pending::prepare(const Item& item) {
    switch (item.kind) {
        case Item::Kind::Layout:
            return prepareLayout(item.name);
        case Item::Kind::Sheet:
            return prepareSheet(item.name);
        case Item::Kind::Picture:
            return preparePicture(item.name);
    }
    return false;
}

bool Preparation::Pending::prepareLayout(const std::string& name) {
    if (!isFound(name))
        return false;
    Resources& resources = Resources::instance();
    const std::string path = resources.fullPathFor(name);
    if (std::any_of(layouts.begin(), layouts.end(),
                    [&](const auto& entry) { return entry.first == path; }))
        return false;
    // A copy parsed for another request is shared at no cost.
    std::shared_ptr<const ParsedLayout> layout;
    for (const auto& [held, parsed] : inheritedLayouts) {
        if (held == path)
            layout = parsed;
    }
    if (!layout)
        layout = Preparation::instance().layout(name);
    const bool read = !layout;
    if (read) {
        std::optional<std::string> text = resources.readFile(name);
        if (!text)
            return true;
        // A file that is not a layout is left to the reader, which reports it when it is read.
        std::optional<ParsedLayout> parsed = layout_document::parse(*text);
        if (!parsed)
            return true;
        layout = std::make_shared<const ParsedLayout>(std::move(*parsed));
    }
    const layout_document::NamedAssets named = layout_document::namedAssets(layout->doc);
    layouts.emplace_back(path, std::move(layout));
    // What the layout names is read right after it, before the request's next entries.
    std::vector<Item> behind;
    for (const std::string& sheet : named.sheets)
        behind.push_back({Item::Kind::Sheet, sheet});
    for (const std::string& picture : named.pictures)
        behind.push_back({Item::Kind::Picture, picture});
    items.insert(items.begin() + static_cast<std::ptrdiff_t>(next), behind.begin(), behind.end());
    return read;
}

bool Preparation::Pending::prepareSheet(const std::string& name) {
    // An added sheet's frames hold its textures already.
    if (FrameCatalog::instance().hasSheet(name) || !isFound(name))
        return false;
    // Its property list is small: the step is the decoding of a picture not in memory yet.
    const std::size_t before = TextureCache::instance().size();
    for (RefPtr<Texture>& texture : FrameCatalog::sheetTextures(name))
        hold(std::move(texture));
    return TextureCache::instance().size() != before;
}

bool Preparation::Pending::preparePicture(const std::string& name) {
    // A loaded frame of that name is drawn instead of the file (as the layout reader does).
    if (FrameCatalog::instance().hasFrame(name) || !isFound(name))
        return false;
    TextureCache& cache = TextureCache::instance();
    const bool inMemory = cache.find(name) || cache.find(Resources::instance().fullPathFor(name));
    hold(cache.load(name));
    return !inMemory;
}

Preparation& Preparation::instance() {
    static Preparation* preparation = new Preparation();  // never destroyed, as Runtime
    return *preparation;
}

Preparation::Request::~Request() {
    if (id_)
        Preparation::instance().end(id_);
}

Preparation::Request::Request(Request&& other) noexcept : id_(std::exchange(other.id_, 0)) {}

Preparation::Request& Preparation::Request::operator=(Request&& other) noexcept {
    if (this != &other) {
        if (id_)
            Preparation::instance().end(id_);
        id_ = std::exchange(other.id_, 0);
    }
    return *this;
}

Preparation::Request Preparation::request(std::vector<ScreenAssets> screens) {
    auto pending = std::make_unique<Pending>();
    pending->id = nextId_++;
    for (const ScreenAssets& screen : screens) {
        for (const std::string& layout : screen.layouts)
            pending->items.push_back({Item::Kind::Layout, layout});
        for (const std::string& sheet : screen.sheets)
            pending->items.push_back({Item::Kind::Sheet, sheet});
        for (const std::string& picture : screen.pictures)
            pending->items.push_back({Item::Kind::Picture, picture});
    }
    for (const std::unique_ptr<Pending>& living : requests_) {
        for (const auto& layout : living->layouts)
            pending->inheritedLayouts.push_back(layout);
        for (const RefPtr<Texture>& texture : living->textures)
            pending->inheritedTextures.push_back(texture);
    }
    const std::uint64_t id = pending->id;
    requests_.push_back(std::move(pending));
    // Runtime::reset forgets spare-time work: offer ours again with every request.
    Runtime::instance().spareTime().add(kSpareTimeName, [] { return instance().step(); });
    return Request(id);
}

bool Preparation::step() {
    for (const std::unique_ptr<Pending>& pending : requests_) {
        while (pending->next < pending->items.size()) {
            const Item item = pending->items[pending->next++];  // a layout inserts behind it
            if (pending->prepare(item))
                return true;
        }
        pending->inheritedLayouts.clear();
        pending->inheritedTextures.clear();
    }
    return false;
}

bool Preparation::isDone() const {
    return std::all_of(requests_.begin(), requests_.end(),
                       [](const auto& pending) { return pending->next >= pending->items.size(); });
}

std::shared_ptr<const ParsedLayout> Preparation::layout(const std::string& file) const {
    if (requests_.empty() || !Resources::isSafeName(file))
        return nullptr;
    const std::string path = Resources::instance().fullPathFor(file);
    for (const std::unique_ptr<Pending>& pending : requests_) {
        for (const auto& [held, layout] : pending->layouts) {
            if (held == path)
                return layout;
        }
    }
    return nullptr;
}

std::size_t Preparation::heldLayouts() const {
    std::size_t n = 0;
    for (const std::unique_ptr<Pending>& pending : requests_)
        n += pending->layouts.size();
    return n;
}

std::size_t Preparation::heldTextures() const {
    std::size_t n = 0;
    for (const std::unique_ptr<Pending>& pending : requests_)
        n += pending->textures.size() + pending->inheritedTextures.size();
    return n;
}

void Preparation::end(std::uint64_t id) {
    std::erase_if(requests_, [id](const auto& pending) { return pending->id == id; });
}

void Preparation::clear() {
    requests_.clear();
}

}  // namespace engine
