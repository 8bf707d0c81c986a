#pragma once
// "Daylight Savings Time Rules": every rule of the store by description (narrowed by
// "Search for" to those whose description holds the typed words anywhere), the
// selected rule in words below, insert, edit and delete; OK (or a double-click) hands the
// selected rule's ID to the caller. What is inserted, edited or deleted here is stored
// only when the window closes with OK; Cancel undoes all of it.
#include <QDialog>
#include <cstdint>
#include <functional>

#include "observer/PlacesStore.h"

class QLabel;
class QLineEdit;
class QListWidget;

namespace qv::app {

class DSTRulesDialog : public QDialog {
  Q_OBJECT

 public:
  DSTRulesDialog(TPlacesStore& store, QWidget* parent = nullptr);

  // The selected rule's ID, -1 when none.
  int64_t SelectedRuleId() const;
  void SelectRule(int64_t id);
  QLineEdit* SearchField() const { return FSearch; }
  QListWidget* List() const { return FList; }

  void InsertRule();
  void EditRule();
  void DeleteRule();
  void done(int result) override;

 private:
  void Reload(int64_t selectId);
  void ShowDescription();
  // Store errors are shown and the list stays as it is.
  bool Guard(const std::function<void()>& action);

  TPlacesStore& FStore;
  TPlacesChanges FChanges;
  QLineEdit* FSearch;
  QListWidget* FList;
  QLabel* FDescription;
};

}  // namespace qv::app
