#pragma once
// The progress window of a long calculation: a small borderless window centred on the
// main window with a busy indicator, the text "Calculating. Please wait." and Cancel.
// It blocks input to the main window while it is shown.
#include <QDialog>

class QPushButton;

namespace qv::app {

class ProgressWindow : public QDialog {
  Q_OBJECT

 public:
  explicit ProgressWindow(QWidget* mainWindow);

  // Shows the window centred on the main window and clears a previous Cancel.
  void ShowCentred();
  // True once Cancel was pressed since the window was shown.
  bool CancelRequested() const { return FCancelRequested; }
  void ClearCancel() { FCancelRequested = false; }
  QPushButton* CancelButton() const { return FCancel; }

 protected:
  void reject() override;  // Escape cancels as the button does

 private:
  QPushButton* FCancel;
  bool FCancelRequested = false;
};

}  // namespace qv::app
