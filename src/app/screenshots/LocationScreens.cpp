/*
 * Builds a places store in a fresh temporary folder named after the process id, seeded from the
 * program's Places folder, and saves each location window over it. These are the database list
 * plain, the list expanded with the map at another city, the place editor, the rules list and a
 * rule editor. The folder is emptied before and removed after, so each run starts from the seed.
 * An exception anywhere in between makes the result false and still removes the folder.
 */
#include "app/screenshots/LocationScreens.h"

#include <QCoreApplication>
#include <QDir>

#include "app/places/DSTRuleEditorDialog.h"
#include "app/places/DSTRulesDialog.h"
#include "app/places/LocationDatabaseDialog.h"
#include "app/places/PlaceEditorDialog.h"
#include "app/window/AppFolders.h"
#include "observer/PlaceEditorModel.h"

namespace qv::app {

bool SaveLocationScreens(QWidget* parent, const AppFolders& folders,
                         const std::function<bool(QWidget&, const QString&)>& save) {
  const QString folder =
      QDir::tempPath() + QStringLiteral("/qv-screens-places-%1").arg(QCoreApplication::applicationPid());
  // Clears whatever an earlier run with the same process id left there.
  QDir(folder).removeRecursively();
  QDir().mkpath(folder);
  bool ok = true;
  try {
    TPlacesStore store = TPlacesStore::OpenOrCreate((folder + QStringLiteral("/user.db")).toStdString(),
                                                    (folders.Program + QStringLiteral("/Places")).toStdString());
    const QString land = folders.Program + QStringLiteral("/Places/Land.txt");
    TObserverData observer;  // Berlin (Germany)
    {
      // Each list lives in its own block, so the first is gone before the second opens over the
      // same store.
      LocationDatabaseDialog list(store, land, false, parent);
      list.LocateObserver(observer);
      ok = save(list, QStringLiteral("dialog-location-database")) && ok;
    }
    {
      LocationDatabaseDialog list(store, land, false, parent);
      list.SetMapAllowed(true);
      list.SetExpanded(true);
      list.LocateObserver(observer);
      list.SetCurrentRow(list.Model().FindCityPrefix("Rio de Janeiro"));
      ok = save(list, QStringLiteral("dialog-location-database-map")) && ok;
    }
    const auto sydney = store.FindPlace("Sydney", "Australia");
    // Without a seeded entry for Sydney, an editor for a new place is shown instead.
    PlaceEditorDialog editor(store, sydney ? TPlaceEditorModel::ForEdit(*sydney) : TPlaceEditorModel::ForNew(6),
                             parent);
    ok = save(editor, QStringLiteral("dialog-location-edit")) && ok;
    DSTRulesDialog rules(store, parent);
    ok = save(rules, QStringLiteral("dialog-dst-rules")) && ok;
    DSTRuleEditorDialog ruleEditor(
        LoadDSTRuleEditor("Chile (2023 -)", "2001609+##2001604+##202300000600"), parent);
    ok = save(ruleEditor, QStringLiteral("dialog-dst-rule")) && ok;
  } catch (const std::exception&) {
    ok = false;
  }
  QDir(folder).removeRecursively();
  return ok;
}

}  // namespace qv::app
