/*
 * Lets the user pick a table type and edit its settings, all held in the dialog's model. Selecting
 * a row in the type list makes the model select that type. Each setting is a label with a button:
 * clicking it either toggles the setting in the model (equinox, time scale) or opens a sub-dialog
 * whose accepted result is stored in the model. After every change, Refresh asks the model for
 * each setting's state and text and redraws all seven rows. The location row is editable only
 * after SetLocationEditor has supplied an editor.
 */
#include "app/table/TableTypeDialog.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/table/BodySelectionDialog.h"
#include "app/table/EclipseFilterDialog.h"
#include "app/table/RCSRangeDialog.h"
#include "app/table/TimeRangeDialog.h"
#include "app/table/TimeShiftModeDialog.h"

namespace qv::app {

namespace {

// Shows a setting in one of its four states.
void ShowState(QLabel* label, QPushButton* button, TSettingState state) {
  const bool hidden = state == ssHidden;
  label->setVisible(!hidden);
  button->setVisible(!hidden);
  // A fixed setting reads like a label (shown, not clickable); a disabled one greys out.
  const bool fixed = state == ssFixed;
  // ssDisabled keeps both widgets visible but greyed out. ssFixed keeps the button enabled but
  // flat, ignoring the mouse and unable to take focus, with its label enabled.
  button->setEnabled(state == ssEditable || fixed);
  button->setFlat(fixed);
  button->setAttribute(Qt::WA_TransparentForMouseEvents, fixed);
  button->setFocusPolicy(fixed ? Qt::NoFocus : Qt::StrongFocus);
  label->setEnabled(state != ssDisabled);
}

}  // namespace

TableTypeDialog::TableTypeDialog(const TTableSettings& settings, TDate& date, QWidget* parent)
    : QDialog(parent), FModel(settings), FDate(date) {
  setObjectName(QStringLiteral("tableTypeDialog"));
  setWindowTitle(tr("Table type and settings"));

  FTypes = new QListWidget(this);
  for (int t = 0; t < kTableTypeCount; ++t)
    FTypes->addItem(QString::fromStdString(TableTypeCaption(static_cast<TTableType>(t))));
  // The settings' table type gives the starting row, so the list must follow TTableType's order.
  // This runs before the currentRowChanged connection, so it does not call SelectType.
  FTypes->setCurrentRow(static_cast<int>(FModel.Settings().TableType));
  // Wide enough for the longest caption without a horizontal scroll bar.
  FTypes->setMinimumWidth(FTypes->sizeHintForColumn(0) + 2 * FTypes->frameWidth() + 24);
  FTypes->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  connect(FTypes, &QListWidget::currentRowChanged, this, [this](int row) {
    // A row of -1 means no current item and changes nothing.
    if (row < 0) return;
    FModel.SelectType(static_cast<TTableType>(row));
    Refresh();
  });
  connect(FTypes, &QListWidget::itemDoubleClicked, this, &QDialog::accept);

  auto* box = new QGroupBox(tr("Settings"), this);
  auto* grid = new QGridLayout(box);
  auto addRow = [&](const QString& caption, const char* name) {
    Row row{new QLabel(caption, box), new QPushButton(box)};
    row.Button->setObjectName(QString::fromLatin1(name));
    row.Button->setMinimumWidth(170);
    // The caption's access key goes to its setting.
    row.Label->setBuddy(row.Button);
    // Each row is placed below the rows added before it.
    const int r = grid->rowCount();
    grid->addWidget(row.Label, r, 0);
    grid->addWidget(row.Button, r, 1);
    return row;
  };
  FBody = addRow(tr("Body:"), "body");
  FEquinox = addRow(tr("Equinox:"), "equinox");
  FTimeScale = addRow(tr("Time scale:"), "timeScale");
  FTimeShift = addRow(tr("Time shift:"), "timeShift");
  FRange = addRow(tr("Time range:"), "timeRange");
  FLocation = addRow(tr("Location:"), "location");
  FFilter = addRow(tr("Eclipse filter:"), "filter");
  // A stretching row after the last setting keeps the settings packed at the top.
  grid->setRowStretch(grid->rowCount(), 1);

  connect(FBody.Button, &QPushButton::clicked, this, &TableTypeDialog::EditBody);
  connect(FEquinox.Button, &QPushButton::clicked, this, [this] {
    FModel.ToggleEquinox();
    Refresh();
  });
  connect(FTimeScale.Button, &QPushButton::clicked, this, [this] {
    FModel.ToggleTimeScale();
    Refresh();
  });
  connect(FTimeShift.Button, &QPushButton::clicked, this, &TableTypeDialog::EditTimeShift);
  connect(FRange.Button, &QPushButton::clicked, this, &TableTypeDialog::EditTimeRange);
  connect(FFilter.Button, &QPushButton::clicked, this, &TableTypeDialog::EditFilter);
  connect(FLocation.Button, &QPushButton::clicked, this, &TableTypeDialog::EditLocation);

  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  auto* body = new QHBoxLayout;
  body->addWidget(FTypes, 3);
  body->addWidget(box, 2);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(body);
  layout->addWidget(buttons);
  Refresh();
}

QPushButton* TableTypeDialog::SettingButton(const char* name) const {
  // Finds a setting's button by the object name given in addRow, such as "body".
  return findChild<QPushButton*>(QString::fromLatin1(name));
}

void TableTypeDialog::Refresh() {
  const TTableTypeDialogStates states = FModel.States();
  ShowState(FBody.Label, FBody.Button, states.Body);
  ShowState(FEquinox.Label, FEquinox.Button, states.Equinox);
  ShowState(FTimeScale.Label, FTimeScale.Button, states.TimeScale);
  ShowState(FFilter.Label, FFilter.Button, states.Filter);
  // The time range is always editable. The time shift and location states are decided here rather
  // than by States.
  ShowState(FRange.Label, FRange.Button, ssEditable);
  ShowState(FTimeShift.Label, FTimeShift.Button, FModel.TimeShiftEditable() ? ssEditable : ssDisabled);
  ShowState(FLocation.Label, FLocation.Button, FLocationEditor ? ssEditable : ssFixed);

  FBody.Button->setText(QString::fromStdString(FModel.BodyText()));
  FEquinox.Button->setText(QString::fromStdString(FModel.EquinoxText()));
  FTimeScale.Button->setText(QString::fromStdString(FModel.TimeScaleText()));
  FTimeShift.Button->setText(QString::fromStdString(FModel.TimeShiftText()));
  FRange.Button->setText(QString::fromStdString(FModel.RangeText()));
  FLocation.Button->setText(QString::fromStdString(FModel.PlaceText()));
  FFilter.Button->setText(QString::fromStdString(FModel.FilterText()));
}

void TableTypeDialog::EditBody() {
  const TTableSettings& s = FModel.Settings();
  BodySelectionDialog dialog(TableTypeAllowedBodies(s.TableType), s.Body, this);
  // Cancel or a missing selection (0xFF) leaves the body unchanged.
  if (dialog.exec() != QDialog::Accepted || dialog.SelectedBody() == 0xFF) return;
  FModel.SetBody(dialog.SelectedBody());
  Refresh();
}

void TableTypeDialog::EditTimeShift() {
  const TTableSettings& s = FModel.Settings();
  TimeShiftModeDialog dialog(s.TimeShiftMode, s.Location, this);
  if (dialog.exec() != QDialog::Accepted) return;
  FModel.SetTimeShiftMode(dialog.Mode());
  Refresh();
}

void TableTypeDialog::SetLocationEditor(LocationEditor editor) {
  FLocationEditor = std::move(editor);
  Refresh();
}

void TableTypeDialog::EditLocation() {
  if (!FLocationEditor) return;
  TObserverData observer;
  // The editor works on a copy of the settings' location whose change callback has been cleared.
  observer.Assign(FModel.Settings().Location);
  observer.SetOnChanged({});
  // A false result from the editor leaves the model unchanged.
  if (!FLocationEditor(this, observer)) return;
  FModel.SetLocation(observer);
  Refresh();
}

void TableTypeDialog::EditFilter() {
  const TTableSettings& s = FModel.Settings();
  const int mode = EclipseFilterDialog::ModeOfTableType(s.TableType);
  // Table types without an eclipse filter open no dialog.
  if (mode < 0) return;
  EclipseFilterDialog dialog(mode, s.EclipseFilter, this);
  if (dialog.exec() != QDialog::Accepted) return;
  FModel.SetEclipseFilter(dialog.Filter());
  Refresh();
}

void TableTypeDialog::EditTimeRange() {
  const TTableSettings& s = FModel.Settings();
  // Month-range types edit year, month and count in RCSRangeDialog. All other types edit a start
  // and stop instant in TimeRangeDialog.
  if (UsesMonthRange(s.TableType)) {
    RCSRangeDialog dialog(s.RCSRange, this);
    if (dialog.exec() == QDialog::Accepted) FModel.SetRCSRange(dialog.Range());
  } else {
    TimeRangeDialog dialog(s.JDStart, s.JDStop, FDate, this);
    if (dialog.exec() == QDialog::Accepted) FModel.SetTimeRange(dialog.JDStart(), dialog.JDStop());
  }
  // Refresh also runs after Cancel, when it redraws unchanged values.
  Refresh();
}

}  // namespace qv::app
