// Every screen and dialog in every language on the shortest and a tall phone (320 x 480 and
// 320 x 639 design units): no label's drawn text (its ink, InkBox.h) runs past the screen or
// past the button it titles, and the texts of no two labels of the topmost layer (the open
// dialog, or the screen when none is open) overlap. The pictures of five languages are written to
// <build>/test-output/screens/check/ and kept under docs/images/screens/check/ (docs/look.md).
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "GameHarness.h"
#include "InkBox.h"
#include "ScreenStates.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/Label.h"
#include "engine/scene/PushButton.h"
#include "screens/BaseLayer.h"

namespace {

// Each code becomes the harness's language and also the front of a test name, so it may hold only
// letters, digits and underscores: "ar" at height 480 gives ar480.
const char* const kLanguages[] = {"en", "zh", "pt", "es", "de", "it", "fr", "ru",
                                  "vi", "ar", "th", "tr", "ms", "ja", "ko"};
// Only these languages run with rendering on and save pictures; the label checks run for every
// language.
const char* const kPictured[] = {"en", "ar", "zh", "th", "ru"};
constexpr float kSlack = 0.5f;    // design units a box may pass an edge by (rounding)
constexpr float kOverlapMin = 1;  // boxes overlapping less than this in either axis only touch

// A box in world coordinates, with x0 <= x1 and y0 <= y1 once worldBox has filled it.
struct Box {
    float x0, y0, x1, y1;
    float width() const { return x1 - x0; }
};

// All four corners are converted, not just two opposite ones, because a rotated node's corners
// change places: a 100 x 40 node turned by 90 degrees gives a box 40 wide and 100 high.
Box worldBox(const engine::Node* node) {
    const engine::Size size = node->getContentSize();
    // Starts inside out, so that the first corner converted replaces all four edges.
    Box box{1e9f, 1e9f, -1e9f, -1e9f};
    for (engine::Vec2 corner :
         {engine::Vec2{0, 0}, engine::Vec2{size.width, 0}, engine::Vec2{0, size.height},
          engine::Vec2{size.width, size.height}}) {
        const engine::Vec2 p = node->convertToWorldSpace(corner);
        box.x0 = std::min(box.x0, p.x);
        box.y0 = std::min(box.y0, p.y);
        box.x1 = std::max(box.x1, p.x);
        box.y1 = std::max(box.y1, p.y);
    }
    return box;
}

// Visibility and scale are checked on the node and on each parent, since a visible label under a
// hidden or zero-scaled parent draws nothing. Opacity is asked of the node alone. The node must
// not be null.
bool isShown(const engine::Node* node) {
    for (const engine::Node* n = node; n; n = n->getParent()) {
        if (!n->isVisible() || n->getScale() == 0)
            return false;
    }
    return node->getDisplayedOpacity() > 0;
}

// A node counts as inside itself.
bool isInside(const engine::Node* node, const engine::Node* ancestor) {
    for (const engine::Node* n = node; n; n = n->getParent()) {
        if (n == ancestor)
            return true;
    }
    return false;
}

// The search starts at the parent, so a node is never its own answer, and the nearest match wins.
// The result is null when no parent is of that kind.
template <typename T>
const T* ancestorOfKind(const engine::Node* node) {
    for (const engine::Node* n = node->getParent(); n; n = n->getParent()) {
        if (auto* t = dynamic_cast<const T*>(n))
            return t;
    }
    return nullptr;
}

// The last dialog in drawing order that is shown, or null.
const BaseLayer* topDialog(engine::Node* node, const BaseLayer* top = nullptr) {
    // A hidden node ends the walk for its whole subtree, and the best dialog found so far is
    // passed on unchanged.
    if (!node->isVisible())
        return top;
    // The walk follows drawing order: children with a negative z order, then the node itself, then
    // the other children, each later find replacing the earlier one. A dialog nested in another at
    // z 1 therefore wins over its parent, while one at z -1 loses to it. The first loop stops at
    // the first child that is not negative, so it needs the children sorted by z order.
    const auto& children = node->sortedChildren();
    std::size_t i = 0;
    for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i)
        top = topDialog(children[i].get(), top);
    if (auto* dialog = dynamic_cast<const BaseLayer*>(node))
        top = dialog;
    for (; i < children.size(); ++i)
        top = topDialog(children[i].get(), top);
    return top;
}

// Names a label in a failure message: its text, then its own name or, for a nameless label, the
// button it sits on, as in "Yes" (title of btnYes).
std::string describe(const engine::Label* label) {
    std::ostringstream out;
    out << '"' << label->getString() << '"';
    if (!label->getName().empty())
        out << " (" << label->getName() << ')';
    else if (const auto* button = ancestorOfKind<engine::PushButton>(label))
        out << " (title of " << button->getName() << ')';
    return out.str();
}

