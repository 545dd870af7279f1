// Layout kinds for pictures, texts, buttons and menus.
#include "engine/layout/LayoutReader.h"
#include "engine/render/FrameCatalog.h"
#include "engine/scene/Label.h"
#include "engine/scene/Menu.h"
#include "engine/scene/PushButton.h"
#include "engine/scene/Sprite.h"
#include "layout/LayoutKinds.h"
#include "layout/LayoutValues.h"

namespace engine::layout_kinds {
namespace {
namespace lv = layout_values;

// A picture by frame name, or by file when the value names a ".png".
RefPtr<Sprite> picture(const Value& v) {
    // An empty name gives null, which the callers pass on to the setter as it is.
    const std::string name = v.asString();
    if (name.empty())
        return nullptr;
    // Frames carry picture-like names too ("images/bg_toast.png"); a loaded frame wins over a
    // file of the same name.
    if (FrameCatalog::instance().hasFrame(name))
        return Sprite::createWithFrameName(name);
    // The length test keeps a bare ".png", which has no file name before the extension, from being
    // treated as a file.
    if (name.size() > 4 && name.compare(name.size() - 4, 4, ".png") == 0)
        return Sprite::create(name);
    return Sprite::createWithFrameName(name);
}

// Matching is exact and case-sensitive, so "Left" gives the fallback.
TextAlignment alignmentNamed(const std::string& s, TextAlignment fallback) {
    if (s == "left")
        return TextAlignment::Left;
    if (s == "center" || s == "centre")
        return TextAlignment::Center;
    if (s == "right")
        return TextAlignment::Right;
    if (s == "natural")
        return TextAlignment::Natural;
    return fallback;
}

// The strings are the keys looked up inside "backgrounds", "titles" and "titleColors";
// configureButton walks this table once per button, so a state added here is read from all three.
const std::pair<const char*, ControlState> kStates[] = {
    {"normal", ControlState::Normal},
    {"highlighted", ControlState::Highlighted},
    {"disabled", ControlState::Disabled},
};

// Only properties present in the layout are applied, so a missing one leaves the sprite as it was.
// A node of another type is left untouched, as in the other configure functions here.
void configureSprite(Node& node, const Value& p, LayoutReader&) {
    auto* sprite = dynamic_cast<Sprite*>(&node);
    if (!sprite)
        return;
    if (p.has("frame"))
        sprite->setSpriteFrame(p["frame"].asString());
    // Runs after "frame", so the file's picture wins when both are given. If the file yields no
    // sprite or no frame, the picture set before stays.
    if (p.has("file")) {
        auto fromFile = Sprite::create(p["file"].asString());
        if (fromFile && fromFile->getSpriteFrame())
            sprite->setSpriteFrame(fromFile->getSpriteFrame());
    }
    if (p.has("flipX"))
        sprite->setFlippedX(p["flipX"].asBool());
    if (p.has("flipY"))
        sprite->setFlippedY(p["flipY"].asBool());
}

// Absent properties keep the label's own values, with one exception: the system font name and size
// are set as a pair.
void configureLabel(Node& node, const Value& p, LayoutReader& reader) {
    auto* label = dynamic_cast<Label*>(&node);
    if (!label)
        return;
    if (p.has("font")) {
        label->setBitmapFont(p["font"].asString());
    } else if (p.has("systemFont") || p.has("fontSize")) {
        // Either property alone fills in the other: only "fontSize" selects Arial, and only
        // "systemFont" resets the size to the default. A bitmap "font" takes precedence, and both
        // are then ignored.
        label->setSystemFontName(p["systemFont"].asString("Arial"));
        label->setSystemFontSize(p["fontSize"].asFloat(Label::kDefaultFontSize));
    }
    if (p.has("width"))
        label->setWidth(p["width"].asFloat());
    if (p.has("breakAnywhere"))
        label->setLineBreakWithoutSpace(p["breakAnywhere"].asBool());
    // A name that is not recognised centres the text, while a missing property leaves the
    // alignment alone.
    if (p.has("alignment")) {
        label->setAlignment(alignmentNamed(p["alignment"].asString(), TextAlignment::Center));
    }
    // The current colour is the fallback, so one unreadable channel keeps its present value while
    // the other two change.
    if (p.has("textColor"))
        label->setTextColor(
            lv::color3(p["textColor"], label->getTextColor(), {reader.sourceName(), "textColor"}));
    if (p.has("text"))
        label->setString(p["text"].asString());
}

// Goes through the states first and applies the button-wide settings afterwards. Per-state entries
// win over the shared "background" and "titleColor", but the shared "title" wins over its
// per-state entry.
void configureButton(Node& node, const Value& p, LayoutReader& reader) {
    auto* button = dynamic_cast<PushButton*>(&node);
    if (!button)
        return;
    if (p.has("titleSystemFont"))
        button->setTitleSystemFontName(p["titleSystemFont"].asString());
    for (const auto& [key, state] : kStates) {
        const std::string stateKey = key;
        // The shared "background" fills in for the normal state only. With "background" and a
        // "backgrounds" entry for disabled, normal and disabled get pictures and highlighted is
        // not set here.
        if (const Value& bg = p["backgrounds"][stateKey]; !bg.isNull()) {
            button->setBackgroundSpriteForState(picture(bg), state);
        } else if (state == ControlState::Normal && p.has("background")) {
            button->setBackgroundSpriteForState(picture(p["background"]), state);
        }
        if (const Value& t = p["titles"][stateKey]; !t.isNull()) {
            button->setTitleForState(t.asString(), state);
        }
        // Unlike the background, "titleColor" goes to each state that has no colour of its own.
        // Unreadable channels become 255 if Color3B::White is full white, so no state borrows from
        // another.
        if (const Value& c = p["titleColors"][stateKey]; !c.isNull()) {
            button->setTitleColorForState(
                lv::color3(c, Color3B::White, {reader.sourceName(), "titleColors"}), state);
        } else if (p.has("titleColor")) {
            button->setTitleColorForState(
                lv::color3(p["titleColor"], Color3B::White, {reader.sourceName(), "titleColor"}),
                state);
        }
        // There is no per-state form for fonts: the same font or size is set for all three states,
        // and "titleFont" hides "titleFontSize".
        if (p.has("titleFont")) {
            button->setTitleBitmapFontForState(p["titleFont"].asString(), state);
        } else if (p.has("titleFontSize")) {
            button->setTitleSystemFontSizeForState(p["titleFontSize"].asFloat(), state);
        }
    }
    // Comes after the loop, so it replaces a normal title taken from "titles".
    if (p.has("title"))
        button->setTitleForState(p["title"].asString(), ControlState::Normal);
    if (p.has("titleAnchor"))
        button->setTitleLabelAnchor(lv::pair(p["titleAnchor"], {0.5f, 0.5f}));
    // A side that cannot be read keeps the button's current preferred size.
    if (p.has("preferredSize")) {
        button->setPreferredSize(lv::size(p["preferredSize"], {}, button->getPreferredSize()));
    }
    if (p.has("enabled"))
        button->setEnabled(p["enabled"].asBool(true));
    // Buttons fill the ControlHandler slot and leave the MenuHandler slot empty; configureMenuItem
    // does the reverse. The lambda holds a plain pointer, so it may be called only while the
    // button is alive.
    reader.addSelector(node, p["selector"], false, {}, [button](ControlHandler handler) {
        button->setTouchUpInsideCallback(std::move(handler));
    });
}

void configureMenuItem(Node& node, const Value& p, LayoutReader& reader) {
    auto* item = dynamic_cast<MenuItem*>(&node);
    if (!item)
        return;
    // Pictures exist only on the sprite variant; another MenuItem still gets its enabled flag and
    // selector below.
    if (auto* sprites = dynamic_cast<MenuItemSprite*>(item)) {
        if (p.has("normal"))
            sprites->setNormalImage(picture(p["normal"]));
        if (p.has("selected"))
            sprites->setSelectedImage(picture(p["selected"]));
        if (p.has("disabled"))
            sprites->setDisabledImage(picture(p["disabled"]));
    }
    if (p.has("enabled"))
        item->setEnabled(p["enabled"].asBool(true));
    reader.addSelector(node, p["selector"], true,
                       [item](MenuHandler handler) { item->setCallback(std::move(handler)); }, {});
}

}  // namespace

// Pairs each kind name with a creator and a configure function. The creators ignore the properties
// and return a blank node, so all reading of values happens in the configure step.
void registerSceneKinds() {
    LayoutReader::registerKind(
        "sprite", {[](const Value&, LayoutReader&) -> RefPtr<Node> { return Sprite::create(); },
                   configureSprite});
    LayoutReader::registerKind(
        "label", {[](const Value&, LayoutReader&) -> RefPtr<Node> { return Label::create(); },
                  configureLabel});
    LayoutReader::registerKind(
        "button", {[](const Value&, LayoutReader&) -> RefPtr<Node> { return PushButton::create(); },
                   configureButton});
    // A menu has no configure function, because no property is specific to it here.
    LayoutReader::registerKind(
        "menu", {[](const Value&, LayoutReader&) -> RefPtr<Node> { return Menu::create(); }, {}});
    // Starts without a picture; configureMenuItem supplies the images afterwards.
    LayoutReader::registerKind("menuItem", {[](const Value&, LayoutReader&) -> RefPtr<Node> {
                                                return MenuItemSprite::create(nullptr);
                                            },
                                            configureMenuItem});
}

}  // namespace engine::layout_kinds
