/*
 * Drives the program from a second thread the way a user would. Each input is posted to the
 * toolkit's thread as a queued call. Each read of what the window shows runs there as a blocking
 * queued call and hands its result back. The Journey constructor sets up a temporary home and
 * points the environment's home and XDG folders into it before StartProgram builds the window. The
 * script then mixes Press, Type, Menu, Click and ChooseFile with waits built on WaitFor, and
 * QuitProgram answers open questions and closes the window. RunJourney fixes that order and keeps
 * the toolkit's thread pumping events until the worker thread ends.
 */
#include "journeys/JourneyDriver.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QPointer>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QEventLoop>
#include <QRegularExpression>
#include <QFile>
#include <QFileDialog>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QMimeData>
#include <QPalette>
#include <QProcess>
#include <QStyleFactory>
#include <QTest>
#include <QThread>
#include <QUrl>
#include <atomic>
#include <chrono>
#include <thread>

#include "app/common/DarkTheme.h"
#include "app/program/ProgramCommandLine.h"
#include "app/program/ProgramStart.h"
#include "app/window/GridModel.h"
#include "app/window/GridView.h"
#include "app/window/MainWindow.h"
#include "app/window/ProgressWindow.h"
#include "app/window/StatusPanelsBar.h"

namespace qv::journeys {

namespace {

// The program's window of this journey: made and freed on the toolkit's thread.
std::unique_ptr<app::MainWindow>& ProgramWindow() {
  // A function-local static, so the pointer outlives each lambda that sets or resets it.
  // StartProgram fills it and QuitProgram resets it, both on the toolkit's thread, so the window
  // is also destroyed there.
  static std::unique_ptr<app::MainWindow> window;
  return window;
}

// Removes access-key marks. The lookahead spares the first '&' of a doubled pair but removes the
// second, so "&Save && Quit" becomes "Save & Quit" after the regex alone.
QString WithoutAccessKey(QString caption) {
  caption.remove(QRegularExpression(QStringLiteral("&(?!&)")));
  caption.replace(QStringLiteral("&&"), QStringLiteral("&"));
  return caption.trimmed();
}

// Returns the lower-cased character after the first lone '&', stepping over each '&&' pair as a
// literal ampersand. Example: "&&Open &File" skips the pair at the start and gives 'f'. It returns
// a null QChar when there is no mark or the '&' is the last character.
QChar AccessKeyOf(const QString& caption) {
  for (qsizetype i = 0; i + 1 < caption.size(); ++i) {
    if (caption[i] != QLatin1Char('&')) continue;
    if (caption[i + 1] == QLatin1Char('&')) {
      ++i;
      continue;
    }
    return caption[i + 1].toLower();
  }
  return {};
}

// An action's caption without its shortcut part (menus show "Calculate...\tF9").
QString ActionCaption(const QAction* action) {
  // Only the part before the first tab counts, so a caption shown with a shortcut compares equal
  // to the plain caption a script names.
  return WithoutAccessKey(action->text().section(QLatin1Char('\t'), 0, 0));
}

// Where a key goes: the open menu or list, else the focused widget of the active
// window, else the active window itself.
// The window the user worked in last outside any dialog.
QPointer<QWidget>& LastWindow() {
  static QPointer<QWidget> window;
  return window;
}

// Chooses the widget for a posted key, in order: the open popup's focus widget or the popup, then
// the application's focus widget, then the modal window's focused field, then the active window.
// As a last resort it reactivates the remembered window, or the program window. It returns null
// when no candidate is visible.
QWidget* KeyTarget() {
  if (QWidget* popup = QApplication::activePopupWidget())
    return popup->focusWidget() ? popup->focusWidget() : popup;
  const bool modal = QApplication::activeModalWidget() != nullptr;
  if (QWidget* focus = QApplication::focusWidget()) {
    // Only focus outside modal windows is remembered, so after a dialog closes, keys go back to
    // the window it was opened over.
    if (!modal) LastWindow() = focus->window();
    return focus;
  }
  if (modal) {
    // The modal window's focused field: the offscreen platform activates no window again
    // when a message over the dialog closes, so the application has no focus then.
    QWidget* window = QApplication::activeModalWidget();
    return window->focusWidget() ? window->focusWidget() : window;
  }
  if (QWidget* active = QApplication::activeWindow()) {
    LastWindow() = active;
    return active;
  }
  // When a dialog closes, a window manager gives the focus back to the window the user
  // worked in; the offscreen platform leaves no window active, so the driver does it.
  QWidget* window = LastWindow() && LastWindow()->isVisible() ? LastWindow().data() : ProgramWindow().get();
  if (!window || !window->isVisible()) return nullptr;
  window->activateWindow();
  // Activation arrives as events; processing them lets focusWidget report the activated window's
  // focus before the key is sent.
  QCoreApplication::processEvents();
  if (QWidget* focus = QApplication::focusWidget()) return focus;
  return window;
}

// The window the user works in now: the modal one, else the active one.
QWidget* ActiveWindow() {
  // Lookups of fields and buttons start here, so an open dialog takes precedence over the window
  // under it. With neither a modal nor an active window, the program window (possibly null) is
  // used.
  if (QWidget* modal = QApplication::activeModalWidget()) return modal;
  if (QWidget* active = QApplication::activeWindow()) return active;
  return ProgramWindow().get();
}

// Example: "&Latitude:" gives "Latitude", the caption a script names.
QString CaptionOfLabel(const QLabel* label) {
  QString text = WithoutAccessKey(label->text());
  if (text.endsWith(QLatin1Char(':'))) text.chop(1);
  return text.trimmed();
}

// A widget of the active window by object name, or by the caption of its label.
QWidget* FindField(const QString& nameOrLabel) {
  // Object names are tried before label captions, and only visible widgets count. The first match
  // in findChildren order wins, so duplicate names resolve to whichever child comes first.
  QWidget* window = ActiveWindow();
  if (!window) return nullptr;
  for (QWidget* w : window->findChildren<QWidget*>())
    if (w->objectName() == nameOrLabel && w->isVisible()) return w;
  QString wanted = nameOrLabel;
  // A trailing colon is dropped here as well, so "Latitude:" and "Latitude" both match a label
  // that CaptionOfLabel has stripped.
  if (wanted.endsWith(QLatin1Char(':'))) wanted.chop(1);
  for (QLabel* label : window->findChildren<QLabel*>())
    if (label->buddy() && label->isVisible() && CaptionOfLabel(label) == wanted) return label->buddy();
  return nullptr;
}

app::MainWindow* MainWindowShown() {
  // Returns the first MainWindow among the top-level widgets, visible or not, or null when there
  // is none.
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* window = qobject_cast<app::MainWindow*>(w)) return window;
  return nullptr;
}

// A header caption of the grid on one line (tier 0 upper, 1 lower).
QString HeaderText(int column, int tier) {
  // Takes the model's grid cell for this column and tier through the grid's own display text.
  // simplified() folds line breaks and runs of spaces into single spaces.
  const app::GridModel* model = MainWindowShown()->Grid()->Model();
  return app::GridModel::DisplayText(model->Grid().GetCell(column, tier)).simplified();
}

}  // namespace

