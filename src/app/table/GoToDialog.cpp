/*
 * Reads one field as a year or date through ReadYearOrDate, which uses the dialog's TDate, and
 * keeps the result in FInstant. Read gives a message for a refused text and an empty string
 * otherwise. It runs when the field is left (through CheckOnLeave) and again on OK (through
 * CheckField).
 */
#include "app/table/GoToDialog.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <exception>

#include "app/common/FieldCheck.h"
#include "time/Calendars.h"
#include "time/YearOrDateInput.h"

namespace qv::app {

namespace {

constexpr const char* kRangeMessage = "Date out of allowed range (-2999 .. 3000).";

}  // namespace

GoToDialog::GoToDialog(const QString& shown, TDate& date, QWidget* parent) : QDialog(parent), FDate(date) {
  setObjectName(QStringLiteral("goToDialog"));
  setWindowTitle(tr("Go To"));
  FField = new QLineEdit(shown, this);
  FField->selectAll();
  auto* form = new QFormLayout;
  form->addRow(tr("Year number or date"), FField);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  CheckOnLeave(FField, buttons->button(QDialogButtonBox::Cancel),
               [this](const QString& text) { return Read(text); });
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(form);
  layout->addWidget(buttons);
  setMinimumWidth(320);
}

QString GoToDialog::Read(const QString& text) {
  try {
    const std::optional<Extended> jd = ReadYearOrDate(text.toStdString(), FDate);
    if (!jd) {
      // A text that yields no instant clears FInstant without any message, so OK then cancels the
      // dialog.
      FInstant.reset();
      return {};
    }
    const double value = static_cast<double>(*jd);
    // Only instants inside the program's range are taken.
    if (!(value >= MinJD && value <= MaxJD)) return QString::fromLatin1(kRangeMessage);
    FInstant = value;
    return {};
  } catch (const std::exception& e) {
    // A parse failure becomes a message showing the exception's text.
    return QString::fromStdString(e.what());
  }
}

void GoToDialog::accept() {
  // Read runs again here, so FInstant matches the final text even when the field was never left.
  if (!CheckField(this, FField, [this](const QString& text) { return Read(text); })) return;
  if (!FInstant) {
    reject();  // an empty field cancels
    return;
  }
  QDialog::accept();
}

}  // namespace qv::app
