#pragma once
// A short "how to play" page for the classic and the block modes: a title, the rules in a few
// lines and a close button. Each mode shows its page over itself the first time it is entered
// (a stored flag of its own per mode) and never again on its own.
//
// Layout "HowToPlayLayer.ccbi": root of class "HowToPlayLayer" binding "layerButtons" (a layer
// holding the close button, tag 0, on the selector "onButtonClicked"), "lbTitle" and "lbBody"
// (labels). The body is drawn in the system font at the screen's resolution, in every language.
#include "engine/layout/LayoutReader.h"
#include "engine/scene/Label.h"
#include "screens/BaseLayer.h"
#include "screens/Screen.h"

class HowToPlayLayer : public BaseLayer, public Screen<HowToPlayLayer> {
  public:
    static constexpr const char* kClassName = "HowToPlayLayer";
    static constexpr const char* kLayoutFile = "HowToPlayLayer.ccbi";
    static constexpr const char* kSource = "Classes/HowToPlayLayer";
    static constexpr int kCloseTag = 0;
    static constexpr int kZOrder = 200;  // above the mode's own dialogs, as the lines help
    static constexpr float kBodyWidth = 250;
    static constexpr float kBodyMaxHeight = 276;

    enum class Page { Classic, Block };

    static const ScreenTable<HowToPlayLayer>& screenTable();

    // Opens the page of `page` over `screen` when it was never shown, and remembers that it
    // was; true when it opened.
    static bool showOnFirstEntry(engine::Node* screen, Page page);
    // The stored flag of a page: it has been shown once.
    static bool wasShown(Page page);
    static void setShown(Page page, bool shown);

    // Fills the body with the page's rules, sized to the room the page has.
    void setPage(Page page);

    void onButtonClicked(engine::Node* sender, engine::ControlEvent event);

    engine::Label* getBody() const { return lbBody_.get(); }

  protected:
    void onScreenLoaded(engine::LayoutReader* reader) override;
    void answerBack() override;

  private:
    engine::RefPtr<engine::Layer> layerButtons_;
    engine::RefPtr<engine::Label> lbTitle_;
    engine::RefPtr<engine::Label> lbBody_;
};
