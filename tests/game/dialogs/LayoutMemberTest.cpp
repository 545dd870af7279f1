// Layout files that break the dialogs' expectations: every missing member and every member of
// the wrong kind is reported through the assertion log with the dialog's source name, leaves
// the member empty, and the dialog still works as far as it can.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "AlertLayout.h"
#include "CaseName.h"
#include "DialogTestScreen.h"
#include "Game5/HelpLayer.h"
#include "NoCoinsLayout.h"
#include "TempDir.h"
#include "engine/base/Log.h"

namespace {

// One broken layout and what the dialog must do with it. The file name has to be the one the
// dialog opens, or the game's own layout is found instead; with a null layout nothing is written.
struct BrokenLayoutCase {
    const char* what;
    const char* file;
    const char* layout;
    // Substrings of the assertion records expected, in order; nothing else may be reported.
    std::vector<std::string> reports;
    // Loads the dialog and checks what stays empty.
    std::function<void()> load;
};

// Returned by value, so the test compares a snapshot that records logged later cannot change.
std::vector<std::string> assertions() {
    return engine::assertionRecords();
}

// gtest finds this by argument-dependent lookup when it prints a parameter, so it has to stay in
// the namespace of BrokenLayoutCase.
void PrintTo(const BrokenLayoutCase& c, std::ostream* out) {
    *out << c.what;
}

class LayoutMemberTest : public ::testing::TestWithParam<BrokenLayoutCase> {};

// Writes the broken file, starts the game over it, runs the case's load and compares the assertion
// log with the expected reports. The checks on the members themselves are made inside load.
TEST_P(LayoutMemberTest, ReportsWithTheSourceNameAndLeavesTheMemberEmpty) {
    const BrokenLayoutCase& c = GetParam();
    // Declared before the harness, so it is destroyed after it and the search root outlives the
    // engine that reads from it.
    testing_support::TempDir dir;
    if (c.layout)
        dir.write(c.file, c.layout);
    // The broken file in a root of its own that is searched before the game's Resources/.
    auto harness = dialog_tests::startEngine("en", {dir.path().string()});
    // Drops whatever was logged during startup, so that the count below covers the records made by
    // load.
    engine::clearLogRecords();
    c.load();
    const auto records = assertions();
    // Has to stop the test on a mismatch, because the loop below uses positions in records to
    // index c.reports. The exact count also catches a member reported twice, say as the wrong kind
    // and again as missing.
    ASSERT_EQ(records.size(), c.reports.size()) << c.what;
    for (std::size_t i = 0; i < records.size(); ++i) {
        EXPECT_NE(records[i].find(c.reports[i]), std::string::npos)
            << c.what << ": \"" << records[i] << "\" lacks \"" << c.reports[i] << "\"";
    }
}

// btnCancel is of the right kind, so the case can show that its two broken neighbours do not keep
// it from being assigned and titled.
const char* const kConfirmWrongKinds = R"({
  "root": { "kind": "layer", "class": "NoCoinsLayout", "children": [
    { "kind": "sprite", "member": {"name": "lbContent", "target": "root"} },
    { "kind": "label", "member": {"name": "btnConfirm", "target": "root"}, "text": "x" },
    { "kind": "button", "member": {"name": "btnCancel", "target": "root"}, "tag": 0,
      "title": "dialog_no", "selector": {"name": "onButtonClicked", "target": "root"} } ] } })";

const char* const kConfirmMissing = R"({
  "root": { "kind": "layer", "class": "NoCoinsLayout", "children": [
    { "kind": "button", "member": {"name": "btnConfirm", "target": "root"}, "tag": 1,
      "title": "dialog_yes" } ] } })";

// lbContent is a proper label here, so the single expected report concerns btnConfirm.
const char* const kAlertWrongKind = R"({
  "root": { "kind": "layer", "class": "AlertLayout", "children": [
    { "kind": "node", "member": {"name": "btnConfirm", "target": "root"} },
    { "kind": "label", "member": {"name": "lbContent", "target": "root"} } ] } })";

const char* const kHelpMissing = R"({
  "root": { "kind": "layer", "class": "HelpLayer", "children": [
    { "kind": "label", "member": {"name": "image", "target": "root"} } ] } })";

