#pragma once
// Binding layout nodes to typed members of a screen, with the reports the assertion log expects:
// a node of the wrong kind ("member \"btnConfirm\" of NoCoinsLayout.ccbi is a label, not a push
// button") leaves the member empty, and a member the file never names is reported once loading
// has ended.
#include <functional>
#include <initializer_list>
#include <memory>
#include <set>
#include <string>

#include "engine/base/Log.h"
#include "engine/base/Ref.h"
#include "engine/layout/LayoutReader.h"
#include "engine/scene/Node.h"

class LayoutMembers {
  public:
    // `source` names the screen in reports ("Classes/NoCoinsLayout"); `file` is its layout.
    LayoutMembers(std::string source, std::string file)
        : source_(std::move(source)), file_(std::move(file)) {}

    // Takes `node` into `member` when it is a T; otherwise reports it and leaves the member
    // empty. `kindWanted` names T for the report ("push button").
    template <typename T>
    void bind(engine::RefPtr<T>& member, const std::string& name, engine::Node* node,
              const char* kindWanted) {
        offered_.insert(name);
        member = dynamic_cast<T*>(node);
        if (!member)
            reportWrongKind(name, node, kindWanted);
    }

    // Reports each of `names` that no node of the file was offered for.
    void reportMissing(std::initializer_list<const char*> names) const;

  private:
    void reportWrongKind(const std::string& name, const engine::Node* node,
                         const char* kindWanted) const;

    std::string source_;
    std::string file_;
    std::set<std::string> offered_;
};

// Reads a screen's layout file with `loader` registered under `className` in a fresh loader
// library; the file's root must be a T. When the file is missing or its root is of another class,
// that is reported under `source` and `makeEmpty` builds the stand-in, so callers always get a
// screen to add.
template <typename T>
engine::RefPtr<T> readLayoutRoot(const char* className, const char* file, const char* source,
                                 std::unique_ptr<engine::NodeLoader> loader,
                                 const std::function<engine::RefPtr<T>()>& makeEmpty) {
    auto library = engine::LoaderLibrary::create();
    library->registerLoader(className, std::move(loader));
    engine::LayoutReader reader(library);
    engine::RefPtr<engine::Node> root = reader.readFile(file, nullptr);
    engine::RefPtr<T> screen(dynamic_cast<T*>(root.get()));
    if (!screen) {
        engine::assertionFailed(source, std::string(file) + " gave no root of class \"" +
                                            className +
                                            "\" (is the file missing?); the dialog is empty");
        screen = makeEmpty();
    }
    return screen;
}
