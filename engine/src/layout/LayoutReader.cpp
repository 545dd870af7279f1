/*
 * Builds a node tree from a layout document, given as a file or as text. begin() drops the state
 * of the previous read; the document-level build() then adds the sheets, builds the nodes
 * recursively and reads the sequences. While recursing, the node-level build() only collects
 * members, selectors, ids and loader-made nodes. They are bound, connected and notified once the
 * tree is complete, so owners and listeners never meet a half-built one. Kinds sit in one table
 * shared by all readers, while class loaders come from the reader's library.
 */
#include "engine/layout/LayoutReader.h"

#include <limits>

#include "engine/base/Log.h"
#include "engine/layout/Preparation.h"
#include "engine/render/FrameCatalog.h"
#include "engine/resources/Resources.h"
#include "engine/runtime/Runtime.h"
#include "layout/LayoutDocument.h"
#include "layout/LayoutKinds.h"
#include "layout/LayoutValues.h"

namespace engine {
namespace {
using layout_document::kMaxDepth;
// Tags and z orders are clamped to these limits as 64-bit values, so the later casts to int lose
// nothing.
constexpr std::int64_t kIntLowest = std::numeric_limits<int>::min();
constexpr std::int64_t kIntHighest = std::numeric_limits<int>::max();

std::map<std::string, LayoutReader::Kind>& kinds() {
    static std::map<std::string, LayoutReader::Kind> k;
    return k;
}

struct NamedTarget {
    std::string name;
    std::string target;
};

// {"name": "x", "target": "owner"|"root"} or "x" (aimed at the owner).
NamedTarget namedTarget(const Value& v) {
    // "onPlay" alone becomes name "onPlay" aimed at "owner", the same as an object without a
    // "target". An empty name means there is nothing to connect, which the callers test.
    if (v.type() == Value::Type::String)
        return {v.asString(), "owner"};
    return {v["name"].asString(), v["target"].asString("owner")};
}

KeyEasing easingNamed(const std::string& s) {
    static const std::map<std::string, KeyEasing> names = {
        {"linear", KeyEasing::Linear},       {"easeIn", KeyEasing::EaseIn},
        {"easeOut", KeyEasing::EaseOut},     {"easeInOut", KeyEasing::EaseInOut},
        {"backOut", KeyEasing::BackOut},     {"backIn", KeyEasing::BackIn},
        {"bounceOut", KeyEasing::BounceOut}, {"instant", KeyEasing::Instant},
    };
    auto it = names.find(s);
    // A missing or unknown easing name falls back to linear without a log line.
    return it == names.end() ? KeyEasing::Linear : it->second;
}

}  // namespace

void LoaderLibrary::registerLoader(const std::string& className,
                                   std::unique_ptr<NodeLoader> loader) {
    // Registering a class again replaces and destroys its earlier loader, so a pointer obtained
    // from loaderFor() must not be kept across registrations.
    loaders_[className] = std::move(loader);
}

void LoaderLibrary::registerLoader(const std::string& className,
                                   std::function<RefPtr<Node>()> make) {
    registerLoader(className, std::make_unique<FunctionLoader>(std::move(make)));
}

NodeLoader* LoaderLibrary::loaderFor(const std::string& className) const {
    auto it = loaders_.find(className);
    return it == loaders_.end() ? nullptr : it->second.get();
}

LayoutReader::LayoutReader(RefPtr<LoaderLibrary> library) : library_(std::move(library)) {
    // The reader always ends up with a library, which is why build() looks up classes without a
    // null test.
    if (!library_)
        library_ = LoaderLibrary::create();
    layout_kinds::registerAll();
}

LayoutReader::~LayoutReader() = default;

void LayoutReader::registerKind(const std::string& name, Kind kind) {
    kinds()[name] = std::move(kind);
}

RefPtr<Node> LayoutReader::readFile(const std::string& file, Ref* owner) {
    // Percentages on the root node are then measured against the window.
    return readFile(file, owner, Runtime::instance().getWinSize());
}

RefPtr<Node> LayoutReader::readFile(const std::string& file, Ref* owner, Size parentSize) {
    // Read ahead in spare time when a screen asked for it: the same document, built the same.
    if (std::shared_ptr<const ParsedLayout> prepared = Preparation::instance().layout(file)) {
        // The local shared pointer keeps the document alive during the build, even if a callback
        // ends the request that prepared it.
        begin(file, owner);
        return build(*prepared, parentSize);
    }
    auto text = Resources::instance().readFile(file);
    if (!text) {
        // This failure comes before begin(), so the state of the previous read is still in place.
        // The key contains the file name, so asking repeatedly for the same missing file logs one
        // line.
        logOnce(LogLevel::Error, "layout:" + file,
                "layout \"" + file + "\" could not be read (missing below the resource folders?)");
        return nullptr;
    }
    return readText(*text, file, owner, parentSize);
}

RefPtr<Node> LayoutReader::readText(const std::string& json, const std::string& sourceName,
                                    Ref* owner, Size parentSize) {
    // Reset before parsing: text that fails to parse leaves the reader empty rather than holding
    // the previous layout's nodes.
    begin(sourceName, owner);
    std::optional<ParsedLayout> parsed = layout_document::parse(json);
    if (!parsed) {
        logError("layout \"" + sourceName + "\" is not a JSON object; nothing was loaded");
        return nullptr;
    }
    return build(*parsed, parentSize);
}

void LayoutReader::begin(const std::string& sourceName, Ref* owner) {
    source_ = sourceName;
    owner_ = owner;
    root_ = nullptr;
    members_.clear();
    selectors_.clear();
    loaded_.clear();
    ids_.clear();
    reportedTooDeep_ = false;
    // Each read needs its own player, because the player is attached to the root it animates and
    // an earlier tree may still be using the previous one.
    player_ = makeRef<TimelinePlayer>();
}

RefPtr<Node> LayoutReader::build(const ParsedLayout& layout, Size parentSize) {
    const Value& doc = layout.doc;
    if (layout.tooDeep)
        logNestedTooDeeply();
    if (doc["root"].type() != Value::Type::Dict) {
        logError("layout \"" + source_ + "\" has no \"root\" node; nothing was loaded");
        return nullptr;
    }
    // The sheets go in before any node is made, so that a picture name can already be matched to
    // one of their frames.
    for (const auto& sheet : doc["sheets"].asArray()) {
        FrameCatalog::instance().addSheet(sheet.asString());
    }
    RefPtr<Node> root = build(doc["root"], parentSize, 0);
    if (!root)
        return nullptr;
    // Must be set before readSequences(), which falls back to the root for tracks without a node,
    // and before any "root" target is resolved below.
    root_ = root.get();
    player_->setRootNode(root.get());
    root->setUserObject(player_);
    readSequences(doc["sequences"]);

    // Members are bound before selectors are resolved and listeners called, so that code can
    // already use them. A missing target, or one that is no MemberBinder, gives a null cast and is
    // passed over silently.
    for (const auto& m : members_) {
        Ref* target = resolveTarget(m.target);
        if (auto* binder = dynamic_cast<MemberBinder*>(target)) {
            binder->bindMember(target, m.name, m.node.get());
        }
    }
    for (const auto& s : selectors_) {
        Ref* target = resolveTarget(s.target);
        auto* resolver = dynamic_cast<SelectorResolver*>(target);
        if (!resolver)
            continue;
        // Menu and control handlers are different types, so isMenu picks both the resolver call
        // and the setter. The setter runs only when a handler was found.
        if (s.isMenu) {
            if (auto h = resolver->resolveMenuSelector(target, s.name); h && s.setMenuHandler) {
                s.setMenuHandler(std::move(h));
            }
        } else {
            if (auto h = resolver->resolveControlSelector(target, s.name);
                h && s.setControlHandler) {
                s.setControlHandler(std::move(h));
            }
        }
    }
    // Children before parents: a parent's handler finds its children ready.
    auto loaded = loaded_;
    // Walks a copy because each listener is handed this reader: if it reads another layout with
    // it, begin() clears loaded_ in the middle of the loop.
    for (const auto& node : loaded) {
        if (auto* listener = dynamic_cast<LoadListener*>(node.get())) {
            listener->onLayoutLoaded(node.get(), *this);
        }
    }
    // Started last, when members, selectors and listeners have all been dealt with.
    if (!player_->getAutoplaySequence().empty()) {
        player_->runSequence(player_->getAutoplaySequence());
    }
    return root;
}

// Any other target name gives null, as does "owner" when no owner was passed; the callers then
// skip that entry.
Ref* LayoutReader::resolveTarget(const std::string& target) const {
    if (target == "root")
        return root_;
    if (target == "owner")
        return owner_;
    return nullptr;
}

void LayoutReader::logNestedTooDeeply() {
    // One line per read is enough: both the parsed document's tooDeep flag and every over-deep
    // branch in build() lead here.
    if (reportedTooDeep_)
        return;
    reportedTooDeep_ = true;
    logError("layout \"" + source_ + "\": nested too deeply (nodes more than " +
             std::to_string(kMaxDepth) + " levels down); the deeper part is skipped");
}

void LayoutReader::addSelector(Node& node, const Value& selector, bool isMenu,
                               std::function<void(MenuHandler)> setMenuHandler,
                               std::function<void(ControlHandler)> setControlHandler) {
    if (selector.isNull())
        return;
    NamedTarget nt = namedTarget(selector);
    if (nt.name.empty())
        return;
    // Only queued here, because "root" cannot be resolved until the whole tree exists. The entry
    // holds a reference to the node, so it is still alive when its setter runs.
    selectors_.push_back({RefPtr<Node>(&node), nt.name, nt.target, isMenu,
                          std::move(setMenuHandler), std::move(setControlHandler)});
}

// Makes one node with everything below it. A class loader is tried first, then the kind's create
// function, then a plain node, so null comes back only from the depth check. The kind's configure
// step runs whichever of them made the node.
RefPtr<Node> LayoutReader::build(const Value& desc, Size parentSize, int depth) {
    // The root has depth 0, so nodes at depth 48 are still built, and one at 49 is dropped with
    // all its children.
    if (depth > kMaxDepth) {
        logNestedTooDeeply();
        return nullptr;
    }
    const std::string kindName = desc["kind"].asString("node");
    const std::string className = desc["class"].asString();
    auto kindIt = kinds().find(kindName);
    if (kindIt == kinds().end()) {
        logError("layout \"" + source_ + "\": unknown kind \"" + kindName +
                 "\", made a plain node");
        // The "node" kind has to be registered, since the iterator is dereferenced right after
        // this without another test.
        kindIt = kinds().find("node");
    }
    const Kind& kind = kindIt->second;

    RefPtr<Node> node;
    bool fromLoader = false;
    if (!className.empty()) {
        if (NodeLoader* loader = library_->loaderFor(className)) {
            node = loader->createNode();
            fromLoader = node != nullptr;
            if (!node) {
                logError("layout \"" + source_ + "\": the loader of class \"" + className +
                         "\" made nothing");
            }
        } else {
            logError("layout \"" + source_ + "\": no loader registered for class \"" + className +
                     "\", made a \"" + kindName + "\" instead");
        }
    }
    if (!node && kind.create)
        node = kind.create(desc, *this);
    if (!node)
        node = Node::create();

    // Runs before the general properties, so a size, anchor or opacity written in the layout
    // overrides what the kind sets.
    if (kind.configure)
        kind.configure(*node, desc, *this);

    namespace lv = layout_values;
    // The size has to be settled before the children are built, since they take it as their parent
    // size: a child position of "50%" in a node 200 wide becomes 100.
    if (desc.has("size"))
        node->setContentSize(lv::size(desc["size"], parentSize, node->getContentSize()));
    if (desc.has("anchor"))
        node->setAnchorPoint(lv::pair(desc["anchor"], node->getAnchorPoint()));
    if (desc.has("ignoreAnchor"))
        node->setIgnoreAnchorPointForPosition(desc["ignoreAnchor"].asBool());
    if (desc.has("position"))
        node->setPosition(lv::position(desc["position"], parentSize, node->getPosition()));
    if (desc.has("scale")) {
        // The current scale is the fallback, so an unreadable value changes nothing.
        Vec2 s = lv::pair(desc["scale"], {node->getScaleX(), node->getScaleY()});
        node->setScaleX(s.x);
        node->setScaleY(s.y);
    }
    if (desc.has("rotation"))
        node->setRotation(desc["rotation"].asFloat());
    if (desc.has("opacity")) {
        // Clamping first keeps the cast from wrapping: 300 becomes 255, where a bare cast would
        // give 44.
        node->setOpacity(static_cast<std::uint8_t>(
            lv::integer(desc["opacity"], 0, 255, 255, {source_, "opacity"})));
    }
    if (desc.has("visible"))
        node->setVisible(desc["visible"].asBool(true));
    if (desc.has("color") && !dynamic_cast<ColorLayer*>(node.get())) {
        node->setColor(lv::color3(desc["color"], node->getColor(), {source_, "color"}));
    }
    const NamedTarget member = namedTarget(desc["member"]);
    // A bound node is found by its member name (tests, tools) unless the layout names it.
    if (desc.has("name"))
        node->setName(desc["name"].asString());
    else if (!member.name.empty())
        node->setName(member.name);
    if (desc.has("tag"))
        node->setTag(static_cast<int>(
            lv::integer(desc["tag"], kIntLowest, kIntHighest, Node::kNoTag, {source_, "tag"})));
    if (desc.has("z"))
        node->setLocalZOrder(
            static_cast<int>(lv::integer(desc["z"], kIntLowest, kIntHighest, 0, {source_, "z"})));

    for (const auto& childDesc : desc["children"].asArray()) {
        if (childDesc.type() != Value::Type::Dict)
            continue;
        RefPtr<Node> child = build(childDesc, node->getContentSize(), depth + 1);
        // The child's own build has already set its z order and tag; they are read back so that
        // adding it keeps them.
        if (child)
            node->addChild(child.get(), child->getLocalZOrder(), child->getTag());
    }

    // Reached after the children were built, so entries of descendants come before those of their
    // parent, both here and in loaded_.
    if (!member.name.empty()) {
        members_.push_back({node, member.name, member.target});
        ids_.emplace(member.name, node.get());
    }
    // An "id" replaces an earlier entry, while a member or "name" only fills a free one. If a
    // child is named "a" and its parent has the id "a", tracks for "a" animate the parent.
    if (desc.has("id"))
        ids_[desc["id"].asString()] = node.get();
    if (desc.has("name"))
        ids_.emplace(desc["name"].asString(), node.get());
    // Only nodes made by a class loader are told about the finished layout; those made by a kind
    // are not.
    if (fromLoader)
        loaded_.push_back(node);
    return node;
}

// Turns the "sequences" list into timelines for the player. The tree must be complete, because
// tracks find their nodes through ids_ and measure positions against the nodes' parents.
void LayoutReader::readSequences(const Value& list) {
    namespace lv = layout_values;
    for (const auto& s : list.asArray()) {
        TimelineSequence seq;
        seq.name = s["name"].asString();
        // Sequences are run by name, so one without a name is left out.
        if (seq.name.empty())
            continue;
        seq.duration = std::max(0.0, s["duration"].asDouble());
        seq.next = s["next"].asString();
        for (const auto& t : s["tracks"].asArray()) {
            Track track;
            const std::string nodeId = t["node"].asString();
            if (nodeId.empty()) {
                track.node = root_;
            } else {
                auto it = ids_.find(nodeId);
                if (it == ids_.end()) {
                    logError("layout \"" + source_ + "\": sequence \"" + seq.name +
                             "\" animates an unknown node \"" + nodeId + "\"");
                    // Drops this track only; the other tracks of the sequence are still read.
                    continue;
                }
                track.node = it->second;
            }
            // The root is not held, because it carries the player as its user object and the two
            // would keep each other alive. Other nodes are held so that a track's node outlives
            // its removal from the tree.
            if (track.node != root_)
                track.heldNode = track.node;
            const std::string prop = t["property"].asString();
            if (prop == "position")
                track.property = TrackProperty::Position;
            else if (prop == "scale")
                track.property = TrackProperty::Scale;
            else if (prop == "rotation")
                track.property = TrackProperty::Rotation;
            else if (prop == "opacity")
                track.property = TrackProperty::Opacity;
            else if (prop == "visible")
                track.property = TrackProperty::Visible;
            else {
                logError("layout \"" + source_ + "\": unknown track property \"" + prop + "\"");
                continue;
            }
            // Percentages in position keys refer to the parent's content size, as they do in
            // build(). A node without a parent is measured against the window.
            Size parent = track.node->getParent() ? track.node->getParent()->getContentSize()
                                                  : Runtime::instance().getWinSize();
            for (const auto& k : t["keys"].asArray()) {
                const auto& a = k.asArray();
                // A key is [time, value] with an optional easing name, as in [0.5, [10, 20],
                // "easeOut"]; a shorter entry is ignored.
                if (a.size() < 2)
                    continue;
                Keyframe key;
                // Negative times are raised to 0, like negative durations above.
                key.time = std::max(0.0, a[0].asDouble());
                switch (track.property) {
                    case TrackProperty::Position:
                        key.value = lv::position(a[1], parent, {});
                        break;
                    case TrackProperty::Scale:
                        key.value = lv::pair(a[1], {1, 1});
                        break;
                    case TrackProperty::Visible:
                        // Values share a two-number form: visibility becomes 1 or 0 in the first,
                        // and rotation and opacity also leave the second at 0.
                        key.value = {a[1].asBool() ? 1.0f : 0.0f, 0};
                        break;
                    default:
                        key.value = {a[1].asFloat(), 0};
                        break;
                }
                if (a.size() > 2)
                    key.easing = easingNamed(a[2].asString());
                track.keys.push_back(key);
            }
            // A track whose keys were all unusable is dropped, so the player receives no track
            // without keys.
            if (!track.keys.empty())
                seq.tracks.push_back(std::move(track));
        }
        // Has to come before the move below, which may leave seq.name empty.
        if (s["autoplay"].asBool(false))
            player_->setAutoplaySequence(seq.name);
        player_->addSequence(std::move(seq));
    }
}

}  // namespace engine
