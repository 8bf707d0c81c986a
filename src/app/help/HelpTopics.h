#pragma once
// Which handbook page fits where the user is: the page of each table type (Ctrl+F1) and
// the page of each dialog (F1 while the dialog has the focus).
#include <QString>

class QWidget;

namespace qv::app {

// The page of table type 0..11 ("table-07-local-solar-eclipses.md"); the contents page
// for any other value.
QString TablePage(int tableType);

// The page (with its anchor) that explains a dialog or a window of its own (the eclipse
// map), found by its class name or object name; empty when the handbook has no page
// for it.
QString DialogPage(const QWidget* dialog);

}  // namespace qv::app
