#pragma once
// Reads our layout files (JSON; see docs/layout-format.md) into node trees.
//
// Custom classes: a node with "class" is made by the loader registered under that class name in
// the reader's loader library. A node bound as a member without a "name" of its own is named
// after the member. After the tree is built, named members are offered to their
// target's MemberBinder, selectors are resolved by the target's SelectorResolver, and every
// object made by a loader that is a LoadListener hears that loading has ended (children before
// parents). Targets: "owner" (the object given to readFile) or "root" (the file's root node).
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/base/Value.h"
#include "engine/layout/TimelinePlayer.h"
#include "engine/scene/Node.h"

namespace engine {

class MenuItem;
class LayoutReader;
struct ParsedLayout;

// Makes the nodes of one custom class.
class NodeLoader {
  public:
    virtual ~NodeLoader() = default;
    virtual RefPtr<Node> createNode() = 0;
};

// A loader from a function: LoaderLibrary::registerLoader("PauseLayer", [] { ... }).
class FunctionLoader : public NodeLoader {
  public:
    explicit FunctionLoader(std::function<RefPtr<Node>()> make) : make_(std::move(make)) {}
    RefPtr<Node> createNode() override { return make_ ? make_() : nullptr; }

  private:
    std::function<RefPtr<Node>()> make_;
};

class LoaderLibrary : public Ref {
  public:
    static RefPtr<LoaderLibrary> create() { return makeRef<LoaderLibrary>(); }
    void registerLoader(const std::string& className, std::unique_ptr<NodeLoader> loader);
    void registerLoader(const std::string& className, std::function<RefPtr<Node>()> make);
    NodeLoader* loaderFor(const std::string& className) const;

  private:
    std::map<std::string, std::unique_ptr<NodeLoader>> loaders_;
};

// Takes a named node of the layout. `target` is the object the layout aimed the member at, so
// a class can take only members aimed at itself. Returns true when taken.
class MemberBinder {
  public:
    virtual ~MemberBinder() = default;
    virtual bool bindMember(Ref* target, const std::string& memberName, Node* node) = 0;
};

enum class ControlEvent;
using MenuHandler = std::function<void(MenuItem* item)>;
using ControlHandler = std::function<void(Node* sender, ControlEvent event)>;

// Turns selector names into handlers; an empty function leaves the item or button without one.
class SelectorResolver {
  public:
    virtual ~SelectorResolver() = default;
    virtual MenuHandler resolveMenuSelector(Ref* target, const std::string& name) {
        (void)target;
        (void)name;
        return {};
    }
    virtual ControlHandler resolveControlSelector(Ref* target, const std::string& name) {
        (void)target;
        (void)name;
        return {};
    }
};

class LoadListener {
  public:
    virtual ~LoadListener() = default;
    virtual void onLayoutLoaded(Node* node, LayoutReader& reader) = 0;
};

class LayoutReader {
  public:
    explicit LayoutReader(RefPtr<LoaderLibrary> library = LoaderLibrary::create());
    ~LayoutReader();

    // Reads a layout file found through the resource search paths. `owner` is the "owner"
    // target; `parentSize` the size that percentages and corners of the root refer to (the
    // window by default). Null when the file is missing or not a layout (logged).
    RefPtr<Node> readFile(const std::string& file, Ref* owner = nullptr);
    RefPtr<Node> readFile(const std::string& file, Ref* owner, Size parentSize);
    // The same from text (tests, tools).
    RefPtr<Node> readText(const std::string& json, const std::string& sourceName, Ref* owner,
                          Size parentSize);

    // The timeline player of the last file read; it lives as long as the root node.
    TimelinePlayer* getTimelinePlayer() const { return player_.get(); }
    Ref* getOwner() const { return owner_; }
    Node* getRoot() const { return root_; }

    // Kinds of node the reader can build, by the name used in "kind". `create` makes a node
    // from the properties; `configure` applies the kind's own properties to a node (also to a
    // custom class's node, which checks its type). The game may add its own kinds.
    struct Kind {
        std::function<RefPtr<Node>(const Value& properties, LayoutReader& reader)> create;
        std::function<void(Node& node, const Value& properties, LayoutReader& reader)> configure;
    };
    static void registerKind(const std::string& name, Kind kind);
    // Kinds register their selectors while building; they are resolved once the tree is done.
    struct PendingSelector {
        RefPtr<Node> node;
        std::string name;
        std::string target;
        bool isMenu;
        std::function<void(MenuHandler)> setMenuHandler;
        std::function<void(ControlHandler)> setControlHandler;
    };
    // Reads {"name": .., "target": ..} (or a plain name, aimed at the owner) into a selector.
    void addSelector(Node& node, const Value& selector, bool isMenu,
                     std::function<void(MenuHandler)> setMenuHandler,
                     std::function<void(ControlHandler)> setControlHandler);
    void addPendingSelector(PendingSelector s) { selectors_.push_back(std::move(s)); }
    const std::string& sourceName() const { return source_; }

  private:
    struct PendingMember {
        RefPtr<Node> node;
        std::string name;
        std::string target;
    };
    // A new read of `sourceName` for `owner`: what the last read left is dropped.
    void begin(const std::string& sourceName, Ref* owner);
    // The tree of a parsed document, bound and told it has loaded.
    RefPtr<Node> build(const ParsedLayout& layout, Size parentSize);
    RefPtr<Node> build(const Value& desc, Size parentSize, int depth);
    void readSequences(const Value& list);
    Ref* resolveTarget(const std::string& target) const;
    // One line for each file read, however many places are too deep.
    void logNestedTooDeeply();

    RefPtr<LoaderLibrary> library_;
    RefPtr<TimelinePlayer> player_;
    Ref* owner_ = nullptr;
    Node* root_ = nullptr;
    std::string source_;
    bool reportedTooDeep_ = false;
    std::vector<PendingMember> members_;
    std::vector<PendingSelector> selectors_;
    std::vector<RefPtr<Node>> loaded_;  // made by loaders, in post-order
    std::map<std::string, Node*> ids_;  // "id" (or member name) -> node, for timeline tracks
};

}  // namespace engine