// One run of the test: a language and a screen height in design units, the width being 320
// throughout.
struct Look {
    std::string language;
    int height;
};

class ScreenCheck : public ::testing::TestWithParam<Look> {};

TEST_P(ScreenCheck, LabelsStayInsideAndApart) {
    const Look look = GetParam();
    const bool pictured = std::count(std::begin(kPictured), std::end(kPictured), look.language) > 0;
    const std::string dir = std::string(TEST_OUTPUT_DIR) + "/screens/check";
    // Succeeds as well when the folder is already there, so each run can call it.
    std::filesystem::create_directories(dir);
    for (const screen_check::ScreenState& state : screen_check::allStates()) {
        SCOPED_TRACE(state.name);
        // A new harness for each state keeps coins, bests and open dialogs of one state out of the
        // next. The screen is given at twice the design size: a height of 480 becomes 640 x 960.
        testing_support::GameHarness h({.screen = {640.0f, look.height * 2.0f},
                                        .language = look.language,
                                        .render = pictured});
        state.reach(h);
        if (pictured) {
            h.saveScreenshot(dir + "/" + state.name + "-" + look.language + "-320x" +
                             std::to_string(look.height) + ".png");
        }
        const engine::Size win = engine::Runtime::instance().getWinSize();
        engine::Scene* scene = engine::Runtime::instance().getRunningScene();
        // Ends the whole test for this look, the remaining states included; the checks below
        // report and go on, so that one run lists every bad label.
        ASSERT_NE(scene, nullptr);
        const BaseLayer* dialog = topDialog(scene);
        std::vector<engine::Label*> labels;
        for (engine::Label* label : h.findAll<engine::Label>()) {
            if (label->getString().empty() || !isShown(label))
                continue;
            // With a dialog open only the labels inside it count, since the screen behind may lie
            // under it and would give false overlaps. With none open, labels belonging to a dialog
            // are left out.
            if (dialog ? !isInside(label, dialog) : ancestorOfKind<BaseLayer>(label) != nullptr)
                continue;
            labels.push_back(label);
        }
        // Runs parallel to labels: a label without ink keeps an empty entry, so that index i means
        // the same label in both.
        std::vector<std::optional<screen_check::InkBox>> ink;
        for (engine::Label* label : labels)
            ink.push_back(screen_check::inkBox(*label));
        for (std::size_t i = 0; i < labels.size(); ++i) {
            const engine::Label* label = labels[i];
            if (!ink[i])
                continue;
            const screen_check::InkBox box = *ink[i];
            EXPECT_TRUE(box.x0 >= -kSlack && box.x1 <= win.width + kSlack && box.y0 >= -kSlack &&
                        box.y1 <= win.height + kSlack)
                << describe(label) << " runs past the screen: x " << box.x0 << ".." << box.x1
                << ", y " << box.y0 << ".." << box.y1;
            if (const auto* button = ancestorOfKind<engine::PushButton>(label)) {
                // Only the left and right edges are compared with the button; the height of the
                // text is not checked here.
                const Box room = worldBox(button);
                EXPECT_TRUE(box.x0 >= room.x0 - kSlack && box.x1 <= room.x1 + kSlack)
                    << describe(label) << " is " << box.width() << " wide on a button "
                    << room.width() << " wide";
            }
        }
        for (std::size_t i = 0; i < labels.size(); ++i) {
            for (std::size_t j = i + 1; j < labels.size(); ++j) {
                if (!ink[i] || !ink[j])
                    continue;
                const screen_check::InkBox a = *ink[i];
                const screen_check::InkBox b = *ink[j];
                // The shared length on each axis, negative when the boxes are apart: spans 10..50
                // and 48..90 share 50 - 48 = 2. Both axes must share more than kOverlapMin,
                // because two labels side by side share height but no width.
                const float dx = std::min(a.x1, b.x1) - std::max(a.x0, b.x0);
                const float dy = std::min(a.y1, b.y1) - std::max(a.y0, b.y0);
                EXPECT_FALSE(dx > kOverlapMin && dy > kOverlapMin)
                    << describe(labels[i]) << " and " << describe(labels[j]) << " overlap";
            }
        }
    }
}

// Fifteen languages at two heights give 30 looks, each a test of its own that goes through every
// state.
std::vector<Look> allLooks() {
    std::vector<Look> looks;
    for (const char* language : kLanguages) {
        for (int height : {480, 639})
            looks.push_back({language, height});
    }
    return looks;
}

// The generated name must be unique within the suite; language and height together make it so.
INSTANTIATE_TEST_SUITE_P(AllLanguages, ScreenCheck, ::testing::ValuesIn(allLooks()),
                         [](const auto& info) {
                             return info.param.language + std::to_string(info.param.height);
                         });

}  // namespace
