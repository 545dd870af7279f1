#pragma once
// Binding layout nodes to typed members of a screen, with the reports the assertion log expects:
// a node of the wrong kind ("member \"btnConfirm\" of NoCoinsLayout.ccbi is a label, not a push
// button") leaves the member empty, and a member the file never names is reported once loading
// has ended.
#include <initializer_list>
#include <set>
#include <string>

#include "engine/base/Log.h"
#include "engine/base/Ref.h"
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
