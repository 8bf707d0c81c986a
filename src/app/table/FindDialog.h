#pragma once
// "Find value in column": the column's description, the search "Type" (minimum,
// maximum, extreme and their local kinds) and where to "Start".
#include <QDialog>

#include "tables/SimpleDataSeries.h"

class QButtonGroup;
class QLabel;

namespace qv::app {

class FindDialog : public QDialog {
  Q_OBJECT

 public:
  explicit FindDialog(QWidget* parent = nullptr);

  // Shows the column to search; keeps the last type and start.
  void SetColumn(const QString& description);
  TSearchType SearchType() const;
  void SetSearchType(TSearchType type);
  bool FromCurrentRow() const;
  void SetFromCurrentRow(bool fromCurrent);

 private:
  QLabel* FColumn;
  QButtonGroup* FType;
  QButtonGroup* FStart;
};

}  // namespace qv::app
