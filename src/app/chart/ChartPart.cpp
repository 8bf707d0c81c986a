/*
 * Builds the chart view when it is constructed, takes over the chart commands from the main
 * window, and connects those commands and the window's signals to its methods. The engine holds
 * the chart settings, the plot selection and the regression that every command reads or changes.
 * Commands then redraw through DrawChart, which shows the plot or falls back to ClearChart; both
 * end by refreshing the window status. UpdateCommands runs on each status refresh and enables the
 * commands only while the engine is idle. A click or wheel step in the canvas moves the grid's
 * current cell, and each cell change moves the cross-hair back, so the chart and the grid follow
 * each other.
 */
#include "app/chart/ChartPart.h"

#include <QAction>
#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QDockWidget>
#include <QFileDialog>
#include <QFileInfo>
#include <QImageWriter>
#include <QMenu>
#include <QMessageBox>
#include <QStandardPaths>

#include "app/chart/ChartSettingsDialog.h"
#include "app/chart/ChartView.h"
#include "app/chart/RegressionDialog.h"
#include "app/window/GridView.h"
#include "app/window/MainWindow.h"
#include "files/FileWriter.h"
#include "tables/GoToInstant.h"
#include "time/Calendars.h"

namespace qv::app {

namespace {

// Title of the chart panel whenever nothing is plotted.
constexpr const char* kNoData = "Chart: (no data)";

}  // namespace

// The part is a child of the window, so it lives as long as the window does; the view goes into
// the window's chart panel and gets the engine's stored chart settings before anything is drawn.
ChartPart::ChartPart(MainWindow& window) : QObject(&window), FWindow(window), FView(new ChartView) {
  setObjectName(QStringLiteral("chartPart"));
  window.SetChartWidget(FView);
  ChartCanvas* canvas = FView->Canvas();
  canvas->ApplySettings(window.Engine().GetChartSettings());

  // Takes over a named command from the window and routes its trigger to a member function of this
  // part.
  auto take = [this](const char* name, void (ChartPart::*command)()) {
    QAction* action = FWindow.TakeOverCommand(QString::fromLatin1(name));
    connect(action, &QAction::triggered, this, command);
    return action;
  };
  take("createDiagram", &ChartPart::CreateDiagram);
  take("regression", &ChartPart::Regression);
  take("chartSettings", &ChartPart::Settings);
  take("chartSave", &ChartPart::SaveAs);
  take("chartCopy", &ChartPart::Copy);
  take("mouseReset", &ChartPart::MouseReset);
  take("chartReset", &ChartPart::Reset);
  // The three mouse-mode actions share one slot, and each action passes its own mode.
  const std::pair<const char*, TChartMouseMode> modes[] = {
      {"mouseNone", cmmNone}, {"mouseZoom", cmmZoom}, {"mousePan", cmmPan}};
  for (const auto& [name, mode] : modes) {
    QAction* action = FWindow.TakeOverCommand(QString::fromLatin1(name));
    connect(action, &QAction::triggered, this, [this, mode] { SetMouseMode(mode); });
  }
  // Starts in the mode stored in the engine's settings, so the canvas and the checked action match
  // it from the first show.
  SetMouseMode(window.Engine().GetChartSettings().MouseMode);

  // The chart's context menu (printing comes with the printing part).
  auto a = [this](const char* name) { return FWindow.Action(QString::fromLatin1(name)); };
  FMenu = new QMenu(FView);
  FMenu->addActions({a("createDiagram"), a("regression"), a("chartSettings")});
  FMenu->addSeparator();
  FMenu->addActions({a("chartCopy"), a("chartPrint"), a("chartSave")});
  FMenu->addSeparator();
  FMenu->addActions({a("mouseNone"), a("mouseZoom"), a("mousePan"), a("mouseReset")});
  FMenu->addSeparator();
  FMenu->addAction(a("chartReset"));
  canvas->setContextMenuPolicy(Qt::CustomContextMenu);
  // The menu does not open while the engine calculates, which matches the commands being disabled
  // then.
  connect(canvas, &QWidget::customContextMenuRequested, this, [this, canvas](const QPoint& pos) {
    if (!FWindow.Engine().GetCalculating()) FMenu->popup(canvas->mapToGlobal(pos));
  });

  connect(&window, &MainWindow::chartCleared, this, &ChartPart::ClearChart);
  connect(&window, &MainWindow::chartRebuild, this, &ChartPart::DrawChart);
  connect(&window, &MainWindow::currentCellChanged, this, &ChartPart::UpdateCrossHair);
  connect(&window, &MainWindow::statusRefreshed, this, &ChartPart::UpdateCommands);
  // Only the x value of a click is used, and it is read as a year.
  connect(canvas, &ChartCanvas::clicked, this, [this](double x, double) { GoToClicked(x); });
  connect(canvas, &ChartCanvas::wheelStep, this, &ChartPart::StepRow);
  // Sets the first enabled state without waiting for a status refresh.
  UpdateCommands();
}

// Create diagram and regression also need the window's availability check; every other chart
// command only needs the engine to be idle.
void ChartPart::UpdateCommands() {
  const bool idle = !FWindow.Engine().GetCalculating();
  const TCommandAvailability can = FWindow.Availability();
  FWindow.Action(QStringLiteral("createDiagram"))->setEnabled(idle && can.CreateDiagram);
  FWindow.Action(QStringLiteral("regression"))->setEnabled(idle && can.Regression);
  for (const char* name : {"chartSettings", "chartSave", "chartCopy", "mouseNone", "mouseZoom", "mousePan",
                           "mouseReset", "chartReset"})
    FWindow.Action(QString::fromLatin1(name))->setEnabled(idle);
}

void ChartPart::ClearChart() {
  FView->Canvas()->Clear();
  FWindow.ChartDock()->setWindowTitle(QString::fromLatin1(kNoData));
  // The axes flag is cleared before the status refresh, so the status shows that no axes are
  // chosen.
  FWindow.SetChartAxesChosen(false);
  FWindow.RefreshStatus();
}

void ChartPart::DrawChart() {
  TTableEngine& engine = FWindow.Engine();
  const TChartPlot plot = qv::DrawChart(engine);
  // A plot without data clears the chart instead of drawing an empty one.
  if (!plot.HasData) {
    ClearChart();
    return;
  }
  FView->Canvas()->ShowPlot(plot, engine.GetPlotInfo(), engine.GetRegressionInfo());
  FWindow.ChartDock()->setWindowTitle(QStringLiteral("Chart: ") + QString::fromStdString(plot.Caption));
  FWindow.SetChartAxesChosen(engine.GetPlotInfo().HasAxes());
  // The cross-hair is placed after the new plot is shown, and the status is refreshed last, once
  // the axes flag is up to date.
  UpdateCrossHair();
  FWindow.RefreshStatus();
}

void ChartPart::UpdateCrossHair() {
  const GridView* grid = FWindow.Grid();
  // The cross-hair goes to the year of the grid's current column and data row.
  FView->Canvas()->SetCrossHair(CrossHairYear(FWindow.Engine(), grid->CurrentColumn(), grid->CurrentDataRow()));
}

void ChartPart::CreateDiagram() {
  if (FWindow.Engine().GetCalculating()) return;
  // Nothing is drawn or shown when no diagram can be created from the current column.
  if (!qv::CreateDiagram(FWindow.Engine(), FWindow.Grid()->CurrentColumn())) return;
  DrawChart();
  FWindow.ChartDock()->show();
}

void ChartPart::Regression() {
  RegressionDialog dialog(FWindow.Engine().GetRegressionInfo(), &FWindow);
  if (dialog.exec() != QDialog::Accepted) return;
  // The regression is stored only when the dialog ends with OK; the chart is then redrawn and its
  // panel shown.
  FWindow.Engine().SetRegressionInfo(dialog.Result());
  DrawChart();
  FWindow.ChartDock()->show();
}

void ChartPart::Settings() {
  TTableEngine& engine = FWindow.Engine();
  ChartSettingsDialog dialog(engine.GetChartSettings(), engine.GetPlotInfo(), &FWindow);
  if (dialog.exec() != QDialog::Accepted) return;
  TChartSettings settings = dialog.Settings();
  // The dialog does not edit the mouse mode, so the engine's current mode is kept rather than the
  // dialog's copy.
  settings.MouseMode = engine.GetChartSettings().MouseMode;
  engine.SetChartSettings(settings);
  engine.SetPlotInfo(dialog.Plot());
  // Applied to the canvas before the redraw, so the new plot is drawn with the new look.
  FView->Canvas()->ApplySettings(settings);
  DrawChart();
}

QString ChartPart::SavePicture(const QString& file) {
  const QString suffix = QFileInfo(file).suffix().toLower();
  // Example: "Chart.JPG" gives the suffix "jpg" and so JPEG; "chart.tif", or a name with no
  // extension, gives BMP.
  const char* format = (suffix == QLatin1String("jpg") || suffix == QLatin1String("jpeg")) ? "JPEG"
                       : suffix == QLatin1String("png")                                    ? "PNG"
                                                                                           : "BMP";
  const QImage picture = FView->Canvas()->Picture();
  // Encoded in memory, then written as every file of the program: a full disk leaves
  // the old picture as it was, a link is followed, a device or FIFO stays one.
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  QImageWriter writer(&buffer, format);
  if (qstrcmp(format, "JPEG") == 0) writer.setQuality(100);
  // If encoding fails, the writer's message is returned before anything touches the file.
  if (!writer.write(picture)) return writer.errorString();
  try {
    WriteFileSafely(file.toStdString(), bytes.toStdString());
  } catch (const EFileWriteError& e) {
    // The reason from the write error becomes the message that SaveAs shows.
    return QString::fromStdString(e.Reason());
  }
  return {};
}

void ChartPart::SaveAs() {
  // The dialog proposes chart.png in an export folder under the user's documents.
  const QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation) +
                         QStringLiteral("/Quorvane/Export");
  const QString file = QFileDialog::getSaveFileName(
      &FWindow, tr("Save chart as graphics file"), folder + QStringLiteral("/chart.png"),
      tr("PNG picture (*.png);;JPEG picture (*.jpg *.jpeg);;Bitmap (*.bmp);;All files (*)"));
  // An empty name means the dialog was cancelled.
  if (file.isEmpty()) return;
  const QString error = SavePicture(file);
  if (!error.isEmpty())
    QMessageBox::critical(&FWindow, QApplication::applicationName(),
                          tr("The chart could not be saved as %1.\n%2").arg(file, error));
}

