#pragma once
// "Chart settings": the chart's colours, label ticks and grid, and the plot's marker,
// line and 360-degree break, on the pages "General", "Axes", "Grid" and "Series".
#include <QDialog>

#include "tables/ChartSettings.h"

class QCheckBox;
class QComboBox;
class QListWidget;
class QSpinBox;

namespace qv::app {

class ColorChooser;

class ChartSettingsDialog : public QDialog {
  Q_OBJECT

 public:
  ChartSettingsDialog(const TChartSettings& settings, const TPlotInfo& plot, QWidget* parent = nullptr);
  TChartSettings Settings() const;
  TPlotInfo Plot() const;

  QCheckBox* Detect360() const { return FDetect360; }
  QCheckBox* ShowGrid() const { return FShowGrid; }
  QComboBox* GridStyle() const { return FGridStyle; }
  QComboBox* Marker() const { return FMarker; }
  QListWidget* Lines() const { return FLines; }
  QSpinBox* XTicks() const { return FXTicks; }

 private:
  TChartSettings FSettings;
  TPlotInfo FPlot;
  ColorChooser* FBackground;
  QCheckBox* FDetect360;
  QSpinBox* FXTicks;
  QSpinBox* FYTicks;
  ColorChooser* FXColor;
  ColorChooser* FYColor;
  QCheckBox* FShowGrid;
  QComboBox* FGridStyle;
  ColorChooser* FGridColor;
  QComboBox* FMarker;
  ColorChooser* FMarkerColor;
  QListWidget* FLines;
  ColorChooser* FLineColor;
};

}  // namespace qv::app
