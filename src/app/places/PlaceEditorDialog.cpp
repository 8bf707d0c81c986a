/*
 * Edits one place through a TPlaceEditorModel, which holds every value; the position, elevation
 * and zone fields show text made from the model and give typed text back to it when focus leaves
 * them. FShown keeps each field's text as last shown, so text left unchanged is not read again.
 * One event filter on every field handles entering and leaving, and makes Return move on.
 * Attaching or detaching rules and storing the place all write to the store while FChanges is
 * open, and done commits these writes on OK and rolls them back otherwise.
 */
#include "app/places/PlaceEditorDialog.h"

#include <QApplication>
#include <QAbstractItemView>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>
#include <initializer_list>

#include "app/places/DSTRulesDialog.h"
#include "observer/PlaceText.h"

namespace qv::app {

PlaceEditorDialog::PlaceEditorDialog(TPlacesStore& store, TPlaceEditorModel model, QWidget* parent)
    : QDialog(parent), FStore(store), FChanges(store), FModel(std::move(model)) {
  setWindowTitle(QString::fromStdString(FModel.Caption()));
  FRegion = new QLineEdit(QString::fromStdString(FModel.Region), this);
  FRegion->setMaxLength(50);
  FPlace = new QLineEdit(QString::fromStdString(FModel.Place), this);
  FPlace->setMaxLength(50);
  FContinent = new QComboBox(this);
  // Continents 0 to 7 are added in order, so the box index equals the model's Continent value, as
  // the next line and accept rely on.
  for (int c = 0; c <= 7; ++c) FContinent->addItem(QString::fromStdString(ContinentName(c)));
  FContinent->setCurrentIndex(FModel.Continent);
  FLatitude = new QLineEdit(this);
  FLongitude = new QLineEdit(this);
  FElevation = new QLineEdit(this);
  // Allows an optional minus sign and up to five digits; an empty field passes here and is left to
  // the model's Check.
  FElevation->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("-?[0-9]{0,5}")), this));
  FTimeZone = new QLineEdit(this);
  FTimeZone->setPlaceholderText(QStringLiteral("+0:00"));
  FRules = new QListWidget(this);
  FRules->setMinimumHeight(5 * fontMetrics().height());
  FMessage = new QLabel(this);
  FMessage->setObjectName(QStringLiteral("fieldMessage"));
  FMessage->setWordWrap(true);
  FMessage->setStyleSheet(QStringLiteral("color: #c00000"));
  FMessage->hide();
  // Names for the keyboard tests that drive the fields.
  FRegion->setObjectName(QStringLiteral("region"));
  FPlace->setObjectName(QStringLiteral("place"));
  FContinent->setObjectName(QStringLiteral("continent"));
  FLatitude->setObjectName(QStringLiteral("latitude"));
  FLongitude->setObjectName(QStringLiteral("longitude"));
  FElevation->setObjectName(QStringLiteral("elevation"));
  FTimeZone->setObjectName(QStringLiteral("timeZone"));
  FLatitude->setPlaceholderText(QStringLiteral("40.4168 N, -33.8688, 40 25 0 N"));
  FLongitude->setPlaceholderText(QStringLiteral("3.7038 W, 151.2093, 3 42 13 W"));

  auto* form = new QFormLayout;
  form->addRow(tr("Country / Region:"), FRegion);
  form->addRow(tr("Place:"), FPlace);
  form->addRow(tr("Continent:"), FContinent);
  form->addRow(tr("Latitude:"), FLatitude);
  form->addRow(tr("Longitude:"), FLongitude);
  auto* elevation = new QHBoxLayout;
  elevation->addWidget(FElevation);
  elevation->addWidget(new QLabel(tr("m"), this));
  form->addRow(tr("Elevation:"), elevation);
  form->addRow(tr("Time zone:"), FTimeZone);

  auto* rulesBox = new QGroupBox(tr("Daylight Savings Time Rule(s)"), this);
  auto* addRule = new QPushButton(tr("Add rule"), rulesBox);
  auto* removeRule = new QPushButton(tr("Remove rule"), rulesBox);
  auto* ruleButtons = new QVBoxLayout;
  ruleButtons->addWidget(addRule);
  ruleButtons->addWidget(removeRule);
  ruleButtons->addStretch();
  auto* rulesLayout = new QHBoxLayout(rulesBox);
  rulesLayout->addWidget(FRules, 1);
  rulesLayout->addLayout(ruleButtons);

  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(form);
  layout->addWidget(FMessage);
  layout->addWidget(rulesBox);
  layout->addWidget(buttons);
  setMinimumWidth(480);

  connect(addRule, &QPushButton::clicked, this, &PlaceEditorDialog::AddRule);
  connect(removeRule, &QPushButton::clicked, this, &PlaceEditorDialog::RemoveRule);
  connect(buttons, &QDialogButtonBox::accepted, this, &PlaceEditorDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  // The box and the rule list are filtered only for Return; the line edits also for focus.
  for (QWidget* field : std::initializer_list<QWidget*>{FRegion, FPlace, FContinent, FLatitude, FLongitude,
                                                          FElevation, FTimeZone, FRules})
    field->installEventFilter(this);
  // Filling FShown here, before any focus event, gives LeaveField its first text to compare
  // against.
  ShowFields();
  ReloadRules();
}

