/*
 * Edits one daylight-saving rule in a window: a description, a shift in minutes, the years in
 * which the rule is valid (with an optional last year), a whole-year flag, and two ChangeRuleBox
 * group boxes for the start and the end of DST. The dialog constructor fills every control from a
 * TDSTRuleEditorState, and State() reads them all back into a new one. The dialog itself neither
 * stores nor encodes anything. Each ChangeRuleBox maps combo-box indexes directly onto the fields
 * of TChangeRuleControls, so Load and Controls must stay exact inverses. Both classes rerun
 * UpdateEnabled on each toggle, so only the controls that apply can be changed.
 */
#include "app/places/DSTRuleEditorDialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "time/Calendars.h"

namespace qv::app {

// The controls of one change rule: a date, or a weekday of a month with an offset.
class ChangeRuleBox : public QGroupBox {
 public:
  // Combo-box indexes are the stored values. Hour index h is hour h, occurrence 0..4 runs from
  // first to last, the weekday index is the number given to WeekdayName, and offset 0..2 means
  // before, none or after. The day and month boxes count from 1, so their index is the value minus
  // 1.
  ChangeRuleBox(const QString& title, const QString& dateKind, QWidget* parent) : QGroupBox(title, parent) {
    FDateKind = new QRadioButton(dateKind, this);
    FWeekdayKind = new QRadioButton(tr("rule defined by a weekday of a given month"), this);
    FHour = new QComboBox(this);
    for (int h = 0; h < 24; ++h) FHour->addItem(QString::number(h));
    FDay = new QComboBox(this);
    for (int d = 1; d <= 31; ++d) FDay->addItem(QStringLiteral("%1.").arg(d));
    // There are two month boxes, one for each rule kind, and both feed the single Month field.
    FDateMonth = MonthBox();
    FOccurrence = new QComboBox(this);
    FOccurrence->addItems({tr("first"), tr("second"), tr("third"), tr("fourth"), tr("last")});
    FWeekday = new QComboBox(this);
    for (int w = 0; w < 7; ++w) FWeekday->addItem(QString::fromStdString(WeekdayName(w)));
    FWeekdayMonth = MonthBox();
    FOffset = new QComboBox(this);
    FOffset->addItems({tr("day before the specified day"), tr("no offset (specified day)"),
                       tr("day after the specified day")});

    auto* grid = new QGridLayout(this);
    auto* at = new QHBoxLayout;
    at->addWidget(new QLabel(tr("at"), this));
    at->addWidget(FHour);
    at->addWidget(new QLabel(QStringLiteral(":00"), this));
    at->addStretch();
    grid->addLayout(at, 0, 0, 1, 2);
    grid->addWidget(FDateKind, 1, 0, 1, 2);
    auto* date = new QHBoxLayout;
    date->addSpacing(20);
    date->addWidget(FDay);
    date->addWidget(FDateMonth);
    date->addStretch();
    grid->addLayout(date, 2, 0, 1, 2);
    grid->addWidget(FWeekdayKind, 3, 0, 1, 2);
    auto* weekday = new QHBoxLayout;
    weekday->addSpacing(20);
    weekday->addWidget(new QLabel(tr("on"), this));
    weekday->addWidget(FOccurrence);
    weekday->addWidget(FWeekday);
    weekday->addWidget(new QLabel(tr("in"), this));
    weekday->addWidget(FWeekdayMonth);
    weekday->addStretch();
    grid->addLayout(weekday, 4, 0, 1, 2);
    auto* offset = new QHBoxLayout;
    offset->addSpacing(20);
    offset->addWidget(new QLabel(tr("offset"), this));
    offset->addWidget(FOffset);
    offset->addStretch();
    grid->addLayout(offset, 5, 0, 1, 2);
    // Both radio buttons have this box as their parent, so they are auto-exclusive. Checking
    // either one toggles FDateKind, so this one connection covers both.
    connect(FDateKind, &QRadioButton::toggled, this, [this] { UpdateEnabled(); });
  }

