#pragma once
// The column chart's part of the main window: puts the chart into the "Chart" panel,
// takes over the chart commands (create diagram, regression, settings, save, copy,
// mouse modes, resets), redraws after every calculation, follows the grid with the
// cross-hair and moves the grid on a click or wheel turn in the chart.
#include <QObject>
#include <QString>

#include "chart/ChartPlot.h"

class QMenu;

namespace qv::app {

class ChartView;
class MainWindow;

class ChartPart : public QObject {
  Q_OBJECT

 public:
  explicit ChartPart(MainWindow& window);

  ChartView* View() const { return FView; }

  // The commands.
  void CreateDiagram();
  void Regression();
  void Settings();
  void SaveAs();
  void Copy();
  void SetMouseMode(TChartMouseMode mode);
  void MouseReset();
  void Reset();
  // Draws the engine's plot selection (after every calculation and chart command).
  void DrawChart();
  // Writes the chart picture: JPEG (quality 100) for ".jpg"/".jpeg", PNG for ".png",
  // BMP for any other extension; through a temporary file. Empty on success, else why.
  QString SavePicture(const QString& file);

 private:
  void ClearChart();
  void UpdateCrossHair();
  void UpdateCommands();
  void GoToClicked(double year);
  void StepRow(int step);

  MainWindow& FWindow;
  ChartView* FView;
  QMenu* FMenu;
};

}  // namespace qv::app
