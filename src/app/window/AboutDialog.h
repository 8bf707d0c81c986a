#pragma once
// The "About" window: the program icon, the product name, the version line and a note
// with the maker's notice, the web address and the credit of the eclipse data. A click
// anywhere closes it. Shown for one second at start as the splash window.
#include <QDialog>

namespace qv::app {

// The product's web page (also opened by the web command of the Help menu).
inline constexpr const char* kProductWebAddress = "https://www.orrelan.com/quorvane";

class AboutDialog : public QDialog {
  Q_OBJECT

 public:
  explicit AboutDialog(QWidget* parent = nullptr);

  // "v" + version + "  (" + the program file's date as yyyy-MM-dd + ")".
  static QString VersionLine();

 protected:
  void mousePressEvent(QMouseEvent* event) override;
};

}  // namespace qv::app
