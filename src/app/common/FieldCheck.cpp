#include "app/common/FieldCheck.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>

namespace qv::app {

namespace {

// One message at a time: the message box takes the focus from the next field, which
// must not be checked in turn. The dialog carries the flag.
constexpr const char* kShowingMessage = "qvShowingMessage";

}  // namespace

bool CheckField(QWidget* dialog, QLineEdit* field, const FieldReader& reader) {
  const QString message = reader(field->text());
  if (message.isEmpty()) return true;
  dialog->setProperty(kShowingMessage, true);
  QMessageBox::warning(dialog, dialog->windowTitle(), message);
  dialog->setProperty(kShowingMessage, false);
  field->setFocus();
  field->selectAll();
  return false;
}

void CheckOnLeave(QLineEdit* field, QAbstractButton* cancel, FieldReader reader) {
  QObject::connect(field, &QLineEdit::editingFinished, field, [field, cancel, reader] {
    // A closing dialog takes the focus from its field: nothing to check any more.
    if (!field->window()->isVisible() || field->window()->property(kShowingMessage).toBool()) return;
    if (cancel && (QApplication::focusWidget() == cancel || cancel->isDown())) return;
    CheckField(field->window(), field, reader);
  });
}

}  // namespace qv::app
