#pragma once
// A layout file's text parsed into a Value tree, apart from building nodes from it: the reader
// builds from it, the preparation (engine/layout/Preparation.h) keeps it ahead of need and
// finds the pictures and sheets it names.
#include <optional>
#include <string>
#include <vector>

#include "engine/base/Value.h"

namespace engine {

struct ParsedLayout {
    Value doc;
    // Some values were nested deeper than the reader accepts (became null; logged on reading).
    bool tooDeep = false;
};

namespace layout_document {

// Nodes nested deeper than this are skipped with a log line.
constexpr int kMaxDepth = 48;

// The text as a layout document; nullopt when it is not a JSON object.
std::optional<ParsedLayout> parse(const std::string& json);

// What the nodes of a document name for their pictures: picture files (".png" values of the
// kinds' picture properties; a name that turns out to be a loaded frame is drawn from its
// sheet instead) and the sheets the file adds.
struct NamedAssets {
    std::vector<std::string> sheets;
    std::vector<std::string> pictures;
};
NamedAssets namedAssets(const Value& doc);

}  // namespace layout_document
}  // namespace engine