void PlaceEditorDialog::Show(QLineEdit* field, const std::string& text) {
  field->setText(QString::fromStdString(text));
  // The field's own text is kept, not `text`, so the comparison in LeaveField sees exactly what
  // the field holds.
  FShown[field] = field->text();
}

void PlaceEditorDialog::ShowFields() {
  Show(FLatitude, FModel.LatitudeText());
  Show(FLongitude, FModel.LongitudeText());
  Show(FElevation, FModel.ElevationText());
  Show(FTimeZone, FModel.TimeZoneText());
}

void PlaceEditorDialog::EnterField(QLineEdit* field) {
  // Entering latitude or longitude swaps the shown form for the edit form and records it, so
  // leaving without typing counts as unchanged.
  if (field == FLatitude) Show(field, FModel.LatitudeEditText());
  if (field == FLongitude) Show(field, FModel.LongitudeEditText());
}

void PlaceEditorDialog::LeaveField(QLineEdit* field) {
  // Text left as it was shown is not read again: the shown forms are rounded to the
  // second, the stored value is not.
  if (FShown.value(field) == field->text()) {
    ShowFields();
    return;
  }
  const std::string text = field->text().toStdString();
  if (field == FLatitude) FModel.LeaveLatitude(text);
  else if (field == FLongitude) FModel.LeaveLongitude(text);
  else if (field == FElevation) FModel.LeaveElevation(text);
  else if (field == FTimeZone) FModel.LeaveTimeZone(text);
  else return;
  ShowFields();
  ShowFieldMessage();
}

void PlaceEditorDialog::ShowFieldMessage() {
  // Only the first failing field's message is shown: with a bad latitude and a bad zone, the
  // latitude message appears until it reads.
  for (TPlaceEditorField field : {pefLatitude, pefLongitude, pefTimeZone}) {
    if (const auto message = FModel.FieldError(field)) {
      FMessage->setText(QString::fromStdString(*message));
      FMessage->show();
      return;
    }
  }
  FMessage->clear();
  FMessage->hide();
}

bool PlaceEditorDialog::eventFilter(QObject* watched, QEvent* event) {
  // Focus changes are handled only for line edits; the box and the list have none to read.
  if (auto* field = qobject_cast<QLineEdit*>(watched)) {
    if (event->type() == QEvent::FocusIn) EnterField(field);
    if (event->type() == QEvent::FocusOut) LeaveField(field);
  }
  if (event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    // Return moves on to the next field in every field, the continent box and the rule
    // list included; only the buttons take it as a press. An open continent list takes
    // it as the choice.
    const auto* combo = qobject_cast<QComboBox*>(watched);
    // Returning true swallows the key, so the dialog's default button is not pressed from a field.
    if ((key == Qt::Key_Return || key == Qt::Key_Enter) && !(combo && combo->view()->isVisible())) {
      focusNextChild();
      return true;
    }
  }
  return QDialog::eventFilter(watched, event);
}

