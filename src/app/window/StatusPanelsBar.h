#pragma once
// The nine panels of the status line: each as wide as its text plus 10 pixels, hidden
// when empty, text centred; a click on a panel asks for the command of its setting.
#include <QLabel>
#include <QStatusBar>
#include <array>

#include "tables/StatusLine.h"

namespace qv::app {

class StatusPanel : public QLabel {
  Q_OBJECT

 public:
  using QLabel::QLabel;

 signals:
  void clicked();

 protected:
  void mousePressEvent(QMouseEvent* event) override;
};

class StatusPanelsBar : public QStatusBar {
  Q_OBJECT

 public:
  explicit StatusPanelsBar(QWidget* parent = nullptr);

  void SetPanels(const TStatusPanels& panels);
  StatusPanel* Panel(int index) const { return FPanels[static_cast<std::size_t>(index)]; }
  // A line after the panels (why a table has no rows); empty hides it.
  void SetNote(const QString& note);

 signals:
  void panelClicked(int index);

 private:
  std::array<StatusPanel*, 9> FPanels{};
  StatusPanel* FNote = nullptr;
};

}  // namespace qv::app
