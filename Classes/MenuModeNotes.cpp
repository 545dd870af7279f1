#include "MenuModeNotes.h"

#include <string>

#include "MainScene.h"
#include "ModeScenes.h"
#include "classic/FormatText.h"
#include "engine/resources/Language.h"
#include "engine/scene/Sprite.h"
#include "screens/GameText.h"
#include "services/LocalizedString.h"

namespace {

constexpr float kNoteScale = 0.75f;  // of the 16-unit font: the note stays below the title
constexpr float kArabicNoteSize = 12;
constexpr float kNoteBelowEdge = 7;  // from the button's lower edge to the note's middle
constexpr float kMarkInset = 8;      // from the button's upper right corner to the mark's middle

void addNotes(engine::Node* button, const modes::ModeProgress& progress) {
    const engine::Rect box = button->getBoundingBox();
    engine::Node* parent = button->getParent();
    engine::RefPtr<engine::Label> best = makeGameText(
        formatText(LocalizedString("game_over_best", nullptr), {progress.best}), kArabicNoteSize);
    best->setName("lbBest" + button->getName());
    if (engine::device::language() != engine::Language::Arabic)
        best->setScale(kNoteScale);
    best->setPosition(box.midX(), box.minY() - kNoteBelowEdge);
    parent->addChild(best, button->getLocalZOrder());
    if (!progress.savedGame)
        return;
    // Mirrored layouts put the corner mark on the left, where the reading starts.
    const bool rtl = engine::device::language() == engine::Language::Arabic;
    engine::RefPtr<engine::Sprite> mark = engine::Sprite::create("images/saved_game.png");
    mark->setName("markSaved" + button->getName());
    mark->setPosition(rtl ? box.minX() + kMarkInset : box.maxX() - kMarkInset,
                      box.maxY() - kMarkInset);
    parent->addChild(mark, button->getLocalZOrder() + 1);
}

}  // namespace

void addModeNotes(engine::Node* buttons) {
    if (!buttons)
        return;
    // A copy: the notes are added beside the buttons while their list is walked.
    const auto children = buttons->getChildren();
    for (const auto& child : children) {
        switch (child->getTag()) {
            case MainScene::kClassicTag:
                addNotes(child.get(), modes::classicProgress());
                break;
            case MainScene::kBlockTag:
                addNotes(child.get(), modes::blockProgress());
                break;
            case MainScene::kLinesTag:
                addNotes(child.get(), modes::linesProgress());
                break;
            default:
                break;
        }
    }
}