// Sets up the home before anything reads the environment: HOME and the XDG folders point below a
// fresh temporary folder, and the data and config folders are created. The catalogue is copied in
// when the options ask for it. A temporary folder that could not be made, or a failed copy, stops
// the journey before the program starts.
Journey::Journey(JourneyOptions options) : FOptions(std::move(options)) {
  if (!FHome.isValid()) throw JourneyStop("no temporary home folder");
  const QString home = FHome.path();
  qputenv("HOME", home.toLocal8Bit());
  qputenv("XDG_CONFIG_HOME", (home + QStringLiteral("/.config")).toLocal8Bit());
  qputenv("XDG_DATA_HOME", (home + QStringLiteral("/.local/share")).toLocal8Bit());
  qputenv("XDG_CACHE_HOME", (home + QStringLiteral("/.cache")).toLocal8Bit());
  // The desktop's own default applications are not the journey's.
  qputenv("XDG_DATA_DIRS", (home + QStringLiteral("/.local/share")).toLocal8Bit());
  qputenv("XDG_CONFIG_DIRS", (home + QStringLiteral("/.config")).toLocal8Bit());
  QDir().mkpath(home + QStringLiteral("/.local/share/Quorvane"));
  QDir().mkpath(home + QStringLiteral("/.config"));
  if (FOptions.WithCatalogue) {
    const QString catalogue = home + QStringLiteral("/.local/share/Quorvane/qvt.db");
    if (!QFile::copy(QStringLiteral(QV_JOURNEY_CATALOGUE), catalogue))
      throw JourneyStop("the journeys' catalogue " QV_JOURNEY_CATALOGUE " could not be copied");
  }
  FPreviousFolder = QDir::currentPath();
  // From here on, relative names resolve against the home; DropFile builds its absolute path from
  // the current folder.
  QDir::setCurrent(home);
  FPreviousStyle = QApplication::style()->name();
}

