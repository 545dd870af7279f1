#include "layout/LayoutDocument.h"

#include <nlohmann/json.hpp>

#include <algorithm>

#include "layout/LayoutValues.h"

namespace engine::layout_document {
namespace {

// A node's children are two value levels below it ("children", then the child) and its own
// properties a few more, so values this deep hold every node the reader accepts and more.
constexpr int kMaxValueDepth = 2 * kMaxDepth + 16;

// Properties of the scene kinds (SceneKinds.cpp) whose value is a picture by name: a sprite's
// "file", a button's "background" and its per-state "backgrounds", a menu item's three faces.
const char* const kPictureProperties[] = {"file", "background", "normal", "selected", "disabled"};

bool isPictureFile(const Value& v) {
    if (v.type() != Value::Type::String)
        return false;
    const std::string& name = v.asString();
    return name.size() > 4 && name.compare(name.size() - 4, 4, ".png") == 0;
}

void addOnce(std::vector<std::string>& list, const std::string& name) {
    if (std::find(list.begin(), list.end(), name) == list.end())
        list.push_back(name);
}

void collectPictures(const Value& node, int depth, std::vector<std::string>& out) {
    if (node.type() != Value::Type::Dict || depth > kMaxDepth)
        return;
    for (const char* property : kPictureProperties) {
        if (isPictureFile(node[property]))
            addOnce(out, node[property].asString());
    }
    if (node["backgrounds"].type() == Value::Type::Dict) {
        for (const auto& [state, picture] : node["backgrounds"].asDict()) {
            (void)state;
            if (isPictureFile(picture))
                addOnce(out, picture.asString());
        }
    }
    for (const Value& child : node["children"].asArray())
        collectPictures(child, depth + 1, out);
}

}  // namespace

std::optional<ParsedLayout> parse(const std::string& json) {
    auto parsed = nlohmann::json::parse(json, nullptr, false);
    if (parsed.is_discarded() || !parsed.is_object())
        return std::nullopt;
    ParsedLayout layout;
    layout.doc = layout_values::fromJson(parsed, kMaxValueDepth, layout.tooDeep);
    return layout;
}

NamedAssets namedAssets(const Value& doc) {
    NamedAssets assets;
    for (const Value& sheet : doc["sheets"].asArray()) {
        if (sheet.type() == Value::Type::String && !sheet.asString().empty())
            addOnce(assets.sheets, sheet.asString());
    }
    collectPictures(doc["root"], 0, assets.pictures);
    return assets;
}

}  // namespace engine::layout_document
