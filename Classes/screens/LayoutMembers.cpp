/*
 * Words the assertion-log reports about layout members. reportMissing relies on the names bind()
 * has collected, so it belongs after loading; earlier, members not yet reached would be reported
 * too.
 */
#include "screens/LayoutMembers.h"

void LayoutMembers::reportMissing(std::initializer_list<const char*> names) const {
    for (const char* name : names) {
        // bind() records a name before checking the kind, so a node of the wrong kind is not
        // reported again as missing.
        if (offered_.count(name))
            continue;
        engine::assertionFailed(source_, "member \"" + std::string(name) + "\" is missing from " +
                                             file_ + "; add a node with that member name");
    }
}

void LayoutMembers::reportWrongKind(const std::string& name, const engine::Node* node,
                                    const char* kindWanted) const {
    // bind() also comes here with a null node, which has no kind to ask for.
    const std::string kind = node ? node->kindName() : "nothing";
    engine::assertionFailed(source_, "member \"" + name + "\" of " + file_ + " is a " + kind +
                                         ", not a " + kindWanted + "; it stays empty");
}
