/*
 * Words the assertion-log reports for the Screen templates, which pass in each class's source and
 * file names. As plain functions they keep the message building out of the templates.
 */
#include "screens/Screen.h"

namespace screen_reports {

void wrongKind(const char* source, const char* file, const std::string& name,
               const engine::Node* node, const char* kindWanted) {
    // Screen::bindMember does not report a null node, since the member's store step returns true
    // for one; the check covers a direct call.
    const std::string kind = node ? node->kindName() : "nothing";
    engine::assertionFailed(source, "member \"" + name + "\" of " + file + " is a " + kind +
                                        ", not a " + kindWanted + "; it stays empty");
}

// finishLoading calls this per table member never offered; a screen built without its file has
// offered none, so each is reported.
void missing(const char* source, const char* file, const char* name) {
    engine::assertionFailed(source, "member \"" + std::string(name) + "\" is missing from " + file +
                                        "; add a node with that member name");
}

// readScreen calls this before it builds the empty screen, so this report precedes those of the
// missing members.
void noRoot(const char* source, const char* file, const char* className) {
    engine::assertionFailed(source, std::string(file) + " gave no root of class \"" + className +
                                        "\" (is the file missing?); the screen is empty");
}

}  // namespace screen_reports
