#pragma once
// What every dialog of the program does the same way, applied once when it first
// shows: an access key on every button, group box and label that names a field
// (the first free letter of a word, as desktop programs assign them); Tab moves out of
// lists and grids instead of walking their cells; Tab walks the fields in reading
// order; and the dialog fits on the screen it opens on.
#include <QObject>
#include <QString>

class QWidget;

namespace qv::app {

// Gives every button, group box and label with a buddy under `root` an access key
// where it has none, keeping the keys already given; no key is used twice.
void AssignMnemonics(QWidget* root);

// Orders the Tab chain of the fields under `root` as they read on the screen: top to
// bottom, a row left to right, the fields of a group box together where the box is.
void OrderTabChain(QWidget* root);

// Shrinks `window` to the available area of its screen (less a margin for the frame)
// and moves it fully onto it.
void FitToScreen(QWidget* window);

// Makes the icons of the window's toolbars smaller until each toolbar shows all its
// buttons in the window's width (a print preview on a small or scaled screen).
void FitToolBars(QWidget* window);

// An application-wide filter that applies the habits above to each dialog as it
// first shows (the toolkit's own file and colour dialogs only fit on the screen), and
// fits the program's other windows (the handbook) on the screen.
class DialogHabits : public QObject {
  Q_OBJECT

 public:
  explicit DialogHabits(QObject* parent = nullptr);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
};

// The text's access key in lower case, or a null character when it has none.
QChar MnemonicOf(const QString& text);

}  // namespace qv::app
