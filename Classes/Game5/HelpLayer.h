#pragma once
// The lines mode's one-page help: the picture "help.png" (found through the search paths, so a
// language folder may hold its own) and a close button (tag 0). Its buttons always use the white
// bitmap font, also in Arabic, unlike localizeButton.
//
// Layout "HelpLayer.ccbi": root of class "HelpLayer" binding "layerButtons" (a layer whose
// children are the push buttons, on the selector "onButtonClicked", titled with text keys) and
// "image" (a sprite). The page is drawn with more pixels than the content scale asks for, so that
// it stays sharp on dense screens: it is fitted into the room the layout gives "image" (its
// size there, in units), whatever its pixels, keeping its proportions. At 1120 x 1440 it is the
// largest picture of the lines screen and is shown once, so it is not kept past the dialog.
#include <string>

#include "engine/layout/LayoutReader.h"
#include "engine/scene/PushButton.h"
#include "engine/scene/Sprite.h"
#include "screens/BaseLayer.h"
#include "screens/Screen.h"

class HelpLayer : public BaseLayer, public Screen<HelpLayer> {
  public:
    static constexpr const char* kClassName = "HelpLayer";
    static constexpr const char* kLayoutFile = "HelpLayer.ccbi";
    static constexpr const char* kSource = "Classes/Game5/HelpLayer";
    static constexpr const char* kPicture = "help.png";
    static constexpr int kCloseTag = 0;

    // getLayer(), from Screen: a new dialog read from its layout, not yet shown; an empty one
    // (reported through the assertion log) when the file gives no HelpLayer root.

    static const ScreenTable<HelpLayer>& screenTable();

    // The selector "onButtonClicked": click sound; tag 0 closes the dialog.
    void onButtonClicked(engine::Node* sender, engine::ControlEvent event);

    engine::Layer* getButtonLayer() const { return layerButtons_.get(); }
    engine::Sprite* getImage() const { return image_.get(); }

    // Also lets the texture cache forget the page, so that its pixels go with the dialog.
    void onExit() override;

  protected:
    void onScreenLoaded(engine::LayoutReader* reader) override;
    void answerBack() override;

  private:
    engine::RefPtr<engine::Layer> layerButtons_;
    engine::RefPtr<engine::Sprite> image_;
};
