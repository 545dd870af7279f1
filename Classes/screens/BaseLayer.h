#pragma once
// The base of every dialog: a layer that claims and swallows every touch that reaches it, at its
// place in the node tree. The dialog's own buttons are drawn above it and take their touches
// first; everything drawn beneath it, and every listener served after the node tree (the boards'
// fixed-priority ones), sees nothing while it is in the running scene.
//
// Over a mode's screen the Back key answers the topmost open dialog as its cancel button would
// (answerBack); the dialogs beneath it and the mode hear nothing of that key. The main menu hears
// Back itself, so dialogs there leave it alone.
#include "engine/input/Input.h"
#include "engine/scene/Scene.h"

class BaseLayer : public engine::Layer {
  public:
    BaseLayer();
    ~BaseLayer() override;

    // Whether this dialog is the one a Back press answers now: it is shown over a mode's screen
    // and no other dialog is drawn above it.
    bool answersBack();

  protected:
    // What Back does: the dialog's cancel button, pressed. Nothing by default.
    virtual void answerBack() {}

  private:
    void onKeyReleased(engine::KeyCode key);

    engine::RefPtr<engine::KeyListener> keys_;
    // A Back answer is queued; a second Back in the same frame adds nothing.
    bool backQueued_ = false;
};
