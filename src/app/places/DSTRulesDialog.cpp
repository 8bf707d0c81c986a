/*
 * Lists the DST rules of a TPlacesStore and lets the user insert, edit and delete them. Each
 * change is sent to the store right away, under a TPlacesChanges that done() commits on OK or
 * rolls back on any other result. Each list item carries the rule's ID at Qt::UserRole and its
 * encoded line at Qt::UserRole + 1, so selecting a rule and showing its description need no store
 * lookup. Reload rebuilds the whole list from ListRules, filtered by the search text, and then
 * restores a selection by ID. Store calls are wrapped in Guard, which shows any exception in a
 * message box.
 */
#include "app/places/DSTRulesDialog.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/places/DSTRuleEditorDialog.h"
#include "observer/DSTRuleEditorModel.h"

namespace qv::app {

namespace {

// Turns CRLF pairs into single LF characters before the text goes into a label or a message box.
QString LineBreaks(const std::string& text) {
  return QString::fromStdString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

}  // namespace

DSTRulesDialog::DSTRulesDialog(TPlacesStore& store, QWidget* parent)
    : QDialog(parent), FStore(store), FChanges(store) {
  setWindowTitle(tr("Daylight Savings Time Rules"));
  FSearch = new QLineEdit(this);
  FSearch->setClearButtonEnabled(true);
  FSearch->setPlaceholderText(tr("a country or a year"));
  FList = new QListWidget(this);
  FList->setMinimumSize(520, 260);
  FDescription = new QLabel(this);
  FDescription->setWordWrap(true);
  FDescription->setMinimumHeight(4 * fontMetrics().height());
  FDescription->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  FDescription->setFrameShape(QFrame::StyledPanel);

  auto* insert = new QPushButton(tr("&Insert"), this);
  auto* edit = new QPushButton(tr("&Edit"), this);
  auto* remove = new QPushButton(tr("&Delete"), this);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  auto* row = new QHBoxLayout;
  row->addWidget(insert);
  row->addWidget(edit);
  row->addWidget(remove);
  row->addStretch();
  row->addWidget(buttons);
  auto* search = new QHBoxLayout;
  search->addWidget(new QLabel(tr("Search for:"), this));
  search->addWidget(FSearch, 1);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(search);
  layout->addWidget(FList);
  layout->addWidget(FDescription);
  layout->addLayout(row);

  connect(insert, &QPushButton::clicked, this, &DSTRulesDialog::InsertRule);
  connect(edit, &QPushButton::clicked, this, &DSTRulesDialog::EditRule);
  connect(remove, &QPushButton::clicked, this, &DSTRulesDialog::DeleteRule);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  // A double-click accepts like OK: done() commits, and the caller then reads SelectedRuleId.
  connect(FList, &QListWidget::itemDoubleClicked, this, &QDialog::accept);
  connect(FList, &QListWidget::currentRowChanged, this, [this] { ShowDescription(); });
  // Typing keeps the current rule selected if it still matches. Otherwise Reload falls back to the
  // first listed rule.
  connect(FSearch, &QLineEdit::textChanged, this, [this] { Guard([this] { Reload(SelectedRuleId()); }); });
  // Guard keeps a failing store from throwing out of the constructor; the list then stays empty
  // and an error is shown.
  Guard([this] { Reload(-1); });
}

// Returns false when the action threw. done() relies on this to keep the window open after a
// failed commit.
bool DSTRulesDialog::Guard(const std::function<void()>& action) {
  try {
    action();
    return true;
  } catch (const std::exception& e) {
    QMessageBox::critical(this, QApplication::applicationName(), QString::fromStdString(e.what()));
    return false;
  }
}

// An ID that is not in the filtered list, such as -1, selects nothing, and the first row is then
// taken when there is one.
void DSTRulesDialog::Reload(int64_t selectId) {
  FList->clear();
  const std::string search = FSearch->text().toStdString();
  for (const auto& rule : FStore.ListRules()) {
    if (!DSTRuleMatches(rule.Description, search)) continue;
    auto* item = new QListWidgetItem(QString::fromStdString(rule.Description), FList);
    // The 64-bit ID is stored as qlonglong so that QVariant can hold it and toLongLong reads it
    // back unchanged.
    item->setData(Qt::UserRole, static_cast<qlonglong>(rule.ID));
    item->setData(Qt::UserRole + 1, QString::fromStdString(rule.Rule));
  }
  SelectRule(selectId);
  if (FList->currentRow() < 0 && FList->count() > 0) FList->setCurrentRow(0);
}

int64_t DSTRulesDialog::SelectedRuleId() const {
  const QListWidgetItem* item = FList->currentItem();
  return item ? item->data(Qt::UserRole).toLongLong() : -1;
}

// If no item has the ID, the current row is left as it was.
void DSTRulesDialog::SelectRule(int64_t id) {
  for (int i = 0; i < FList->count(); ++i)
    if (FList->item(i)->data(Qt::UserRole).toLongLong() == id) FList->setCurrentRow(i);
}

void DSTRulesDialog::ShowDescription() {
  const QListWidgetItem* item = FList->currentItem();
  if (!item) {
    FDescription->clear();
    return;
  }
  // A line that does not read leaves the previous description.
  const std::string text = DSTRuleLineDescription(item->data(Qt::UserRole + 1).toString().toStdString());
  if (!text.empty()) FDescription->setText(LineBreaks(text));
}

void DSTRulesDialog::InsertRule() {
  // A new rule starts from the model's default description and line. The description that is
  // stored is taken from the editor state, and the rule text from RuleLine.
  DSTRuleEditorDialog editor(LoadDSTRuleEditor(NewDSTRuleDescription, NewDSTRuleLine), this);
  if (editor.exec() != QDialog::Accepted) return;
  Guard([&] {
    // -1 marks a new record, and the store returns the ID it assigned, which Reload then selects.
    const int64_t id = FStore.InsertRule({-1, editor.State().Description, editor.RuleLine()});
    FSearch->blockSignals(true);  // the new rule shows whatever was searched for
    FSearch->clear();
    FSearch->blockSignals(false);
    Reload(id);
  });
}

void DSTRulesDialog::EditRule() {
  const QListWidgetItem* item = FList->currentItem();
  if (!item) return;
  if (QMessageBox::question(this, QApplication::applicationName(), LineBreaks(EditDSTRuleQuestion),
                            QMessageBox::Yes | QMessageBox::No) != QMessageBox::Yes)
    return;
  const int64_t id = item->data(Qt::UserRole).toLongLong();
  DSTRuleEditorDialog editor(LoadDSTRuleEditor(item->text().toStdString(),
                                               item->data(Qt::UserRole + 1).toString().toStdString()),
                             this);
  if (editor.exec() != QDialog::Accepted) return;
  Guard([&] {
    FStore.UpdateRule({id, editor.State().Description, editor.RuleLine()});
    Reload(id);
  });
}

void DSTRulesDialog::DeleteRule() {
  const int64_t id = SelectedRuleId();
  if (id < 0) return;
  // No is the default button, so pressing Return does not delete.
  if (QMessageBox::question(this, QApplication::applicationName(), LineBreaks(DeleteDSTRuleQuestion),
                            QMessageBox::Yes | QMessageBox::No, QMessageBox::No) != QMessageBox::Yes)
    return;
  Guard([&] {
    FStore.DeleteRule(id);
    // After a deletion, Reload(-1) selects the first remaining rule.
    Reload(-1);
  });
}

// If the commit fails on OK, the window stays open so the user can retry or cancel. A failed
// rollback still closes the window.
void DSTRulesDialog::done(int result) {
  if (result == QDialog::Accepted) {
    if (!Guard([&] { FChanges.Commit(); })) return;
  } else {
    Guard([&] { FChanges.Rollback(); });
  }
  QDialog::done(result);
}

}  // namespace qv::app
