#pragma once
// User journeys drive the real program the way a user does: the window is started as
// the program starts it, in a home folder of its own, and the journey presses keys,
// types text character by character, clicks buttons and chooses files in Qt's own file
// dialog. It reads back only what the user sees or gets: the grid's cells, the title,
// the status line, message texts, pixels, and written files through independent
// readers (Python's csv, json, openpyxl, icalendar, xml.etree; pdftotext).
//
// The journey runs on a thread of its own while the toolkit's thread runs the program,
// so that a modal dialog's event loop never blocks the journey: input is posted to the
// toolkit's thread, reads run there and wait for their answer, and every wait for
// something to show has a time limit that ends the journey with a failure.
#include <QImage>
#include <QJsonValue>
#include <QKeySequence>
#include <QPoint>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <functional>
#include <stdexcept>
#include <type_traits>

class QAbstractButton;
class QDialog;
class QWidget;

namespace qv::app {
class MainWindow;
}

namespace qv::journeys {

// A journey that cannot go on (something did not show in time).
class JourneyStop : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct JourneyOptions {
  // The event catalogue of the journeys (1900..2100, every table) in the user's data
  // folder, as after a first build; false starts without any catalogue.
  bool WithCatalogue = true;
  // Arguments after the program's name (a document, --catalogue FILE).
  QStringList Arguments;
};

class Journey {
 public:
  explicit Journey(JourneyOptions options);
  ~Journey();

  // --- Set-up -------------------------------------------------------------------
  // The journey's home folder (HOME; the XDG folders below it; the current folder).
  QString Home() const { return FHome.path(); }
  QString Path(const QString& relative) const { return FHome.filePath(relative); }
  // Starts the program as `quorvane ARGUMENTS` does and waits until its window shows
  // (questions asked on the way stay open for the journey to answer).
  void StartProgram();
  // Ends the program as a logout would: open questions cancelled, the window closed
  // (Save changes? answered Discard), the configuration written.
  void QuitProgram();

  // --- Input (posted to the program, in order) ----------------------------------
  // Key presses as a user types them: "F9", "Ctrl+S", "Alt+L", "Return", "Escape",
  // "Tab", "Down". Sent to the open menu, else the focused widget of the active window.
  void Press(const QString& keys, int times = 1);
  // Text typed into the focused widget, character by character.
  void Type(const QString& text);
  // Selects the whole text of the focused field (Ctrl+A) and types `text` over it.
  void Retype(const QString& text);
  // A menu command by its access keys, as "Alt+S, L": the menu bar's menu by its
  // caption, then the entry by its caption ("Settings", "Location..."). An entry
  // without an access key is reached with the arrow keys.
  void Menu(const QString& menu, const QString& entry);
  // Clicks the visible button (push button, check box, radio button, tool button) of
  // the active window whose caption, without its access-key mark, is `caption`.
  void Click(const QString& caption);
  // Clicks a widget of the active window by object name or by its caption's buddy
  // label ("&Latitude:" gives the field next to it).
  void ClickField(const QString& nameOrLabel);
  // A mouse click at a point of a widget (the widget's own coordinates).
  void ClickAt(QWidget* widget, QPoint point, Qt::MouseButton button = Qt::LeftButton);
  // Answers Qt's own file dialog: chooses the file type whose caption contains
  // `type` (when given) in its type box with the mouse and the arrow keys, types the
  // name into the file name field and presses Return.
  void ChooseFile(const QString& name, const QString& type = QString());
  // Drops a file on the main window as a file manager does.
  void DropFile(const QString& file);

  // --- Waiting ------------------------------------------------------------------
  // Until `condition` (run on the toolkit's thread) holds; stops the journey after
  // `timeoutMs` with `what` in the failure.
  void WaitFor(const std::function<bool()>& condition, const QString& what, int timeoutMs = 10000);
  // Until everything posted so far has been taken in and the program is idle.
  void Settle();
  // The window title of the active modal window (a dialog or a message) once one
  // whose title contains `title` shows.
  QString WaitForDialog(const QString& title = QString(), int timeoutMs = 10000);
  // The text of the message box that shows next (its informative text after a blank
  // line when it has one).
  QString WaitForMessage(int timeoutMs = 10000);
  // Whether a modal window is open now.
  bool ModalOpen();
  // Until no modal window is open.
  void WaitForNoDialog(int timeoutMs = 10000);
  // Until the table is calculated (no calculation running, no progress window).
  void WaitForTable(int timeoutMs = 20000);

  // --- What the user sees -------------------------------------------------------
  QString Title();
  QString ActiveWindowTitle();
  // The data rows and columns of the grid, a cell's text, a header caption (tier 0 or 1).
  int RowCount();
  int ColumnCount();
  QString Cell(int row, int column);
  QString Header(int column, int tier);
  // The column whose lower header caption (or upper, when the lower is empty) is
  // `caption`, -1 when there is none.
  int ColumnOf(const QString& caption);
  // The status line's visible panel texts, left to right.
  QStringList StatusTexts();
  // The text of a field of the active window (by object name or caption label).
  QString FieldText(const QString& nameOrLabel);
  // The name of the focused widget's caption label, or its object name.
  QString FocusName();
  // A picture of a widget as shown.
  QImage Grab(const std::function<QWidget*()>& widget);
  // The main window (read on the toolkit's thread only).
  app::MainWindow* Window();

  // Runs `read` on the toolkit's thread and returns its result: for reading what the
  // window shows, never for doing what the user would do.
  template <typename F>
  auto Read(F&& read) -> std::invoke_result_t<F> {
    if constexpr (std::is_void_v<std::invoke_result_t<F>>) {
      RunOnToolkit([&] { read(); });
    } else {
      std::invoke_result_t<F> result{};
      RunOnToolkit([&] { result = read(); });
      return result;
    }
  }

  // --- Independent readers ------------------------------------------------------
  // Reads a written file with the reader of its kind ("csv", "json", "xlsx", "ics",
  // "svg", "png", "xml") and returns what it found (see readers/read_file.py).
  QJsonValue ReadFile(const QString& kind, const QString& file);
  // The text of a PDF file by pdftotext (layout kept).
  QString PdfText(const QString& file);

 private:
  void RunOnToolkit(const std::function<void()>& work);
  void Post(const std::function<void()>& input);

  JourneyOptions FOptions;
  QTemporaryDir FHome;
  QString FPreviousFolder;
};

// Runs a journey: the program in a fresh home folder, `script` on its own thread, then
// the program ended. Failures of the script (and stops) fail the current test.
void RunJourney(const std::function<void(Journey&)>& script, JourneyOptions options = {});

}  // namespace qv::journeys
