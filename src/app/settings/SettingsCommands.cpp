/*
 * Connects the main window's settings actions to their dialogs and applies an accepted dialog to
 * the table engine. The constructor takes each named action over from the window. Enable runs on
 * every statusRefreshed and switches each action on only when the engine is not calculating and
 * the window's availability allows it. Each command returns at once during a calculation and runs
 * its dialog modally. On OK it passes RunCalculation a lambda that changes the engine and
 * recalculates the table; on Cancel it returns before touching the engine.
 */
#include "app/settings/SettingsCommands.h"

#include <QAction>
#include <algorithm>

#include "app/settings/ColorsDialog.h"
#include "app/settings/DeltaTDialog.h"
#include "app/settings/FormattingDialog.h"
#include "app/settings/RefractionDialog.h"
#include "app/settings/RiseSetDialog.h"
#include "app/table/EclipseFilterDialog.h"
#include "app/window/GridView.h"
#include "app/window/MainWindow.h"
#include "time/DeltaT.h"

namespace qv::app {

SettingsCommands::SettingsCommands(MainWindow& window) : QObject(&window), FWindow(window) {
  // An action the window does not hand over is left unconnected.
  auto take = [this](const char* name, void (SettingsCommands::*command)()) {
    if (QAction* action = FWindow.TakeOverCommand(QString::fromLatin1(name)))
      connect(action, &QAction::triggered, this, command);
  };
  take("refraction", &SettingsCommands::Refraction);
  take("eclipseFilter", &SettingsCommands::EclipseFilter);
  take("riseAndSet", &SettingsCommands::RiseAndSet);
  take("formatting", &SettingsCommands::Formatting);
  take("colors", &SettingsCommands::Colors);
  take("deltaT", &SettingsCommands::DeltaT);
  connect(&FWindow, &MainWindow::statusRefreshed, this, &SettingsCommands::Enable);
}

void SettingsCommands::Enable() {
  const TCommandAvailability can = FWindow.Availability();
  // Every action is disabled while a calculation runs, whatever its availability says.
  const bool idle = !FWindow.Engine().GetCalculating();
  auto enable = [this, idle](const char* name, bool on) {
    if (QAction* action = FWindow.Action(QString::fromLatin1(name))) action->setEnabled(idle && on);
  };
  enable("refraction", can.Refraction);
  enable("eclipseFilter", can.EclipseFilter);
  enable("riseAndSet", can.RiseSetSettings);
  // Formatting, colours and Delta T are offered for every table type.
  enable("formatting", true);
  enable("colors", true);
  enable("deltaT", true);
}

void SettingsCommands::Refraction() {
  TTableEngine& engine = FWindow.Engine();
  if (engine.GetCalculating()) return;
  RefractionDialog dialog(engine.RefractionTable(), &FWindow);
  if (dialog.exec() != QDialog::Accepted) return;
  // The observer keeps the weather; the next calculation recomputes the tables from it.
  const TRefractionTable& table = dialog.Model().GetTable();
  // Starts from the current location and replaces only its temperature, pressure and humidity.
  TObserverData observer;
  observer.Assign(engine.GetSettings().Location);
  observer.SetTemperature(table.GetTemperature());
  observer.SetPressure(table.GetPressure());
  observer.SetHumidity(table.GetHumidity());
  FWindow.RunCalculation([&engine, &observer] {
    engine.SetLocation(observer);
    engine.CalculateTable();
    return true;
  });
}

void SettingsCommands::EclipseFilter() {
  TTableEngine& engine = FWindow.Engine();
  const int mode = EclipseFilterDialog::ModeOfTableType(engine.GetTableType());
  // A negative mode means the table type has no eclipse filter, so the command does nothing.
  if (engine.GetCalculating() || mode < 0) return;
  EclipseFilterDialog dialog(mode, engine.GetSettings().EclipseFilter, &FWindow);
  if (dialog.exec() != QDialog::Accepted) return;
  // The filter is copied out of the dialog before the calculation runs.
  const TEclipseFilterInfo filter = dialog.Filter();
  FWindow.RunCalculation([&engine, &filter] {
    engine.SetEclipseFilter(filter);
    engine.CalculateTable();
    return true;
  });
}

void SettingsCommands::RiseAndSet() {
  TTableEngine& engine = FWindow.Engine();
  // Rise-and-set settings apply only to ttRCS and ttTwilight tables.
  if (engine.GetCalculating() || (engine.GetTableType() != ttRCS && engine.GetTableType() != ttTwilight)) return;
  RiseSetDialog dialog(engine.GetSettings(), &FWindow);
  if (dialog.exec() != QDialog::Accepted) return;
  FWindow.RunCalculation([&engine, &dialog] {
    dialog.Model().Apply(engine);
    return true;
  });
}

void SettingsCommands::Formatting() {
  TTableEngine& engine = FWindow.Engine();
  if (engine.GetCalculating()) return;
  FormattingDialog dialog(engine.GetSettings(), &FWindow);
  if (dialog.exec() != QDialog::Accepted) return;
  const TFormattingDialogModel formats = dialog.Model();
  FWindow.RunCalculation([&engine, &formats] {
    formats.Apply(engine);
    return true;
  });
}

void SettingsCommands::Colors() {
  TTableEngine& engine = FWindow.Engine();
  if (engine.GetCalculating()) return;
  ColorsDialog dialog(engine.GetColors(), &FWindow);
  if (dialog.exec() != QDialog::Accepted) return;
  // New colours make the same rows: the cursor stays where the user left it.
  GridView* grid = FWindow.Grid();
  // The position is kept as plain row and column numbers. It is restored only if RunCalculation
  // reports success and the row still exists.
  const QModelIndex kept = grid->currentIndex();
  const int row = kept.row(), col = kept.column();
  const bool made = FWindow.RunCalculation([&engine, &dialog] {
    dialog.Model().Apply(engine);
    return true;
  });
  // A column of -1 is clamped to 0. For example, row 12 with column -1 in a 20-row table becomes
  // index (12, 0).
  if (made && row >= 0 && row < grid->model()->rowCount() && col < grid->model()->columnCount()) {
    grid->setCurrentIndex(grid->model()->index(row, std::max(0, col)));
    grid->scrollTo(grid->currentIndex());
  }
}

void SettingsCommands::DeltaT() {
  TTableEngine& engine = FWindow.Engine();
  if (engine.GetCalculating()) return;
  // The dialog gets the program's Delta T model and the Delta T folder path. Nothing from the
  // dialog is passed to the engine here.
  DeltaTDialog dialog(ProgramDeltaTModel(), FWindow.Folders().DeltaT.toStdString(), &FWindow);
  if (dialog.exec() != QDialog::Accepted) return;
  // The status line names the Delta T sources; the table converts with the new model.
  FWindow.RunCalculation([&engine] {
    engine.UpdateStatus();
    engine.CalculateTable();
    return true;
  });
}

}  // namespace qv::app