Journey::~Journey() {
  // Restores the process's previous folder. The temporary home itself goes away when FHome is
  // destroyed after this body runs.
  QDir::setCurrent(FPreviousFolder);
  // The next journey starts under the usual theme.
  if (FOptions.DarkPalette) {
    QApplication::setStyle(QStyleFactory::create(FPreviousStyle));
    QApplication::setPalette(QApplication::style()->standardPalette());
  }
}

void Journey::RunOnToolkit(const std::function<void()>& work) {
  // Blocks the calling thread until work has run on the application object's thread. It must be
  // called from another thread, since a blocking queued call to one's own thread deadlocks.
  QMetaObject::invokeMethod(qApp, work, Qt::BlockingQueuedConnection);
}

void Journey::Post(const std::function<void()>& input) {
  // Queues the input without waiting for it, because input may open a modal dialog whose nested
  // loop would hold a blocking call until the dialog closed.
  QMetaObject::invokeMethod(qApp, input, Qt::QueuedConnection);
  // Taken in: a read queued behind it runs once the input ran or opened a modal window.
  RunOnToolkit([] {});
}

void Journey::StartProgram() {
  // The theme is applied on the toolkit's thread before the window exists, so the window is built
  // under it.
  if (FOptions.DarkPalette) Read([] { app::UseDarkDesktopTheme(); });
  QStringList arguments{QStringLiteral("quorvane")};
  arguments.append(FOptions.Arguments);
  // Parsing and building run in a posted call because starting may raise a question dialog, which
  // would hang a blocking call until it was answered.
  Post([arguments] {
    const app::ProgramCommandLine commandLine = app::ParseProgramCommandLine(arguments);
    ProgramWindow() = app::StartProgramWindow(commandLine);
  });
  // Waits up to 30 seconds, longer than the default 10, for a visible MainWindow; Settle then lets
  // its first queued work run.
  WaitFor([] {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (qobject_cast<app::MainWindow*>(w) && w->isVisible()) return true;
    return false;
  }, QStringLiteral("the main window"), 30000);
  Settle();
}

void Journey::QuitProgram() {
  // Open questions as Cancel (a file dialog, a message: Escape), then the window.
  for (int i = 0; i < 20 && ModalOpen(); ++i) {
    Read([] {
      if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
        if (QAbstractButton* discard = box->button(QMessageBox::Discard)) return discard->click();
        if (QAbstractButton* cancel = box->button(QMessageBox::Cancel)) return cancel->click();
      }
      if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) dialog->reject();
      else if (QWidget* modal = QApplication::activeModalWidget()) modal->close();
    });
    // Gives the toolkit's thread time to take the window down before ModalOpen is asked again.
    QThread::msleep(20);
  }
  Read([] {
    if (QWidget* popup = QApplication::activePopupWidget()) popup->close();
  });
  // Closing asks "Save changes?" when the settings changed: answered Discard.
  Post([] {
    if (auto* window = MainWindowShown()) {
      window->close();
    }
  });
  // Up to 50 rounds of 20 ms. Each round clicks Discard on a message that offers it; other modal
  // windows are left as they are.
  for (int i = 0; i < 50 && ModalOpen(); ++i) {
    Read([] {
      if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()))
        if (QAbstractButton* discard = box->button(QMessageBox::Discard)) discard->click();
    });
    QThread::msleep(20);
  }
  // Closes any remaining visible top-level windows except the main window, then destroys the
  // program window on the toolkit's thread.
  Read([] {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w->isVisible() && !qobject_cast<app::MainWindow*>(w)) w->close();
    ProgramWindow().reset();
  });
}