// The button has the right name and kind, but its target is owner instead of root, so it counts as
// missing rather than as the wrong kind.
const char* const kMembersAimedElsewhere = R"({
  "root": { "kind": "layer", "class": "AlertLayout", "children": [
    { "kind": "button", "member": {"name": "btnConfirm", "target": "owner"} },
    { "kind": "label", "member": {"name": "lbContent", "target": "root"} } ] } })";

// The order of the reports matters, as record i is matched with report i. In the first case
// lbContent comes before btnConfirm, as in the layout's children; missing members come as
// btnConfirm, btnCancel, lbContent, whichever of them are absent.
const BrokenLayoutCase kCases[] = {
    {"confirm dialog with two members of the wrong kind",
     "NoCoinsLayout.ccbi",
     kConfirmWrongKinds,
     {"Classes/NoCoinsLayout: member \"lbContent\" of NoCoinsLayout.ccbi is a sprite, not a label",
      "Classes/NoCoinsLayout: member \"btnConfirm\" of NoCoinsLayout.ccbi is a label, not a push "
      "button"},
     [] {
         auto dialog = NoCoinsLayout::getLayer();
         EXPECT_EQ(dialog->getContentLabel(), nullptr);
         EXPECT_EQ(dialog->getConfirmButton(), nullptr);
         ASSERT_NE(dialog->getCancelButton(), nullptr);
         // dialog_no is a text key; the harness runs in English, so the button shows "No".
         EXPECT_EQ(dialog->getCancelButton()->getTitleForState(engine::ControlState::Normal), "No");
         // The content label is null here, so the call has to cope without one.
         dialog->setContent("nothing to show it on");
     }},
    {"confirm dialog missing two members",
     "NoCoinsLayout.ccbi",
     kConfirmMissing,
     {"Classes/NoCoinsLayout: member \"btnCancel\" is missing from NoCoinsLayout.ccbi",
      "Classes/NoCoinsLayout: member \"lbContent\" is missing from NoCoinsLayout.ccbi"},
     [] {
         auto dialog = NoCoinsLayout::getLayer();
         EXPECT_NE(dialog->getConfirmButton(), nullptr);
         EXPECT_EQ(dialog->getCancelButton(), nullptr);
     }},
    {"confirm dialog whose layout root is of another class",
     "NoCoinsLayout.ccbi",
     R"({"root": {"kind": "layer", "class": "NotAGameClass"}})",
     {"Classes/NoCoinsLayout: NoCoinsLayout.ccbi gave no root",
      "Classes/NoCoinsLayout: member \"btnConfirm\" is missing",
      "Classes/NoCoinsLayout: member \"btnCancel\" is missing",
      "Classes/NoCoinsLayout: member \"lbContent\" is missing"},
     [] { EXPECT_NE(NoCoinsLayout::getLayer(), nullptr); }},
    {"alert dialog with a plain node as its button",
     "AlertLayout.ccbi",
     kAlertWrongKind,
     {"Classes/AlertLayout: member \"btnConfirm\" of AlertLayout.ccbi is a node, not a push "
      "button"},
     [] {
         auto alert = AlertLayout::getLayer();
         EXPECT_EQ(alert->getConfirmButton(), nullptr);
         EXPECT_NE(alert->getContentLabel(), nullptr);
     }},
    {"alert dialog whose button is aimed at another target",
     "AlertLayout.ccbi",
     kMembersAimedElsewhere,
     {"Classes/AlertLayout: member \"btnConfirm\" is missing from AlertLayout.ccbi"},
     [] { EXPECT_EQ(AlertLayout::getLayer()->getConfirmButton(), nullptr); }},
    {"help dialog with a label as its image and no button layer",
     "HelpLayer.ccbi",
     kHelpMissing,
     {"Classes/Game5/HelpLayer: member \"image\" of HelpLayer.ccbi is a label, not a sprite",
      "Classes/Game5/HelpLayer: member \"layerButtons\" is missing from HelpLayer.ccbi"},
     [] {
         auto help = HelpLayer::getLayer();
         EXPECT_EQ(help->getImage(), nullptr);
         EXPECT_EQ(help->getButtonLayer(), nullptr);
     }},
};

// gtest needs the names in a suite to be unique, so give a new case a description of its own.
INSTANTIATE_TEST_SUITE_P(BrokenLayouts, LayoutMemberTest, ::testing::ValuesIn(kCases),
                         testing_support::NameFromWhat());

}  // namespace
