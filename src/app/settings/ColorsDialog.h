#pragma once
// "Colors": the eight grid colours as swatches with their captions; a click on a swatch
// opens the colour chooser, "Set default colors" restores all eight.
#include <QDialog>
#include <array>

#include "tables/SettingsDialogModels.h"

class QPushButton;

namespace qv::app {

class ColorsDialog : public QDialog {
  Q_OBJECT

 public:
  ColorsDialog(const TTableColors& colors, QWidget* parent = nullptr);

  const TColorsDialogModel& Model() const { return FModel; }
  TColorsDialogModel& Model() { return FModel; }
  QPushButton* Swatch(int i) const { return FSwatches[static_cast<std::size_t>(i)]; }
  void Refresh();

 private:
  TColorsDialogModel FModel;
  std::array<QPushButton*, 8> FSwatches{};
};

// A QColor as 0x00BBGGRR.
TColor FromQColor(const QColor& color);

}  // namespace qv::app