void Journey::Press(const QString& keys, int times) {
  // PortableText parses names such as "Ctrl+S". A sequence of several combinations separated by
  // commas posts each one as its own click, and the whole sequence repeats `times` times, so zero
  // or fewer sends nothing. An unparsable string stops the journey.
  const QKeySequence sequence = QKeySequence::fromString(keys, QKeySequence::PortableText);
  if (sequence.isEmpty()) throw JourneyStop(("not a key: " + keys).toStdString());
  for (int n = 0; n < times; ++n)
    for (int i = 0; i < sequence.count(); ++i) {
      const QKeyCombination combination = sequence[static_cast<uint>(i)];
      Post([combination] {
        // The target is chosen when the key runs, not when it is posted, so a key that opened a
        // menu or dialog redirects the keys after it.
        if (QWidget* target = KeyTarget()) QTest::keyClick(target, combination.key(), combination.keyboardModifiers());
      });
    }
}

void Journey::Type(const QString& text) {
  for (const QChar c : text) {
    Post([c] {
      QWidget* target = KeyTarget();
      if (!target) return;
      const QChar upper = c.toUpper();
      // A printable ASCII character gets the key code of its upper-case form, with the character
      // itself as event text; for example 'a' gives Qt::Key_A with text "a". Any other character
      // is sent as Key_unknown, carrying only its text.
      const Qt::Key key = upper.unicode() < 0x80 && upper.isPrint() ? Qt::Key(upper.unicode()) : Qt::Key_unknown;
      QTest::sendKeyEvent(QTest::Click, target, key, QString(c), Qt::NoModifier);
    });
  }
}

void Journey::Retype(const QString& text) {
  // Relies on the focused widget treating Ctrl+A as select-all; Backspace then removes the
  // selection before the text is typed.
  Press(QStringLiteral("Ctrl+A"));
  Press(QStringLiteral("Backspace"));
  Type(text);
}

