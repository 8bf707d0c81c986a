/*
 * Lists the allowed bodies by name and keeps their codes in FBodies in the same order, so a list
 * row maps straight back to a body code. The current body is preselected; when it is not in the
 * list, the first row is selected instead.
 */
#include "app/table/BodySelectionDialog.h"

#include <QDialogButtonBox>
#include <QListWidget>
#include <QVBoxLayout>

#include "tables/BodySelection.h"

namespace qv::app {

BodySelectionDialog::BodySelectionDialog(const TBodySet& allowed, std::uint8_t current, QWidget* parent)
    : QDialog(parent), FBodies(BodySelectionList(allowed)) {
  setObjectName(QStringLiteral("bodySelectionDialog"));
  setWindowTitle(tr("Body selection"));
  FList = new QListWidget(this);
  for (std::size_t i = 0; i < FBodies.size(); ++i) {
    FList->addItem(QString::fromStdString(BodyName(FBodies[i])));
    if (FBodies[i] == current) FList->setCurrentRow(static_cast<int>(i));
  }
  // With an empty list no row gets selected, and SelectedBody then gives 0xFF.
  if (FList->currentRow() < 0 && FList->count() > 0) FList->setCurrentRow(0);
  connect(FList, &QListWidget::itemDoubleClicked, this, &QDialog::accept);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(FList);
  layout->addWidget(buttons);
  resize(240, 300);
}

// Gives 0xFF when no row is selected. EditBody in TableTypeDialog tests for that value before
// taking the body.
std::uint8_t BodySelectionDialog::SelectedBody() const {
  const int row = FList->currentRow();
  return row >= 0 && row < static_cast<int>(FBodies.size()) ? FBodies[static_cast<std::size_t>(row)]
                                                             : std::uint8_t{0xFF};
}

}  // namespace qv::app
