/*
 * Builds the "Type" and "Start" radio groups and uses their button ids as the values. A type
 * button's id is its index in FindTypeCaptions, read back as a TSearchType. The start ids are 0
 * for "in first row" and 1 for "in current row". The constructor selects stMax and the first row.
 * SetColumn changes only the bold column label.
 */
#include "app/table/FindDialog.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

#include "tables/FindInColumn.h"

namespace qv::app {

FindDialog::FindDialog(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("findDialog"));
  setWindowTitle(tr("Find value in column"));
  FColumn = new QLabel(this);
  FColumn->setWordWrap(true);
  QFont bold = FColumn->font();
  bold.setBold(true);
  FColumn->setFont(bold);

  auto* typeBox = new QGroupBox(tr("Type"), this);
  auto* typeLayout = new QGridLayout(typeBox);
  FType = new QButtonGroup(this);
  const auto& captions = FindTypeCaptions();
  for (int i = 0; i < static_cast<int>(captions.size()); ++i) {
    auto* radio = new QRadioButton(QString::fromLatin1(captions[static_cast<std::size_t>(i)]), typeBox);
    FType->addButton(radio, i);
    // Three buttons per column: caption i goes to row i % 3, column i / 3. For example, i = 4
    // lands in row 1 of column 1.
    typeLayout->addWidget(radio, i % 3, i / 3);  // global kinds left, local kinds right
  }
  auto* startBox = new QGroupBox(tr("Start"), this);
  auto* startLayout = new QVBoxLayout(startBox);
  FStart = new QButtonGroup(this);
  auto* first = new QRadioButton(tr("in first row"), startBox);
  auto* current = new QRadioButton(tr("in current row"), startBox);
  FStart->addButton(first, 0);
  FStart->addButton(current, 1);
  startLayout->addWidget(first);
  startLayout->addWidget(current);
  SetSearchType(stMax);
  SetFromCurrentRow(false);

  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(FColumn);
  layout->addWidget(typeBox);
  layout->addWidget(startBox);
  layout->addWidget(buttons);
}

void FindDialog::SetColumn(const QString& description) { FColumn->setText(description); }

// The checked id is taken as the type, so the captions must stay in TSearchType's order.
TSearchType FindDialog::SearchType() const { return static_cast<TSearchType>(FType->checkedId()); }

void FindDialog::SetSearchType(TSearchType type) {
  // A type with no matching button leaves the current choice as it is.
  if (QAbstractButton* b = FType->button(static_cast<int>(type))) b->setChecked(true);
}

bool FindDialog::FromCurrentRow() const { return FStart->checkedId() == 1; }

void FindDialog::SetFromCurrentRow(bool fromCurrent) { FStart->button(fromCurrent ? 1 : 0)->setChecked(true); }

}  // namespace qv::app