  // Expects Hour 0..23, Day 1..31, Month 1..12, Occurrence 0..4, Weekday 0..6 and Offset 0..2,
  // matching the items added in the constructor.
  void Load(const TChangeRuleControls& c) {
    (c.WeekdayKind ? FWeekdayKind : FDateKind)->setChecked(true);
    FHour->setCurrentIndex(c.Hour);
    FDay->setCurrentIndex(c.Day - 1);
    // The month is copied into both boxes, so switching the kind later keeps the same month; for
    // example, Month 3 sets index 2 in each box.
    FDateMonth->setCurrentIndex(c.Month - 1);
    FWeekdayMonth->setCurrentIndex(c.Month - 1);
    FOccurrence->setCurrentIndex(c.Occurrence);
    FWeekday->setCurrentIndex(c.Weekday);
    FOffset->setCurrentIndex(c.Offset);
    // This call is needed when the weekday kind is loaded into a fresh box: FDateKind was
    // unchecked and stays unchecked, so toggled never fires and the slot would not run.
    UpdateEnabled();
  }

  TChangeRuleControls Controls() const {
    TChangeRuleControls c;
    c.WeekdayKind = FWeekdayKind->isChecked();
    c.Hour = FHour->currentIndex();
    c.Day = FDay->currentIndex() + 1;
    // Only the month box of the chosen kind counts. The other kind's fields are still read from
    // their controls, even when those controls are disabled.
    c.Month = (c.WeekdayKind ? FWeekdayMonth : FDateMonth)->currentIndex() + 1;
    c.Occurrence = FOccurrence->currentIndex();
    c.Weekday = FWeekday->currentIndex();
    c.Offset = FOffset->currentIndex();
    return c;
  }

  // Only the controls of the chosen kind are enabled.
  void UpdateEnabled() {
    const bool weekday = FWeekdayKind->isChecked();
    for (QWidget* w : {static_cast<QWidget*>(FDay), static_cast<QWidget*>(FDateMonth)}) w->setEnabled(!weekday);
    // The offset is grouped with the weekday controls, so it is editable only for weekday rules.
    // FHour is in neither list and stays enabled for both kinds.
    for (QWidget* w : {static_cast<QWidget*>(FOccurrence), static_cast<QWidget*>(FWeekday),
                       static_cast<QWidget*>(FWeekdayMonth), static_cast<QWidget*>(FOffset)})
      w->setEnabled(weekday);
  }

 private:
  // Items 1..12 from MonthName, so the index is the month minus 1.
  QComboBox* MonthBox() {
    auto* box = new QComboBox(this);
    for (int m = 1; m <= 12; ++m) box->addItem(QString::fromStdString(MonthName(m)));
    return box;
  }

