#pragma once
// Input fields that are checked when they are left or Enter is pressed: a field whose
// text does not read shows the message, gets the focus back with its text selected and
// keeps the dialog open. Leaving a field for the dialog's Cancel button reads nothing.
#include <QString>
#include <functional>

class QAbstractButton;
class QLineEdit;
class QWidget;

namespace qv::app {

// Reads a field's text; returns an empty text when it reads, else the message.
using FieldReader = std::function<QString(const QString& text)>;

// Checks `field` with `reader` whenever it loses the focus (except to `cancel`) or Enter
// is pressed in it.
void CheckOnLeave(QLineEdit* field, QAbstractButton* cancel, FieldReader reader);

// Runs `reader` on the field now; on a message shows it (owned by `dialog`), selects
// the field and returns false.
bool CheckField(QWidget* dialog, QLineEdit* field, const FieldReader& reader);

}  // namespace qv::app