void Journey::Menu(const QString& menu, const QString& entry) {
  // Reads the access key of the menu-bar action whose caption, without marks or shortcut, equals
  // `menu`. A menu without one stops the journey, since it cannot be opened by keys.
  const QChar menuKey = Read([&] {
    if (!MainWindowShown()) return QChar();
    for (QAction* a : MainWindowShown()->menuBar()->actions())
      if (ActionCaption(a) == menu) return AccessKeyOf(a->text());
    return QChar();
  });
  if (menuKey.isNull()) throw JourneyStop(("no menu with an access key: " + menu).toStdString());
  Press(QStringLiteral("Alt+") + menuKey.toUpper());
  // Waits until the open popup is the wanted menu, so the entry lookup below reads the right
  // popup.
  WaitFor([&] {
    auto* popup = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    return popup && ActionCaption(popup->menuAction()) == menu;
  }, QStringLiteral("the menu ") + menu);
  struct Entry {
    bool Found = false;
    bool Enabled = false;
    QChar Key;
    bool KeyShared = false;
  };
  // Finds the visible, non-separator entry with this caption, along with its enabled state and
  // access key; when captions repeat, the last match wins. It also counts visible entries with the
  // same key, and that count includes the entry itself.
  const Entry found = Read([&] {
    Entry e;
    auto* popup = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    int sharing = 0;
    for (QAction* a : popup->actions()) {
      if (a->isSeparator() || !a->isVisible()) continue;
      if (ActionCaption(a) == entry) {
        e.Found = true;
        e.Enabled = a->isEnabled();
        e.Key = AccessKeyOf(a->text().section(QLatin1Char('\t'), 0, 0));
      }
    }
    if (!e.Key.isNull())
      for (QAction* a : popup->actions())
        if (!a->isSeparator() && a->isVisible() && AccessKeyOf(a->text()) == e.Key) ++sharing;
    e.KeyShared = sharing > 1;
    return e;
  });
  if (!found.Found) throw JourneyStop(("no entry \"" + entry + "\" in the menu " + menu).toStdString());
  if (!found.Enabled) throw JourneyStop(("the entry \"" + entry + "\" of the menu " + menu + " is greyed out").toStdString());
  // The access key is pressed only when no other entry shares it; otherwise the arrow-key walk
  // below is used.
  if (!found.Key.isNull() && !found.KeyShared) {
    Press(QString(found.Key.toUpper()));
    return;
  }
  // Without an access key of its own: down the menu to it, then Return.
  for (int i = 0; i < 40; ++i) {
    const bool there = Read([&] {
      auto* popup = qobject_cast<QMenu*>(QApplication::activePopupWidget());
      return popup && popup->activeAction() && ActionCaption(popup->activeAction()) == entry;
    });
    if (there) {
      Press(QStringLiteral("Return"));
      return;
    }
    Press(QStringLiteral("Down"));
  }
  throw JourneyStop(("could not walk to \"" + entry + "\" in the menu " + menu).toStdString());
}

void Journey::Click(const QString& caption) {
  // Takes the first visible button of the active window whose caption without marks equals
  // `caption`. The lookup and the enabled check run as reads; the click is posted, so a dialog it
  // opens does not block the journey.
  QAbstractButton* button = Read([&]() -> QAbstractButton* {
    QWidget* window = ActiveWindow();
    if (!window) return nullptr;
    for (QAbstractButton* b : window->findChildren<QAbstractButton*>())
      if (b->isVisible() && WithoutAccessKey(b->text()) == caption) return b;
    return nullptr;
  });
  if (!button) throw JourneyStop(("no button \"" + caption + "\" in the active window").toStdString());
  const bool enabled = Read([&] { return button->isEnabled(); });
  if (!enabled) throw JourneyStop(("the button \"" + caption + "\" is greyed out").toStdString());
  Post([button] { QTest::mouseClick(button, Qt::LeftButton); });
}

void Journey::ClickField(const QString& nameOrLabel) {
  QWidget* field = Read([&] { return FindField(nameOrLabel); });
  if (!field) throw JourneyStop(("no field \"" + nameOrLabel + "\" in the active window").toStdString());
  // Clicks the centre of the field, which gives it focus for a following Type or Retype.
  Post([field] { QTest::mouseClick(field, Qt::LeftButton, Qt::NoModifier, field->rect().center()); });
}

void Journey::ClickAt(QWidget* widget, QPoint point, Qt::MouseButton button) {
  // The point is in the widget's own coordinates, and no modifier keys are held.
  Post([widget, point, button] { QTest::mouseClick(widget, button, Qt::NoModifier, point); });
}

