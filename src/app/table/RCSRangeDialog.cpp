/*
 * Edits the start year, start month and number of months of a TRCSRange. Each field is checked by
 * its own month-range reader when it is left. OK checks the three fields in turn and only then
 * builds the range from all three texts. Range() keeps the range passed in until OK succeeds.
 */
#include "app/table/RCSRangeDialog.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <exception>

#include "app/common/FieldCheck.h"
#include "time/MonthRange.h"

namespace qv::app {

namespace {

// A field reader around one of the month-range readers: its message, or empty.
template <typename Reader>
FieldReader Checked(Reader read) {
  // The reader's result is ignored. Only whether it throws matters, and its exception text becomes
  // the message.
  return [read](const QString& text) {
    try {
      read(text.toStdString());
      return QString();
    } catch (const std::exception& e) {
      return QString::fromStdString(e.what());
    }
  };
}

}  // namespace

RCSRangeDialog::RCSRangeDialog(const TRCSRange& range, QWidget* parent) : QDialog(parent), FRange(range) {
  setObjectName(QStringLiteral("rcsRangeDialog"));
  setWindowTitle(tr("Time range"));
  auto* start = new QGroupBox(tr("Start:"), this);
  // The fields start from the range passed in.
  FYear = new QLineEdit(QString::number(range.YearStart), start);
  FMonth = new QLineEdit(QString::number(range.MonthStart), start);
  FCount = new QLineEdit(QString::number(range.NumMonths), this);
  FYear->setObjectName(QStringLiteral("year"));
  FMonth->setObjectName(QStringLiteral("month"));
  FCount->setObjectName(QStringLiteral("months"));
  auto* startForm = new QFormLayout(start);
  startForm->addRow(tr("Year"), FYear);
  startForm->addRow(tr("Month"), FMonth);
  auto* countForm = new QFormLayout;
  countForm->addRow(QStringLiteral("Number of months "), FCount);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  QPushButton* cancel = buttons->button(QDialogButtonBox::Cancel);
  CheckOnLeave(FYear, cancel, Checked(ReadMonthRangeYear));
  CheckOnLeave(FMonth, cancel, Checked(ReadMonthRangeMonth));
  CheckOnLeave(FCount, cancel, Checked(ReadMonthRangeCount));
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(start);
  layout->addLayout(countForm);
  layout->addWidget(buttons);
}

void RCSRangeDialog::accept() {
  // The order of the completing read: year, number of months, month.
  if (!CheckField(this, FYear, Checked(ReadMonthRangeYear))) return;
  if (!CheckField(this, FCount, Checked(ReadMonthRangeCount))) return;
  if (!CheckField(this, FMonth, Checked(ReadMonthRangeMonth))) return;
  // ReadMonthRange takes its arguments in the order year, count, month, not in the on-screen
  // order.
  FRange = ReadMonthRange(FYear->text().toStdString(), FCount->text().toStdString(),
                          FMonth->text().toStdString());
  QDialog::accept();
}

}  // namespace qv::app
