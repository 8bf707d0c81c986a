// The commands of the main window that belong to no dialog of their own: settings that
// end in a new calculation, the time range and body choices, go-to, find and copy,
// the status-line panels and the help commands.
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDesktopServices>
#include <QMessageBox>
#include <QStatusBar>
#include <QUrl>
#include <cmath>

#include "app/table/BodySelectionDialog.h"
#include "app/table/FindDialog.h"
#include "app/table/GoToDialog.h"
#include "app/table/RCSRangeDialog.h"
#include "app/table/TableTypeDialog.h"
#include "app/table/TimeRangeDialog.h"
#include "app/table/TimeShiftModeDialog.h"
#include "app/window/AboutDialog.h"
#include "app/window/GridModel.h"
#include "app/window/GridView.h"
#include "app/window/MainWindow.h"
#include "tables/BodySelection.h"
#include "tables/FindInColumn.h"
#include "tables/GoToInstant.h"
#include "time/YearOrDateInput.h"

namespace qv::app {

// The command lambda captures the dialog by reference, so RunCalculation must run it before this
// method returns. Apply works inside RunCalculation, so a cancelled or failed calculation leaves
// the previous table and settings.
void MainWindow::CmdCalculate() {
  if (FEngine.GetCalculating()) return;
  TableTypeDialog dialog(FEngine.GetSettings(), FEngine.D(), this);
  dialog.SetLocationEditor(FLocationEditor);
  if (dialog.exec() != QDialog::Accepted) return;
  RunCalculation([this, &dialog] { return dialog.Model().Apply(FEngine); });
}

void MainWindow::CmdTimeRange() {
  if (FEngine.GetCalculating()) return;
  const TTableSettings& s = FEngine.GetSettings();
  // Month-range tables take a start and a day count (RCSRange) instead of two Julian days, and
  // have their own dialog.
  if (UsesMonthRange(s.TableType)) {
    RCSRangeDialog dialog(s.RCSRange, this);
    if (dialog.exec() != QDialog::Accepted) return;
    const TRCSRange range = dialog.Range();
    RunCalculation([this, range] {
      // The size is confirmed with the current table type and body and the new span. Declining
      // returns false before any setter has run.
      if (!FEngine.ConfirmTableSize(FEngine.GetTableType(), FEngine.GetBody(), range.NumDays)) return false;
      FEngine.SetRCSRange(range);
      FEngine.CalculateTable();
      return true;
    });
    return;
  }
  TimeRangeDialog dialog(s.JDStart, s.JDStop, FEngine.D(), this);
  if (dialog.exec() != QDialog::Accepted) return;
  const double start = dialog.JDStart();
  const double stop = dialog.JDStop();
  RunCalculation([this, start, stop] {
    // The absolute difference makes the span independent of order: from 2451545 to 2451180 both
    // give 365 days.
    if (!FEngine.ConfirmTableSize(FEngine.GetTableType(), FEngine.GetBody(), std::fabs(stop - start)))
      return false;
    FEngine.SetJDStart(start);
    FEngine.SetJDStop(stop);
    FEngine.CalculateTable();
    return true;
  });
}

void MainWindow::CmdBodySelection() {
  if (FEngine.GetCalculating() || !MainWindowBodySelectionAllowed(FEngine.GetTableType())) return;
  TBodySet allowed = FEngine.GetAllowedBodies();
  // When the engine's allowed set lists no bodies, the table type's own allowed bodies are offered
  // instead.
  if (BodySelectionList(allowed).empty()) allowed = TableTypeAllowedBodies(FEngine.GetTableType());
  BodySelectionDialog dialog(allowed, FEngine.GetBody(), this);
  // A SelectedBody of 0xFF is treated like a cancel: nothing is changed.
  if (dialog.exec() != QDialog::Accepted || dialog.SelectedBody() == 0xFF) return;
  const std::uint8_t body = dialog.SelectedBody();
  RunCalculation([this, body] {
    const TTableSettings& s = FEngine.GetSettings();
    // The span is chosen by the same rule as in CmdTimeRange, so the size question matches that of
    // a time-range change.
    const double span = UsesMonthRange(s.TableType) ? s.RCSRange.NumDays : std::fabs(s.JDStop - s.JDStart);
    if (!FEngine.ConfirmTableSize(s.TableType, body, span)) return false;
    FEngine.SetBody(body);
    FEngine.CalculateTable();
    return true;
  });
}

void MainWindow::CmdTimeShiftMode() {
  if (FEngine.GetCalculating()) return;
  const TTableSettings& s = FEngine.GetSettings();
  TimeShiftModeDialog dialog(s.TimeShiftMode, s.Location, this);
  if (dialog.exec() != QDialog::Accepted) return;
  const TTimeShiftMode mode = dialog.Mode();
  ApplyAndCalculate([this, mode] { FEngine.SetTimeShiftMode(mode); });
}

// An unchanged value returns early, so choosing the current scale starts no calculation; the other
// setters below follow the same rule.
void MainWindow::SetTimeScale(int scale) {
  if (FEngine.GetSettings().TimeScale == scale) return;
  ApplyAndCalculate([this, scale] { FEngine.SetTimeScale(scale); });
}

void MainWindow::ToggleTimeScale() {
  SetTimeScale(FEngine.GetSettings().TimeScale == kTimeScaleUT ? kTimeScaleTD : kTimeScaleUT);
}

void MainWindow::SetEquinox(TEquinox equinox) {
  if (FEngine.GetSettings().Equinox == equinox) return;
  ApplyAndCalculate([this, equinox] { FEngine.SetEquinox(equinox); });
}

void MainWindow::SetReferenceFrame(TReferenceFrame frame) {
  if (FEngine.GetSettings().ReferenceFrame == frame) return;
  ApplyAndCalculate([this, frame] { FEngine.SetReferenceFrame(frame); });
}

void MainWindow::SetAzimuthMode(TAzimuthMode mode) {
  if (FEngine.GetSettings().AzimuthMode == mode) return;
  ApplyAndCalculate([this, mode] { FEngine.SetAzimuthMode(mode); });
}

// The UT switch is applied before the dialog opens and is not undone on cancel. The calculation
// runs either way; only the mode depends on the answer.
void MainWindow::SwitchToUTAndTimeShift() {
  // UT first, so the dialog shows what the modes give; one calculation at the end.
  FEngine.SetTimeScale(kTimeScaleUT);
  const TTableSettings& s = FEngine.GetSettings();
  TimeShiftModeDialog dialog(s.TimeShiftMode, s.Location, this);
  const bool accepted = dialog.exec() == QDialog::Accepted;
  const TTimeShiftMode mode = dialog.Mode();
  ApplyAndCalculate([this, accepted, mode] {
    if (accepted) FEngine.SetTimeShiftMode(mode);
  });
}

// StatusPanelCommand maps the panel to a command using the current settings, so the same panel can
// run different commands depending on the table.
void MainWindow::RunPanelCommand(int panel) {
  if (FEngine.GetCalculating()) return;
  switch (StatusPanelCommand(panel, FEngine.GetSettings())) {
    case pcNone: break;
    case pcBodySelection: CmdBodySelection(); break;
    case pcTimeRange: CmdTimeRange(); break;
    case pcTimeShiftMode: CmdTimeShiftMode(); break;
    case pcTimeScaleToggle: ToggleTimeScale(); break;
    case pcUTAndTimeShiftMode: SwitchToUTAndTimeShift(); break;
    case pcEquinoxToggle: SetEquinox(FEngine.GetSettings().Equinox == eqJ2000 ? eqOfDate : eqJ2000); break;
    case pcAzimuthModeToggle:
      SetAzimuthMode(FEngine.GetSettings().AzimuthMode == amNorth ? amSouth : amNorth);
      break;
    case pcDeltaT: TriggerCommand(QStringLiteral("deltaT")); break;
    case pcLocation: TriggerCommand(QStringLiteral("location")); break;
    case pcEclipseFilter: TriggerCommand(QStringLiteral("eclipseFilter")); break;
    case pcRiseAndSet: TriggerCommand(QStringLiteral("riseAndSet")); break;
    case pcRefraction: TriggerCommand(QStringLiteral("refraction")); break;
  }
}

// An unknown name does nothing, and a later command shows its message. Otherwise the action is
// triggered as from a menu; a disabled action ignores trigger in Qt.
void MainWindow::TriggerCommand(const QString& name) {
  QAction* action = Action(name);
  if (!action) return;
  if (action->property("qvLater").toBool())
    ShowNotYet(action->text());
  else
    action->trigger();
}

QString MainWindow::CurrentInstantText() {
  const TTableSettings& s = FEngine.GetSettings();
  // A negative current column is clamped to 0. A negative result from GoToInstantColumn means no
  // column, and the start of the time range is used.
  const int col = GoToInstantColumn(s.TableType, s.Body, std::max(0, FGrid->CurrentColumn()));
  const int row = FGrid->CurrentDataRow();
  double jd = s.JDStart;
  const TDataSeries* series =
      col < 0 ? nullptr : FEngine.DataTable().DataSeriesByID(static_cast<std::uint32_t>(col));
  // Falls back to JDStart when the row lies outside the series or its value is not available.
  if (series && row >= series->GetFirstIdx() && row <= series->GetLastIdx() && series->Item(row).IsAvailable()) {
    const double value = static_cast<double>(series->Item(row).GetValue());
    // The seasons table keeps years, every other table Julian days.
    jd = series->GetQuantity() == qtyJulianDay ? value : static_cast<double>(EpochToJD(value));
  }
  return QString::fromStdString(YearOrDateEchoText(jd));
}

void MainWindow::CmdGoTo() {
  if (FEngine.GetCalculating() || !FEngine.GetHasData()) return;
  GoToDialog dialog(CurrentInstantText(), FEngine.D(), this);
  if (dialog.exec() != QDialog::Accepted || !dialog.Instant()) return;
  // An empty result means no row fits the instant; the grid stays where it is.
  if (const std::optional<int> row = GotoInstantRow(FEngine, *dialog.Instant(), std::max(0, FGrid->CurrentColumn())))
    FGrid->GoToGridRow(*row);
}

void MainWindow::CmdFind() {
  if (FEngine.GetCalculating() || !FEngine.GetHasData()) return;
  const int col = FGrid->CurrentColumn();
  if (col < 0 || col >= static_cast<int>(FEngine.GetPlotableCols().size()) ||
      !FEngine.GetPlotableCols().test(static_cast<std::size_t>(col)))
    return;  // only plottable columns can be searched
  const TDataSeries* series = FEngine.DataTable().DataSeriesByID(static_cast<std::uint32_t>(col));
  FFindDialog->SetColumn(series ? QString::fromStdString(series->GetDescription()) : QString());
  if (FFindDialog->exec() != QDialog::Accepted) return;
  int found = -1;
  if (FindInColumn(FEngine, col, FFindDialog->SearchType(), FFindDialog->FromCurrentRow(), FGrid->CurrentDataRow(),
                   found))
    FGrid->GoToGridRow(found + GridModel::kHeaderRows);
  else
    statusBar()->showMessage(tr("Not found."), 3000);
  // The refresh follows every search, so the status and the availability of the commands match the
  // cell the grid ends on.
  RefreshStatus();
}

void MainWindow::CmdFindAgain() {
  if (FEngine.GetCalculating()) return;
  int found = -1;
  if (FindAgainInColumn(FEngine, FGrid->CurrentDataRow(), found))
    FGrid->GoToGridRow(found + GridModel::kHeaderRows);
  else
    statusBar()->showMessage(tr("Not found."), 3000);
  RefreshStatus();
}

void MainWindow::CmdCopy() {
  if (FEngine.GetCalculating()) return;
  const QString text = FGrid->SelectionText();
  // An empty selection leaves the clipboard as it was.
  if (!text.isEmpty()) QApplication::clipboard()->setText(text);
}

void MainWindow::ShowDocumentation(int topic) {
  QString message = tr("The documentation is not installed with this version yet.");
  if (topic > 0) message += tr("\n(Help topic %1.)").arg(topic);
  QMessageBox::information(this, QApplication::applicationName(), message);
}

void MainWindow::AskOpenWebPage() {
  const auto answer = QMessageBox::question(
      this, QApplication::applicationName(),
      MessageText("This will connect to Orrelan website.\r\nDo you wish to continue?"),
      QMessageBox::Yes | QMessageBox::No);
  // The page is opened only on Yes; No or closing the question does nothing.
  if (answer == QMessageBox::Yes) QDesktopServices::openUrl(QUrl(QString::fromLatin1(kProductWebAddress)));
}

void MainWindow::ShowAbout() {
  AboutDialog about(this);
  about.exec();
}

}  // namespace qv::app