void Journey::ChooseFile(const QString& name, const QString& type) {
  // Expects a QFileDialog as the active modal window. Its type box and name field are then found
  // by the object names fileTypeCombo and fileNameEdit.
  WaitFor([] { return qobject_cast<QFileDialog*>(QApplication::activeModalWidget()) != nullptr; },
          QStringLiteral("the file dialog"));
  if (!type.isEmpty()) {
    auto* combo = Read([] {
      return QApplication::activeModalWidget()->findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
    });
    // Yields the current index and the first item whose text contains `type`, ignoring case, or -1
    // when no item does.
    const auto [current, wanted] = Read([&] {
      int want = -1;
      for (int i = 0; i < combo->count(); ++i)
        if (combo->itemText(i).contains(type, Qt::CaseInsensitive)) {
          want = i;
          break;
        }
      return std::pair<int, int>(combo->currentIndex(), want);
    });
    if (wanted < 0) throw JourneyStop(("no file type \"" + type + "\" offered").toStdString());
    Post([combo] { QTest::mouseClick(combo, Qt::LeftButton); });
    WaitFor([] { return QApplication::activePopupWidget() != nullptr; }, QStringLiteral("the list of file types"));
    // Moves by the index difference: from index 0 to index 3 gives three Down presses. When the
    // two are equal, nothing moves and Return just closes the list.
    Press(wanted > current ? QStringLiteral("Down") : QStringLiteral("Up"), std::abs(wanted - current));
    Press(QStringLiteral("Return"));
    // Waits until the choice has landed in the box before the name is typed.
    WaitFor([combo, wanted = wanted] { return combo->currentIndex() == wanted; }, QStringLiteral("the chosen file type"));
  }
  // The name field is clicked and retyped, so a name the dialog suggested does not stay; Return
  // then accepts the dialog.
  ClickField(QStringLiteral("fileNameEdit"));
  Retype(name);
  Press(QStringLiteral("Return"));
}

void Journey::DropFile(const QString& file) {
  // Sends enter and drop events straight to the main window on the toolkit's thread. As with a
  // real drag, no drop follows when the window does not accept the enter event. The stack
  // QMimeData only has to live through these synchronous sendEvent calls.
  Post([file] {
    app::MainWindow* window = MainWindowShown();
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(QDir(QDir::currentPath()).absoluteFilePath(file))});
    const QPointF at = window->rect().center();
    QDragEnterEvent enter(at.toPoint(), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(window, &enter);
    if (!enter.isAccepted()) return;
    QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(window, &drop);
  });
}

void Journey::DragAt(QWidget* widget, QPoint from, QPoint to) {
  Post([widget, from] { QTest::mousePress(widget, Qt::LeftButton, Qt::NoModifier, from); });
  // Eight moves with the left button held, each posted on its own. Example: from (0,0) to (80,40)
  // passes through (10,5), (20,10) and on to (80,40).
  for (int step = 1; step <= 8; ++step) {
    const QPoint at = from + (to - from) * step / 8;
    Post([widget, at] {
      QMouseEvent move(QEvent::MouseMove, QPointF(at), widget->mapToGlobal(QPointF(at)), Qt::NoButton,
                       Qt::LeftButton, Qt::NoModifier);
      QApplication::sendEvent(widget, &move);
    });
  }
  Post([widget, to] { QTest::mouseRelease(widget, Qt::LeftButton, Qt::NoModifier, to); });
}

