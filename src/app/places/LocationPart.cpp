/*
 * Opens the user's places store and runs the location database dialog over it, writing the chosen
 * place into an observer. Both the main window's "location" command and the location editor it is
 * handed go through EditObserver and share the map's expanded state in FExpanded, so the map stays
 * shown or hidden from one run to the next. A store that fails to open is reported with a likely
 * reason read from its file. ChooseLocation edits a copy of the engine's location and gives it to
 * the engine, followed by a recalculation, only when a place was chosen.
 */
#include "app/places/LocationPart.h"

#include <QAction>
#include <QApplication>
#include <QFileInfo>
#include <QMessageBox>
#include <optional>

#include "app/places/LocationDatabaseDialog.h"
#include "app/window/MainWindow.h"
#include "observer/PlacesStore.h"

namespace qv::app {

namespace {

// Why the store of places could not be opened, as far as its file tells: the store's
// own message says only that it failed.
QString StoreProblem(const QString& file) {
  const QFileInfo info(file);
  // A missing file means creating it failed; a folder that exists but cannot be written is named,
  // since that is the likely cause.
  if (!info.exists()) {
    const QFileInfo folder(info.absolutePath());
    return folder.isDir() && !folder.isWritable()
               ? QObject::tr("its folder %1 may not be written").arg(folder.filePath())
               : QObject::tr("it could not be made");
  }
  if (!info.isFile()) return QObject::tr("it is not a regular file");
  // The checks run from the file's existence, through its kind, to its permissions, so the last
  // answer is left for a file that opens but does not read as a store.
  if (!info.isReadable() || !info.isWritable()) return QObject::tr("it may not be read and written");
  return QObject::tr("it is damaged or no store of places (move it away, and a new one is made)");
}

}  // namespace

bool EditObserver(QWidget* parent, const AppFolders& folders, TObserverData& observer, bool* expanded) {
  // The optional lets the store be built inside the try and still outlive it for the dialog.
  std::optional<TPlacesStore> store;
  try {
    store.emplace(TPlacesStore::OpenOrCreate(folders.PlacesFile.toStdString(),
                                             (folders.Program + QStringLiteral("/Places")).toStdString()));
  } catch (const std::exception& e) {
    QMessageBox::critical(parent, QApplication::applicationName(),
                          QString::fromStdString(e.what()) + QStringLiteral("\n") + folders.PlacesFile +
                              QStringLiteral(": ") + StoreProblem(folders.PlacesFile));
    return false;
  }
  // A null `expanded` starts the dialog collapsed.
  LocationDatabaseDialog dialog(*store, folders.Program + QStringLiteral("/Places/Land.txt"),
                                expanded && *expanded, parent);
  dialog.LocateObserver(observer);
  // ChooseFor runs only after OK, so Cancel leaves `observer` untouched.
  const bool chosen = dialog.exec() == QDialog::Accepted && dialog.ChooseFor(observer);
  // The map state is written back even after Cancel, so the next run opens the same way.
  if (expanded) *expanded = dialog.Expanded();
  return chosen;
}

LocationPart::LocationPart(MainWindow& window) : QObject(&window), FWindow(window) {
  QAction* action = window.TakeOverCommand(QStringLiteral("location"));
  connect(action, &QAction::triggered, this, &LocationPart::ChooseLocation);
  connect(&window, &MainWindow::statusRefreshed, this,
          [this, action] { action->setEnabled(FWindow.Availability().Location); });
  // Sets the initial state, since statusRefreshed has not yet been emitted.
  action->setEnabled(window.Availability().Location);
  window.SetLocationEditor([this](QWidget* parent, TObserverData& observer) {
    return EditObserver(parent, FWindow.Folders(), observer, &FExpanded);
  });
}

void LocationPart::ChooseLocation() {
  TObserverData observer;
  // The engine's settings are left alone until a place is chosen; a cancelled dialog only drops
  // this copy.
  observer.Assign(FWindow.Engine().GetSettings().Location);
  observer.SetOnChanged({});
  if (!EditObserver(&FWindow, FWindow.Folders(), observer, &FExpanded)) return;
  FWindow.RunCalculation([&] {
    FWindow.Engine().SetLocation(observer);
    FWindow.Engine().CalculateTable();
    return true;
  });
}

}  // namespace qv::app
