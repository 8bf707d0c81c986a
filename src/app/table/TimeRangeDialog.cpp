/*
 * Dialog that edits a time range as two Julian-day values. Each field starts from the text
 * TimeRangeFieldText makes of its day and is checked through Read when it is left. accept reads
 * both fields again, orders the pair and only then stores it. Read turns the engine's exception
 * into a message string, with empty meaning success, which is the form the field checkers take.
 */
#include "app/table/TimeRangeDialog.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <exception>

#include "app/common/FieldCheck.h"
#include "tables/TimeRangeInput.h"

namespace qv::app {

TimeRangeDialog::TimeRangeDialog(double jdStart, double jdStop, TDate& date, QWidget* parent)
    : QDialog(parent), FDate(date), FStart(jdStart), FStop(jdStop) {
  setObjectName(QStringLiteral("timeRangeDialog"));
  setWindowTitle(tr("Time range"));
  FStartEdit = new QLineEdit(QString::fromStdString(TimeRangeFieldText(jdStart)), this);
  FStopEdit = new QLineEdit(QString::fromStdString(TimeRangeFieldText(jdStop)), this);
  FStartEdit->setObjectName(QStringLiteral("start"));
  FStopEdit->setObjectName(QStringLiteral("stop"));
  auto* form = new QFormLayout;
  form->addRow(tr("Start"), FStartEdit);
  form->addRow(tr("Stop"), FStopEdit);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  QPushButton* cancel = buttons->button(QDialogButtonBox::Cancel);
  // Leaving a field only checks it; OK reads both and puts them in order.
  auto check = [this](const QString& text) {
    // The parsed value is thrown away here; only the message matters.
    double jd = 0;
    return Read(text, jd);
  };
  CheckOnLeave(FStartEdit, cancel, check);
  CheckOnLeave(FStopEdit, cancel, check);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(form);
  layout->addWidget(buttons);
  setMinimumWidth(300);
}

QString TimeRangeDialog::Read(const QString& text, double& jd) const {
  try {
    jd = ReadTimeRangeField(text.toStdString(), FDate);
    return {};
  } catch (const std::exception& e) {
    return QString::fromStdString(e.what());
  }
}

void TimeRangeDialog::accept() {
  // Both start from the stored range, and FStart and FStop change only after both fields have been
  // read, so a refused Stop leaves the old range whole and the dialog open.
  double start = FStart;
  double stop = FStop;
  if (!CheckField(this, FStartEdit, [&](const QString& t) { return Read(t, start); })) return;
  if (!CheckField(this, FStopEdit, [&](const QString& t) { return Read(t, stop); })) return;
  OrderTimeRange(start, stop);
  FStart = start;
  FStop = stop;
  QDialog::accept();
}

}  // namespace qv::app
