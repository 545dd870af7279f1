#pragma once
// The owner of a layout read in tests: takes the members aimed at "owner" and keeps their names.
#include <string>
#include <vector>

#include "engine/layout/LayoutReader.h"

namespace layout_test {

struct Owner : engine::Ref, engine::MemberBinder {
    bool bindMember(engine::Ref* target, const std::string& name, engine::Node*) override {
        if (target != this)
            return false;
        names.push_back(name);
        return true;
    }
    std::vector<std::string> names;
};

}  // namespace layout_test
