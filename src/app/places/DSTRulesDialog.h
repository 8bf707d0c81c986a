#pragma once
// "Daylight Savings Time Rules": every rule of the store by description, the selected
// rule in words below, insert, edit and delete; OK (or a double-click) hands the
// selected rule's ID to the caller.
#include <QDialog>
#include <cstdint>
#include <functional>

#include "observer/PlacesStore.h"

class QLabel;
class QListWidget;

namespace qv::app {

class DSTRulesDialog : public QDialog {
  Q_OBJECT

 public:
  DSTRulesDialog(TPlacesStore& store, QWidget* parent = nullptr);

  // The selected rule's ID, -1 when none.
  int64_t SelectedRuleId() const;
  void SelectRule(int64_t id);

  void InsertRule();
  void EditRule();
  void DeleteRule();

 private:
  void Reload(int64_t selectId);
  void ShowDescription();
  // Store errors are shown and the list stays as it is.
  bool Guard(const std::function<void()>& action);

  TPlacesStore& FStore;
  QListWidget* FList;
  QLabel* FDescription;
};

}  // namespace qv::app
