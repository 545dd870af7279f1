#pragma once
// Hears that the button of an alert dialog (AlertLayout) was pressed; the index is always 0.
class AlertDialogDelegate {
  public:
    virtual void onAlertButtonClicked(int index) = 0;

  protected:
    ~AlertDialogDelegate() = default;
};