void ChartPart::Copy() { QApplication::clipboard()->setImage(FView->Canvas()->Picture()); }

void ChartPart::SetMouseMode(TChartMouseMode mode) {
  FView->Canvas()->SetMouseMode(mode);
  TChartSettings settings = FWindow.Engine().GetChartSettings();
  settings.MouseMode = mode;
  // Stored in the engine's settings, so the mode is kept together with them.
  FWindow.Engine().SetChartSettings(settings);
  // Keeps exactly one of the three mode actions checked.
  FWindow.Action(QStringLiteral("mouseNone"))->setChecked(mode == cmmNone);
  FWindow.Action(QStringLiteral("mouseZoom"))->setChecked(mode == cmmZoom);
  FWindow.Action(QStringLiteral("mousePan"))->setChecked(mode == cmmPan);
}

// Redraws from the engine's plot selection, as after a calculation.
void ChartPart::MouseReset() { DrawChart(); }

void ChartPart::Reset() {
  // Resets the plot selection and the regression in the engine, then clears the canvas rather than
  // drawing again.
  ResetPlot(FWindow.Engine());
  ResetRegression(FWindow.Engine());
  ClearChart();
}

void ChartPart::GoToClicked(double year) {
  TTableEngine& engine = FWindow.Engine();
  // Ignored while the engine calculates or when the plot's columns are not in the table.
  if (engine.GetCalculating() || !PlotColumnsPresent(engine)) return;
  const int idy = engine.GetPlotInfo().IDY;
  // The clicked year is turned into a Julian day and looked up in the plot's Y column; if no row
  // matches, the grid stays as it is.
  const auto row = GotoInstantRow(engine, static_cast<double>(EpochToJD(year)), idy);
  if (!row) return;
  GridView* grid = FWindow.Grid();
  grid->setCurrentIndex(grid->model()->index(*row - 2, idy));  // grid rows count the two header rows
  grid->GoToGridRow(*row);
}

void ChartPart::StepRow(int step) {
  GridView* grid = FWindow.Grid();
  // No move while the engine calculates or when the grid has no current data row.
  if (FWindow.Engine().GetCalculating() || grid->CurrentDataRow() < 0) return;
  // Data rows are the engine grid's rows minus the two header rows. Example: 12 rows give data
  // rows 0 to 9, so a step of +1 from data row 9 clamps to 9 and goes to grid row 11.
  const int rows = FWindow.Engine().Grid().GetRowCount() - 2;
  const int row = std::clamp(grid->CurrentDataRow() + step, 0, rows - 1);
  grid->GoToGridRow(row + 2);
}

}  // namespace qv::app