void Journey::WaitFor(const std::function<bool()>& condition, const QString& what, int timeoutMs) {
  // Polls every 10 ms with the condition run as a read. The deadline is checked only after a
  // failed poll, so a condition that already holds returns at once. On timeout, the failure names
  // the open modal window or message.
  const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  while (!Read(condition)) {
    if (std::chrono::steady_clock::now() > until) {
      const QString modal = Read([] {
        QWidget* m = QApplication::activeModalWidget();
        if (auto* box = qobject_cast<QMessageBox*>(m)) return QStringLiteral("message \"%1\"").arg(box->text());
        return m ? QStringLiteral("window \"%1\"").arg(m->windowTitle()) : QStringLiteral("no modal window");
      });
      throw JourneyStop(("waited in vain for " + what + " (" + modal + " open)").toStdString());
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
}

void Journey::Settle() {
  // Two rounds of pending events: what the input posted, then what that posted.
  for (int i = 0; i < 3; ++i) {
    RunOnToolkit([] {});
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
}

QString Journey::WaitForDialog(const QString& title, int timeoutMs) {
  QString shown;
  // Matches the first visible modal window that is not a message box and whose title contains
  // `title`; an empty title accepts any such window. The title is captured inside the condition
  // because the condition runs on the toolkit's thread.
  WaitFor([&] {
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal || !modal->isVisible() || qobject_cast<QMessageBox*>(modal)) return false;
    if (!title.isEmpty() && !modal->windowTitle().contains(title)) return false;
    shown = modal->windowTitle();
    return true;
  }, QStringLiteral("a window \"%1\"").arg(title), timeoutMs);
  Settle();
  return shown;
}

QString Journey::WaitForMessage(int timeoutMs) {
  QString text;
  // Joins the message text and any informative text with a blank line, as captured on the
  // successful poll.
  WaitFor([&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box || !box->isVisible()) return false;
    text = box->text();
    if (!box->informativeText().isEmpty()) text += QStringLiteral("\n\n") + box->informativeText();
    return true;
  }, QStringLiteral("a message"), timeoutMs);
  Settle();
  return text;
}

bool Journey::ModalOpen() {
  return Read([] { return QApplication::activeModalWidget() != nullptr; });
}

void Journey::WaitForNoDialog(int timeoutMs) {
  WaitFor([] { return QApplication::activeModalWidget() == nullptr; }, QStringLiteral("the dialog to close"),
          timeoutMs);
  Settle();
}

void Journey::WaitForTable(int timeoutMs) {
  WaitFor([] {
    app::MainWindow* window = MainWindowShown();
    // The table counts as ready once a MainWindow exists, its engine reports no calculation, and
    // the active modal window is not a ProgressWindow; other dialogs do not hold this wait.
    if (!window || window->Engine().GetCalculating()) return false;
    return !qobject_cast<app::ProgressWindow*>(QApplication::activeModalWidget());
  }, QStringLiteral("the table"), timeoutMs);
  Settle();
}

// Calls MainWindowShown directly rather than through Read.
app::MainWindow* Journey::Window() { return MainWindowShown(); }

QString Journey::Title() {
  return Read([] { return MainWindowShown() ? MainWindowShown()->windowTitle() : QString(); });
}

QString Journey::ActiveWindowTitle() {
  return Read([] { return ActiveWindow() ? ActiveWindow()->windowTitle() : QString(); });
}

int Journey::RowCount() {
  return Read([] { return MainWindowShown()->Grid()->Model()->rowCount(); });
}

int Journey::ColumnCount() {
  return Read([] { return MainWindowShown()->Grid()->Model()->columnCount(); });
}

QString Journey::Cell(int row, int column) {
  return Read([row, column] {
    const app::GridModel* model = MainWindowShown()->Grid()->Model();
    return model->data(model->index(row, column), Qt::DisplayRole).toString();
  });
}

QString Journey::Header(int column, int tier) {
  return Read([column, tier] { return HeaderText(column, tier); });
}

int Journey::ColumnOf(const QString& caption) {
  // Scans columns from left to right. It returns the first whose lower caption matches, or whose
  // lower caption is empty and upper caption matches; otherwise -1.
  return Read([&] {
    const app::GridModel* model = MainWindowShown()->Grid()->Model();
    for (int c = 0; c < model->columnCount(); ++c) {
      const QString lower = HeaderText(c, 1);
      const QString upper = HeaderText(c, 0);
      if (lower == caption || (lower.isEmpty() && upper == caption)) return c;
    }
    return -1;
  });
}

QStringList Journey::StatusTexts() {
  return Read([] {
    QStringList texts;
    app::StatusPanelsBar* bar = MainWindowShown()->Status();
    // Takes only visible StatusPanel children, in the order findChildren returns them.
    for (auto* label : bar->findChildren<app::StatusPanel*>())
      if (label->isVisible()) texts.append(label->text());
    return texts;
  });
}

QString Journey::FieldText(const QString& nameOrLabel) {
  return Read([&] {
    QWidget* field = FindField(nameOrLabel);
    // Text by widget kind: a line edit's text, a combo box's current text, a button's caption,
    // else the widget's "text" property. It is empty when the field is missing or has no such
    // property.
    if (auto* edit = qobject_cast<QLineEdit*>(field)) return edit->text();
    if (auto* combo = qobject_cast<QComboBox*>(field)) return combo->currentText();
    if (auto* button = qobject_cast<QAbstractButton*>(field)) return button->text();
    return field ? field->property("text").toString() : QString();
  });
}

QString Journey::FocusName() {
  return Read([] {
    // Prefers the caption of a label whose buddy is the focused widget, else the object name;
    // empty when nothing has focus.
    QWidget* focus = QApplication::focusWidget();
    if (!focus) return QString();
    if (QWidget* window = focus->window())
      for (QLabel* label : window->findChildren<QLabel*>())
        if (label->buddy() == focus) return CaptionOfLabel(label);
    return focus->objectName();
  });
}

QImage Journey::Grab(const std::function<QWidget*()>& widget) {
  return Read([&] {
    // The lookup runs on the toolkit's thread, so it may search widgets there; a null widget gives
    // a null image.
    QWidget* w = widget();
    return w ? w->grab().toImage() : QImage();
  });
}

QJsonValue Journey::ReadFile(const QString& kind, const QString& file) {
  QProcess reader;
  // Runs the reader script with the configured interpreter, passing the kind and the file made
  // absolute against the home. A run over 60 seconds, a non-zero exit, or output that is not JSON
  // stops the journey; a refusal carries the reader's error output.
  reader.start(QStringLiteral(QV_READER_PYTHON),
               {QStringLiteral(QV_JOURNEY_READERS "/read_file.py"), kind, QDir(Home()).absoluteFilePath(file)});
  if (!reader.waitForFinished(60000) || reader.exitCode() != 0)
    throw JourneyStop(("the " + kind + " reader refused " + file + ": " +
                       QString::fromUtf8(reader.readAllStandardError()))
                          .toStdString());
  QJsonParseError error;
  const QJsonDocument json = QJsonDocument::fromJson(reader.readAllStandardOutput(), &error);
  if (error.error != QJsonParseError::NoError) throw JourneyStop("the reader's answer is not JSON");
  // Keeps whichever top-level value the reader printed, array or object.
  return json.isArray() ? QJsonValue(json.array()) : QJsonValue(json.object());
}

QString Journey::PdfText(const QString& file) {
  QProcess reader;
  // pdftotext writes to standard output when its output name is "-", and -layout keeps the text in
  // its columns.
  reader.start(QStringLiteral("pdftotext"),
               {QStringLiteral("-layout"), QDir(Home()).absoluteFilePath(file), QStringLiteral("-")});
  if (!reader.waitForFinished(60000) || reader.exitCode() != 0)
    throw JourneyStop(("pdftotext refused " + file + ": " + QString::fromUtf8(reader.readAllStandardError()))
                          .toStdString());
  return QString::fromUtf8(reader.readAllStandardOutput());
}

void RunJourney(const std::function<void(Journey&)>& script, JourneyOptions options) {
  // The script and QuitProgram run on a worker thread while this thread, the toolkit's one,
  // processes events, so the worker's posted input and blocking reads are served. Failures are
  // recorded with ADD_FAILURE instead of aborting, so QuitProgram still runs after a failed
  // script.
  Journey journey(std::move(options));
  std::atomic<bool> done = false;
  std::thread thread([&] {
    try {
      script(journey);
    } catch (const JourneyStop& stop) {
      ADD_FAILURE() << "journey stopped: " << stop.what();
    } catch (const std::exception& e) {
      ADD_FAILURE() << "journey failed: " << e.what();
    }
    try {
      journey.QuitProgram();
    } catch (const std::exception& e) {
      ADD_FAILURE() << "the program did not end: " << e.what();
    }
    // done is set before the wake-up call is posted, so the loop sees it once WaitForMoreEvents
    // returns.
    done = true;
    QMetaObject::invokeMethod(qApp, [] {}, Qt::QueuedConnection);  // wakes the loop below
  });
  // Not an event loop that the program's own quit could end while the journey runs.
  while (!done) QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
  thread.join();
  // Windows closed by the journey are freed before the next one starts.
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

}  // namespace qv::journeys
