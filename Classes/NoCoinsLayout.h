#pragma once
// The two-button confirm dialog: a text, a confirm button (tag 1) and a cancel button (tag 0).
// Despite its name it carries any yes/no question. The opener makes it with getLayer(), sets the
// finished text and itself as the delegate, and adds it as its own child at z-order 100; it then
// hears exactly one onDialogButtonClicked (0 confirm, 1 cancel), after which the dialog has
// removed itself.
//
// Layout "NoCoinsLayout.ccbi": root of class "NoCoinsLayout" binding "btnConfirm" and
// "btnCancel" (push buttons) and "lbContent" (a label), both buttons on the selector
// "onButtonClicked", their titles text keys.
#include <string>

#include "engine/layout/LayoutReader.h"
#include "engine/scene/Label.h"
#include "engine/scene/PushButton.h"
#include "screens/BaseLayer.h"
#include "screens/DialogDelegate.h"
#include "screens/Screen.h"

class NoCoinsLayout : public BaseLayer, public Screen<NoCoinsLayout> {
  public:
    static constexpr const char* kClassName = "NoCoinsLayout";
    static constexpr const char* kLayoutFile = "NoCoinsLayout.ccbi";
    static constexpr const char* kSource = "Classes/NoCoinsLayout";
    static constexpr int kConfirmTag = 1;
    static constexpr int kCancelTag = 0;
    // Design units; longer texts wrap onto further lines.
    static constexpr float kContentWidth = 260;

    // getLayer(), from Screen: a new dialog read from its layout, not yet shown. Should the file be
    // missing or its root of another class, an empty dialog (reported through the assertion log).

    static const ScreenTable<NoCoinsLayout>& screenTable();

    // Sets the question (a copy); nothing when lbContent is not bound.
    void setContent(const std::string& text);
    virtual DialogDelegate* getDialogDelegate() const { return dialogDelegate_; }
    // Not owned; null: the buttons only close the dialog.
    virtual void setDialogDelegate(DialogDelegate* delegate) { dialogDelegate_ = delegate; }

    // The selector "onButtonClicked": tag 1 answers 0, tag 0 answers 1, then the dialog goes;
    // other tags do nothing.
    void onButtonClicked(engine::Node* sender, engine::ControlEvent event);

    engine::PushButton* getConfirmButton() const { return btnConfirm_.get(); }
    engine::PushButton* getCancelButton() const { return btnCancel_.get(); }
    engine::Label* getContentLabel() const { return lbContent_.get(); }

  protected:
    void onScreenLoaded(engine::LayoutReader* reader) override;
    void answerBack() override;

  private:
    DialogDelegate* dialogDelegate_ = nullptr;  // not owned
    engine::RefPtr<engine::PushButton> btnConfirm_;
    engine::RefPtr<engine::PushButton> btnCancel_;
    engine::RefPtr<engine::Label> lbContent_;
};
