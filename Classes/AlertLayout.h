#pragma once
// The one-button message dialog: a text and an acknowledge button that closes it, whatever the
// button's tag. Built, filled and shown like the confirm dialog (NoCoinsLayout); the opener hears
// nothing unless it sets an AlertDialogDelegate.
//
// Layout "AlertLayout.ccbi": root of class "AlertLayout" binding "btnConfirm" (a push button on
// the selector "onButtonClicked", titled with a text key) and "lbContent" (a label, which keeps
// the size the layout gives it).
#include <string>

#include "engine/layout/LayoutReader.h"
#include "engine/scene/Label.h"
#include "engine/scene/PushButton.h"
#include "screens/AlertDialogDelegate.h"
#include "screens/BaseLayer.h"
#include "screens/Screen.h"

class AlertLayout : public BaseLayer, public Screen<AlertLayout> {
  public:
    static constexpr const char* kClassName = "AlertLayout";
    static constexpr const char* kLayoutFile = "AlertLayout.ccbi";
    static constexpr const char* kSource = "Classes/AlertLayout";

    // getLayer(), from Screen: a new dialog read from its layout, not yet shown; an empty one
    // (reported through the assertion log) when the file gives no AlertLayout root.

    static const ScreenTable<AlertLayout>& screenTable();

    // Sets the message (a copy); nothing when lbContent is not bound.
    void setContent(const std::string& text);
    virtual AlertDialogDelegate* getAlertDialogDelegate() const { return alertDialogDelegate_; }
    // Not owned; optional.
    virtual void setAlertDialogDelegate(AlertDialogDelegate* delegate) {
        alertDialogDelegate_ = delegate;
    }

    // The selector "onButtonClicked": click sound, onAlertButtonClicked(0), the dialog goes.
    void onButtonClicked(engine::Node* sender, engine::ControlEvent event);

    engine::PushButton* getConfirmButton() const { return btnConfirm_.get(); }
    engine::Label* getContentLabel() const { return lbContent_.get(); }

  protected:
    void onScreenLoaded(engine::LayoutReader* reader) override;
    void answerBack() override;

  private:
    AlertDialogDelegate* alertDialogDelegate_ = nullptr;  // not owned
    engine::RefPtr<engine::PushButton> btnConfirm_;
    engine::RefPtr<engine::Label> lbContent_;
};