void PlaceEditorDialog::ReloadRules() {
  FRules->clear();
  try {
    for (const auto& rule : FModel.LinkedRules(FStore)) {
      auto* item = new QListWidgetItem(QString::fromStdString(rule.Description), FRules);
      // The rule ID is carried in each item for RemoveRule to detach.
      item->setData(Qt::UserRole, static_cast<qlonglong>(rule.ID));
    }
  } catch (const std::exception& e) {
    QMessageBox::critical(this, QApplication::applicationName(), QString::fromStdString(e.what()));
  }
}

void PlaceEditorDialog::AddRule() {
  DSTRulesDialog chooser(FStore, this);
  // A negative SelectedRuleId means nothing was chosen.
  if (chooser.exec() != QDialog::Accepted || chooser.SelectedRuleId() < 0) {
    ReloadRules();  // the chooser may have changed descriptions
    return;
  }
  try {
    // The attachment is written into the store within FChanges, so Cancel undoes it.
    FModel.AttachRule(FStore, chooser.SelectedRuleId());
  } catch (const std::exception& e) {
    QMessageBox::critical(this, QApplication::applicationName(), QString::fromStdString(e.what()));
  }
  ReloadRules();
}

void PlaceEditorDialog::RemoveRule() {
  const QListWidgetItem* item = FRules->currentItem();
  if (!item) return;
  try {
    FModel.DetachRule(FStore, item->data(Qt::UserRole).toLongLong());
  } catch (const std::exception& e) {
    QMessageBox::critical(this, QApplication::applicationName(), QString::fromStdString(e.what()));
  }
  ReloadRules();
}

void PlaceEditorDialog::accept() {
  // A field still being typed in counts as left.
  if (auto* field = qobject_cast<QLineEdit*>(QApplication::focusWidget())) LeaveField(field);
  // A field whose text differs from what was last shown, though it never lost focus, is read as
  // well.
  for (QLineEdit* field : {FLatitude, FLongitude, FElevation, FTimeZone})
    if (FShown.value(field) != field->text()) LeaveField(field);
  FModel.Region = FRegion->text().trimmed().toStdString();
  FModel.Place = FPlace->text().trimmed().toStdString();
  FModel.Continent = FContinent->currentIndex();
  if (const auto error = FModel.Check()) {
    QMessageBox::critical(this, QApplication::applicationName(), QString::fromStdString(error->Message));
    // An error naming any other field lands on the time zone field.
    QLineEdit* field = error->Field == pefRegion      ? FRegion
                       : error->Field == pefPlace     ? FPlace
                       : error->Field == pefLatitude  ? FLatitude
                       : error->Field == pefLongitude ? FLongitude
                       : error->Field == pefElevation ? FElevation
                                                      : FTimeZone;
    field->setFocus();
    field->selectAll();
    return;
  }
  try {
    // A failed store keeps the dialog open with its values, and FPlaceId stays as it was.
    FPlaceId = FModel.Store(FStore);
  } catch (const std::exception& e) {
    QMessageBox::critical(this, QApplication::applicationName(), QString::fromStdString(e.what()));
    return;
  }
  // QDialog::accept ends in done with Accepted, which commits the writes.
  QDialog::accept();
}

void PlaceEditorDialog::done(int result) {
  try {
    // Reject, Escape or closing the window rolls back every store write made here, rules included.
    if (result == QDialog::Accepted)
      FChanges.Commit();
    else
      FChanges.Rollback();
  } catch (const std::exception& e) {
    QMessageBox::critical(this, QApplication::applicationName(), QString::fromStdString(e.what()));
    // A failed commit keeps the dialog open, so OK can be tried again or Cancel used; a failed
    // rollback still closes it.
    if (result == QDialog::Accepted) return;
  }
  QDialog::done(result);
}

}  // namespace qv::app