  // The widgets are children of this box, and Qt deletes them with it; these pointers do not own
  // them.
  QRadioButton* FDateKind;
  QRadioButton* FWeekdayKind;
  QComboBox* FHour;
  QComboBox* FDay;
  QComboBox* FDateMonth;
  QComboBox* FOccurrence;
  QComboBox* FWeekday;
  QComboBox* FWeekdayMonth;
  QComboBox* FOffset;
};

// QSpinBox clamps setValue to its range, so a state outside 0..240 minutes or outside the years
// 1900..4000 is shown clamped and returned clamped by State().
DSTRuleEditorDialog::DSTRuleEditorDialog(const TDSTRuleEditorState& state, QWidget* parent) : QDialog(parent) {
  setWindowTitle(tr("Daylight Savings Time Rule"));
  FDescription = new QLineEdit(QString::fromStdString(state.Description), this);
  // QLineEdit truncates text that is already longer than the new maximum, so a description over
  // 128 characters is shortened as soon as it is loaded.
  FDescription->setMaxLength(128);
  FShift = new QSpinBox(this);
  FShift->setRange(0, 240);
  // The step of 30 applies only to the arrows; a typed value such as 45 is still accepted.
  FShift->setSingleStep(30);
  FShift->setValue(state.Shift);
  FYearFrom = new QSpinBox(this);
  FYearFrom->setRange(1900, 4000);
  FYearFrom->setValue(state.YearFrom);
  FYearLimited = new QCheckBox(tr("to"), this);
  FYearLimited->setChecked(state.YearLimited);
  FYearTo = new QSpinBox(this);
  FYearTo->setRange(1900, 4000);
  // The last year is loaded even when it is not limited. Its spin box is then disabled, but
  // State() still reads it.
  FYearTo->setValue(state.YearTo);
  FWholeYear = new QCheckBox(tr("Whole year"), this);
  FWholeYear->setChecked(state.WholeYear);
  FStart = new ChangeRuleBox(tr("DST starts (local time)"), tr("rule defined by a specific beginning date"), this);
  FStop = new ChangeRuleBox(tr("DST ends (local daylight time)"), tr("rule defined by a specific ending date"), this);
  FStart->Load(state.Start);
  FStop->Load(state.Stop);

  auto* top = new QGridLayout;
  top->addWidget(new QLabel(tr("Description"), this), 0, 0);
  top->addWidget(FDescription, 0, 1, 1, 4);
  top->addWidget(new QLabel(tr("Time shift during DST"), this), 1, 0);
  auto* shift = new QHBoxLayout;
  shift->addWidget(FShift);
  shift->addWidget(new QLabel(tr("minutes"), this));
  shift->addStretch();
  top->addLayout(shift, 1, 1, 1, 4);
  top->addWidget(new QLabel(tr("Rule is valid in years"), this), 2, 0);
  auto* years = new QHBoxLayout;
  years->addWidget(FYearFrom);
  years->addWidget(new QLabel(QStringLiteral("-"), this));
  years->addWidget(FYearLimited);
  years->addWidget(FYearTo);
  years->addStretch();
  top->addLayout(years, 2, 1, 1, 4);
  top->addWidget(FWholeYear, 3, 1, 1, 4);

  auto* rules = new QHBoxLayout;
  rules->addWidget(FStart);
  rules->addWidget(FStop);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(top);
  layout->addLayout(rules);
  layout->addWidget(buttons);

  connect(FWholeYear, &QCheckBox::toggled, this, [this] { UpdateEnabled(); });
  // Turning "to" on resets the last year to the first year, so a rule from 1996 starts out valid
  // only in 1996. Turning it off keeps whatever value is there.
  connect(FYearLimited, &QCheckBox::toggled, this, [this](bool on) {
    if (on) FYearTo->setValue(FYearFrom->value());
    UpdateEnabled();
  });
  // The signals are connected after the check boxes were set, so this first call puts the enabled
  // states in line with the loaded state.
  UpdateEnabled();
}

// Disabling a whole ChangeRuleBox disables its children. Qt keeps the states each child set for
// itself, so they come back unchanged when the box is enabled again.
void DSTRuleEditorDialog::UpdateEnabled() {
  FYearTo->setEnabled(FYearLimited->isChecked());
  FStart->setEnabled(!FWholeYear->isChecked());
  FStop->setEnabled(!FWholeYear->isChecked());
}

// Disabled controls are read as well, so their last values are part of the returned state.
TDSTRuleEditorState DSTRuleEditorDialog::State() const {
  TDSTRuleEditorState s;
  s.Description = FDescription->text().toStdString();
  s.Shift = FShift->value();
  s.YearFrom = FYearFrom->value();
  s.YearLimited = FYearLimited->isChecked();
  s.YearTo = FYearTo->value();
  s.WholeYear = FWholeYear->isChecked();
  s.Start = FStart->Controls();
  s.Stop = FStop->Controls();
  return s;
}

}  // namespace qv::app
