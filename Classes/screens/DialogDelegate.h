#pragma once
// Hears which button of a confirm dialog (NoCoinsLayout) was pressed. The opener of the dialog is
// its parent and its delegate, so it outlives the dialog; the dialog does not keep it alive.
class DialogDelegate {
  public:
    static constexpr int kConfirm = 0;
    static constexpr int kCancel = 1;

    virtual void onDialogButtonClicked(int index) = 0;

  protected:
    ~DialogDelegate() = default;
};
