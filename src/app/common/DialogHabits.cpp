#include "app/common/DialogHabits.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QColorDialog>
#include <QDialog>
#include <QDialogButtonBox>
#include <QEvent>
#include <QFileDialog>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QBoxLayout>
#include <QLabel>
#include <QScreen>
#include <QTabWidget>
#include <QSet>
#include <QWidget>
#include <algorithm>
#include <functional>
#include <vector>

namespace qv::app {

namespace {

constexpr const char* kHabitsApplied = "qvHabitsApplied";
// Room for the window frame, which the toolkit does not count in the window's size.
constexpr int kFrameMargin = 32;

// One captioned widget: how to read and write its caption.
struct Caption {
  std::function<QString()> Get;
  std::function<void(const QString&)> Set;
};

// The position of the access key's letter to add to `text`: the first free letter
// that starts a word, else any free letter or digit; -1 when every one is taken.
int FreeKeyPosition(const QString& text, const QSet<QChar>& used) {
  for (int pass = 0; pass < 2; ++pass)
    for (int i = 0; i < text.size(); ++i) {
      const QChar c = text.at(i);
      if (!c.isLetterOrNumber() || used.contains(c.toLower())) continue;
      const bool wordStart = i == 0 || !text.at(i - 1).isLetterOrNumber();
      if (pass == 0 && !wordStart) continue;
      return i;
    }
  return -1;
}

// The first widget of a layout item that can take the focus.
QWidget* FocusTarget(QLayoutItem* item) {
  if (!item) return nullptr;
  if (QWidget* w = item->widget()) {
    if (qobject_cast<QLabel*>(w)) return nullptr;
    return w->focusPolicy() != Qt::NoFocus ? w : nullptr;
  }
  if (QLayout* inner = item->layout())
    for (int i = 0; i < inner->count(); ++i)
      if (QWidget* w = FocusTarget(inner->itemAt(i))) return w;
  return nullptr;
}

// A caption laid out just before a field (to its left in a grid, before it in a row)
// names that field: its access key moves the focus there.
void FindBuddies(QWidget* root) {
  for (QLayout* layout : root->findChildren<QLayout*>()) {
    if (qobject_cast<QFormLayout*>(layout)) continue;  // the form sets its own
    for (int i = 0; i < layout->count(); ++i) {
      auto* label = qobject_cast<QLabel*>(layout->itemAt(i)->widget());
      if (!label || label->buddy() || label->text().isEmpty() || label->textFormat() == Qt::RichText) continue;
      QLayoutItem* next = nullptr;
      if (auto* grid = qobject_cast<QGridLayout*>(layout)) {
        int row = 0, col = 0, rowSpan = 0, colSpan = 0;
        grid->getItemPosition(i, &row, &col, &rowSpan, &colSpan);
        next = grid->itemAtPosition(row, col + colSpan);
      } else if (qobject_cast<QBoxLayout*>(layout) && i + 1 < layout->count()) {
        next = layout->itemAt(i + 1);
      }
      if (QWidget* field = FocusTarget(next)) label->setBuddy(field);
    }
  }
}

// A widget that Tab stops at is a field of its own (its inner parts, such as a spin
// box's text, are its business); any other widget, and a group box or tabs, is a
// container whose fields are read in place.
bool IsTabStop(const QWidget* widget) { return (widget->focusPolicy() & Qt::TabFocus) != 0; }

// The fields under `container` in reading order: its children sorted into rows (a
// child whose top lies above the bottom of a row's first child joins that row, so a
// caption and a taller field beside it share one), each row left to right.
void CollectInReadingOrder(QWidget* container, std::vector<QWidget*>& fields) {
  std::vector<QWidget*> children;
  for (QObject* object : container->children()) {
    auto* widget = qobject_cast<QWidget*>(object);
    if (widget && !widget->isWindow() && !widget->isHidden()) children.push_back(widget);
  }
  std::stable_sort(children.begin(), children.end(),
                   [](const QWidget* a, const QWidget* b) { return a->y() < b->y(); });
  for (auto row = children.begin(); row != children.end();) {
    const int bottom = (*row)->geometry().bottom();
    auto end = std::find_if(row, children.end(), [bottom](const QWidget* w) { return w->y() > bottom; });
    if (end == row) ++end;
    std::stable_sort(row, end, [](const QWidget* a, const QWidget* b) { return a->x() < b->x(); });
    for (auto it = row; it != end; ++it) {
      // A checkable group box is a stop before its fields; pages of tabs hold fields.
      const bool holdsFields = qobject_cast<QGroupBox*>(*it) || qobject_cast<QTabWidget*>(*it);
      if (IsTabStop(*it) && !qobject_cast<QTabWidget*>(*it)) fields.push_back(*it);
      if (!IsTabStop(*it) || holdsFields) CollectInReadingOrder(*it, fields);
    }
    row = end;
  }
}

}  // namespace

void OrderTabChain(QWidget* root) {
  std::vector<QWidget*> fields;
  CollectInReadingOrder(root, fields);
  for (size_t i = 1; i < fields.size(); ++i) QWidget::setTabOrder(fields[i - 1], fields[i]);
}

QChar MnemonicOf(const QString& text) {
  for (int i = 0; i + 1 < text.size(); ++i) {
    if (text.at(i) != QLatin1Char('&')) continue;
    if (text.at(i + 1) == QLatin1Char('&')) {
      ++i;  // a literal "&"
      continue;
    }
    return text.at(i + 1).toLower();
  }
  return QChar();
}

void AssignMnemonics(QWidget* root) {
  FindBuddies(root);
  // Field captions first, then group boxes and buttons, the dialog's own OK and Cancel
  // last (Return and Escape reach those anyway).
  std::vector<Caption> captions;
  QSet<QWidget*> captioned;
  for (QLabel* label : root->findChildren<QLabel*>()) {
    if (!label->buddy() || label->textFormat() == Qt::RichText || label->text().isEmpty()) continue;
    captioned.insert(label->buddy());
    captions.push_back({[label] { return label->text(); }, [label](const QString& t) { label->setText(t); }});
  }
  for (QGroupBox* box : root->findChildren<QGroupBox*>()) {
    if (box->title().isEmpty()) continue;
    captions.push_back({[box] { return box->title(); }, [box](const QString& t) { box->setTitle(t); }});
  }
  std::vector<QAbstractButton*> buttons, dialogButtons;
  for (QAbstractButton* button : root->findChildren<QAbstractButton*>()) {
    // A button that shows a setting's value takes its key from its caption.
    if (button->text().isEmpty() || captioned.contains(button)) continue;
    (qobject_cast<QDialogButtonBox*>(button->parentWidget()) ? dialogButtons : buttons).push_back(button);
  }
  for (const auto* list : {&buttons, &dialogButtons})
    for (QAbstractButton* button : *list)
      captions.push_back({[button] { return button->text(); }, [button](const QString& t) { button->setText(t); }});
  QSet<QChar> used;
  for (const Caption& caption : captions)
    if (const QChar key = MnemonicOf(caption.Get()); !key.isNull()) used.insert(key);
  for (const Caption& caption : captions) {
    const QString text = caption.Get();
    if (!MnemonicOf(text).isNull()) continue;
    const int at = FreeKeyPosition(text, used);
    if (at < 0) continue;
    used.insert(text.at(at).toLower());
    QString marked = text;
    marked.insert(at, QLatin1Char('&'));
    caption.Set(marked);
  }
}

void FitToScreen(QWidget* window) {
  QScreen* screen = window->screen();
  if (!screen) screen = QGuiApplication::primaryScreen();
  if (!screen) return;
  const QRect area = screen->availableGeometry();
  const QSize room(std::max(1, area.width() - kFrameMargin), std::max(1, area.height() - kFrameMargin));
  QSize size = window->size().boundedTo(room);
  // A minimum size larger than the screen would push the window off it again.
  window->setMinimumSize(window->minimumSize().boundedTo(room));
  if (size != window->size()) window->resize(size);
  QRect frame(window->pos(), window->size() + QSize(kFrameMargin / 2, kFrameMargin));
  if (!area.contains(frame)) {
    const int x = std::clamp(frame.x(), area.left(), std::max(area.left(), area.right() - frame.width()));
    const int y = std::clamp(frame.y(), area.top(), std::max(area.top(), area.bottom() - frame.height()));
    window->move(x, y);
  }
}

DialogHabits::DialogHabits(QObject* parent) : QObject(parent) {}

bool DialogHabits::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::Show) {
    auto* dialog = qobject_cast<QDialog*>(watched);
    if (dialog && !dialog->property(kHabitsApplied).toBool() && !qobject_cast<QFileDialog*>(dialog) &&
        !qobject_cast<QColorDialog*>(dialog)) {
      dialog->setProperty(kHabitsApplied, true);
      AssignMnemonics(dialog);
      for (QAbstractItemView* view : dialog->findChildren<QAbstractItemView*>()) view->setTabKeyNavigation(false);
      OrderTabChain(dialog);
      FitToScreen(dialog);
    }
  }
  return QObject::eventFilter(watched, event);
}

}  // namespace qv::app
