/*
 * Shows the handbook in a window of its own: a toolbar with Back, Forward, Contents and find in
 * page, a side pane with the search box, the result list and the contents list, and a
 * HandbookBrowser that renders the Markdown pages. ShowPage turns "file#anchor" into a file URL
 * inside the handbook folder and hands it to the browser, whose doSetSource loads the page only
 * when it differs from the one shown, fits its pictures and scrolls to the heading of the anchor.
 * The browser's sourceChanged signal keeps the contents list on the page shown, and the search box
 * refills the result list on every change.
 */
#include "app/help/HelpWindow.h"

#include <QAction>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QImage>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QScrollBar>
#include <QSplitter>
#include <QStyle>
#include <QAbstractTextDocumentLayout>
#include <QTextBlock>
#include <QTimer>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFragment>
#include <QTextImageFormat>
#include <QToolBar>
#include <QVBoxLayout>
#include <algorithm>

#include "app/help/HandbookPages.h"

namespace qv::app {

namespace {

// Room the pictures leave to the frame and the scroll bar.
constexpr int kImageMargin = 40;

}  // namespace

HandbookBrowser::HandbookBrowser(QWidget* parent) : QTextBrowser(parent) {
  setObjectName(QStringLiteral("helpBrowser"));
  // Links that are not local files are handed to the desktop to open rather than loaded into the
  // view.
  setOpenExternalLinks(true);
}

bool HandbookBrowser::ScrollToHeading(const QString& anchor) {
  for (QTextBlock block = document()->begin(); block.isValid(); block = block.next()) {
    // Only heading blocks count, compared by the same anchor rule the page links are written with,
    // so "#the-time-range" finds the heading "The time range"; the first matching heading wins.
    if (block.blockFormat().headingLevel() == 0 || HeadingAnchor(block.text()) != anchor) continue;
    // The text cursor is moved to the heading too, so a find in the page afterwards starts there.
    setTextCursor(QTextCursor(block));
    // The heading at the top of the view, once the page is laid out for the view's size
    // (a page shown before its window has its final size is laid out again).
    const int position = block.position();
    // The lambda keeps the character position, not the block, and looks the block up again when it
    // runs, so it works on the document as laid out at that moment.
    auto scroll = [this, position] {
      const QTextBlock target = document()->findBlock(position);
      const QRectF rect = document()->documentLayout()->blockBoundingRect(target);
      verticalScrollBar()->setValue(static_cast<int>(rect.top()));
    };
    scroll();
    // The second scroll runs after the pending events, once the page is laid out for the view's
    // final size, and puts the heading at the top again.
    QTimer::singleShot(0, this, scroll);
    return true;
  }
  return false;
}

void HandbookBrowser::doSetSource(const QUrl& name, QTextDocument::ResourceType type) {
  QUrl page = name;
  // The fragment is split off so that "a.md#x" and "a.md#y" count as the same page: a jump within
  // the shown page only scrolls and does not reload.
  const QString fragment = page.fragment();
  page.setFragment(QString());
  const bool samePage = page == source().adjusted(QUrl::RemoveFragment);
  // A page is loaded when it differs from the one shown, or when the view holds no text yet even
  // though its source already names this page.
  if (!samePage || document()->isEmpty()) {
    // Pages are Markdown whatever the suffix says to the platform.
    QTextBrowser::doSetSource(page, type == QTextDocument::UnknownResource ? QTextDocument::MarkdownResource : type);
    // Pictures are fitted after each load, since a new page brings them at their own sizes.
    FitImages();
  }
  // With an anchor the view goes to its heading; asking again for the page shown without one
  // returns to its top; a new page without an anchor stays where the load put it.
  if (!fragment.isEmpty()) ScrollToHeading(fragment);
  else if (samePage) verticalScrollBar()->setValue(0);
}

void HandbookBrowser::resizeEvent(QResizeEvent* event) {
  QTextBrowser::resizeEvent(event);
  // A new width changes the room for pictures, so each is fitted again.
  FitImages();
}

// Screenshots are wider than a help window: each picture is shown at most as wide as the
// view, at its own size when it fits.
void HandbookBrowser::FitImages() {
  // The room is the viewport width less the margin, but never below 200 pixels: a 640-pixel
  // viewport gives 600, a 150-pixel one gives 200.
  const int room = std::max(200, viewport()->width() - kImageMargin);
  QTextCursor cursor(document());
  for (QTextBlock block = document()->begin(); block.isValid(); block = block.next()) {
    for (auto it = block.begin(); !it.atEnd(); ++it) {
      const QTextFragment fragment = it.fragment();
      if (!fragment.charFormat().isImageFormat()) continue;
      QTextImageFormat format = fragment.charFormat().toImageFormat();
      // The picture as the document loaded it; one that did not load is null and keeps the format
      // it has.
      const QImage image = document()->resource(QTextDocument::ImageResource, QUrl(format.name())).value<QImage>();
      if (image.isNull()) continue;
      const int width = std::min(image.width(), room);
      // A picture already at the wanted width is skipped, so a resize that changes nothing writes
      // no formats into the document.
      if (static_cast<int>(format.width()) == width) continue;
      format.setWidth(width);
      // The height follows the width to keep the proportions: a 1600 x 900 picture in 600 pixels
      // of room becomes 600 x 337.5.
      format.setHeight(static_cast<double>(image.height()) * width / image.width());
      // Selecting exactly the picture's fragment and setting its format replaces its size in the
      // document; the text around it is untouched.
      cursor.setPosition(fragment.position());
      cursor.setPosition(fragment.position() + fragment.length(), QTextCursor::KeepAnchor);
      cursor.setCharFormat(format);
    }
  }
}

HelpWindow::HelpWindow(const QString& folder, QWidget* parent) : QWidget(parent, Qt::Window), FFolder(folder) {
  setObjectName(QStringLiteral("helpWindow"));
  setWindowTitle(tr("Quorvane Handbook"));
  resize(1000, 720);

  auto* toolbar = new QToolBar(this);
  FBrowser = new HandbookBrowser(this);
  // Relative links and picture paths of the pages are looked up in the handbook folder.
  FBrowser->setSearchPaths({folder});
  QAction* back = toolbar->addAction(style()->standardIcon(QStyle::SP_ArrowBack), tr("Back"));
  back->setObjectName(QStringLiteral("helpBack"));
  back->setShortcut(QKeySequence::Back);
  back->setToolTip(tr("Back (%1)").arg(QKeySequence(QKeySequence::Back).toString(QKeySequence::NativeText)));
  // Back and Forward start disabled and then follow the browser's history through
  // backwardAvailable and forwardAvailable.
  back->setEnabled(false);
  QAction* forward = toolbar->addAction(style()->standardIcon(QStyle::SP_ArrowForward), tr("Forward"));
  forward->setObjectName(QStringLiteral("helpForward"));
  forward->setShortcut(QKeySequence::Forward);
  forward->setToolTip(tr("Forward (%1)").arg(QKeySequence(QKeySequence::Forward).toString(QKeySequence::NativeText)));
  forward->setEnabled(false);
  QAction* home = toolbar->addAction(style()->standardIcon(QStyle::SP_DirHomeIcon), tr("Contents"));
  home->setObjectName(QStringLiteral("helpContents"));
  home->setToolTip(tr("The contents page"));
  connect(back, &QAction::triggered, FBrowser, &QTextBrowser::backward);
  connect(forward, &QAction::triggered, FBrowser, &QTextBrowser::forward);
  // An empty page name makes ShowPage fall back to the contents page.
  connect(home, &QAction::triggered, this, [this] { ShowPage(QString()); });
  connect(FBrowser, &QTextBrowser::backwardAvailable, back, &QAction::setEnabled);
  connect(FBrowser, &QTextBrowser::forwardAvailable, forward, &QAction::setEnabled);

  toolbar->addSeparator();
  toolbar->addWidget(new QLabel(tr("Find in page:"), this));
  FFind = new QLineEdit(this);
  FFind->setObjectName(QStringLiteral("helpFind"));
  FFind->setClearButtonEnabled(true);
  FFind->setPlaceholderText(tr("Ctrl+F, then Enter or F3"));
  FFind->setMaximumWidth(220);
  toolbar->addWidget(FFind);
  // Enter searches from the text cursor onward and wraps around at the end of the page.
  connect(FFind, &QLineEdit::returnPressed, this, [this] { FindInPage(FFind->text()); });
  QAction* focusFind = new QAction(this);
  focusFind->setShortcut(QKeySequence::Find);
  // The find-box actions belong to the window, so their keys work whichever of its widgets has the
  // focus.
  connect(focusFind, &QAction::triggered, this, [this] {
    FFind->setFocus();
    FFind->selectAll();
  });
  addAction(focusFind);
  QAction* findNext = new QAction(this);
  findNext->setShortcut(QKeySequence::FindNext);
  connect(findNext, &QAction::triggered, this, [this] { FindInPage(FFind->text()); });
  addAction(findNext);
  QAction* findPrevious = new QAction(this);
  findPrevious->setShortcut(QKeySequence::FindPrevious);
  // The platform's find-previous key searches backward with the same text, wrapping at the start
  // of the page.
  connect(findPrevious, &QAction::triggered, this, [this] { FindInPage(FFind->text(), true); });
  addAction(findPrevious);
  // Escape (or the desktop's close key) closes the handbook and returns to where F1 was pressed.
  QAction* closeWindow = new QAction(this);
  closeWindow->setObjectName(QStringLiteral("helpClose"));
  closeWindow->setShortcuts({QKeySequence(Qt::Key_Escape), QKeySequence(QKeySequence::Close)});
  // A window shortcut: Escape closes the handbook only while the help window is the active one.
  closeWindow->setShortcutContext(Qt::WindowShortcut);
  connect(closeWindow, &QAction::triggered, this, &QWidget::close);
  addAction(closeWindow);

  auto* side = new QWidget(this);
  auto* sideLayout = new QVBoxLayout(side);
  sideLayout->setContentsMargins(0, 0, 0, 0);
  FSearch = new QLineEdit(side);
  FSearch->setObjectName(QStringLiteral("helpSearch"));
  FSearch->setClearButtonEnabled(true);
  FSearch->setPlaceholderText(tr("Search all pages"));
  FResults = new QListWidget(side);
  FResults->setObjectName(QStringLiteral("helpResults"));
  // The result list stays hidden until the search box holds a word.
  FResults->hide();
  FContents = new QListWidget(side);
  FContents->setObjectName(QStringLiteral("helpContentsList"));
  FContents->setWordWrap(true);
  FResults->setWordWrap(true);
  sideLayout->addWidget(FSearch);
  sideLayout->addWidget(FResults, 1);
  sideLayout->addWidget(new QLabel(tr("Contents"), side));
  sideLayout->addWidget(FContents, 2);
  // The contents list is built once, here, from the contents page; each item keeps its file name
  // under Qt::UserRole, which ShowPage and SelectInContents read.
  for (const HandbookPage& page : ContentsPages(folder)) {
    auto* item = new QListWidgetItem(page.Title, FContents);
    item->setData(Qt::UserRole, page.File);
  }
  connect(FContents, &QListWidget::itemActivated, this,
          [this](QListWidgetItem* item) { ShowPage(item->data(Qt::UserRole).toString()); });
  connect(FContents, &QListWidget::itemClicked, this,
          [this](QListWidgetItem* item) { ShowPage(item->data(Qt::UserRole).toString()); });
  // Every change of the search text searches all pages again.
  connect(FSearch, &QLineEdit::textChanged, this, &HelpWindow::Search);
  auto openResult = [this](QListWidgetItem* item) {
    ShowPage(item->data(Qt::UserRole).toString());
    // The first place of the first word, as a reader expects after a search.
    const QString word = FSearch->text().simplified().section(QLatin1Char(' '), 0, 0);
    // Finding from the start selects the first occurrence on the page rather than one after an old
    // cursor.
    FBrowser->moveCursor(QTextCursor::Start);
    if (!word.isEmpty()) FBrowser->find(word);
  };
  connect(FResults, &QListWidget::itemActivated, this, openResult);
  connect(FResults, &QListWidget::itemClicked, this, openResult);

  FMissing = new QLabel(tr("The handbook is not installed: %1 does not hold its pages.")
                            .arg(QDir::toNativeSeparators(folder)),
                        this);
  FMissing->setObjectName(QStringLiteral("helpMissing"));
  FMissing->setWordWrap(true);
  // The notice shows when the folder has no contents page; it is checked once, when the window is
  // built.
  FMissing->setVisible(!QFileInfo::exists(QDir(folder).filePath(QString::fromLatin1(kContentsPage))));

  auto* splitter = new QSplitter(this);
  splitter->addWidget(side);
  splitter->addWidget(FBrowser);
  splitter->setStretchFactor(1, 1);
  splitter->setSizes({300, 800});
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(4, 4, 4, 4);
  layout->addWidget(toolbar);
  layout->addWidget(FMissing);
  layout->addWidget(splitter, 1);
  // The signal comes before the browser's source() follows: the page is its argument.
  connect(FBrowser, &QTextBrowser::sourceChanged, this,
          [this](const QUrl& url) { SelectInContents(QFileInfo(url.toLocalFile()).fileName()); });
}

void HelpWindow::ShowPage(const QString& page) {
  // "conventions.md#refraction" gives the file "conventions.md" and the anchor "refraction"; a
  // name without "#" gives an empty anchor.
  QString file = page.section(QLatin1Char('#'), 0, 0);
  FAnchor = page.section(QLatin1Char('#'), 1);
  // An empty or missing file shows the contents page and drops the anchor, which belonged to the
  // other page.
  if (file.isEmpty() || !QFileInfo::exists(QDir(FFolder).filePath(file))) {
    file = QString::fromLatin1(kContentsPage);
    FAnchor.clear();
  }
  QUrl url = QUrl::fromLocalFile(QDir(FFolder).filePath(file));
  if (!FAnchor.isEmpty()) url.setFragment(FAnchor);
  // Opened as Markdown whatever the suffix; doSetSource then decides between reloading and only
  // scrolling.
  FBrowser->setSource(url, QTextDocument::MarkdownResource);
  // Show, raise and activate bring the window to the front even when it was already open behind
  // others.
  show();
  raise();
  activateWindow();
}

void HelpWindow::closeEvent(QCloseEvent* event) {
  QWidget::closeEvent(event);
  // The top window of the owner, the main window or the modal dialog the help belongs to, is
  // activated, so the keyboard goes back there.
  if (QWidget* owner = parentWidget()) owner->window()->activateWindow();
}

// The file name alone, with neither folder nor anchor.
QString HelpWindow::CurrentPage() const { return QFileInfo(FBrowser->source().toLocalFile()).fileName(); }

bool HelpWindow::FindInPage(const QString& text, bool backward) {
  // Empty text finds nothing and leaves the cursor where it is.
  if (text.isEmpty()) return false;
  const QTextDocument::FindFlags flags = backward ? QTextDocument::FindBackward : QTextDocument::FindFlags();
  if (FBrowser->find(text, flags)) return true;
  // Around the end (or the start) and once more.
  FBrowser->moveCursor(backward ? QTextCursor::End : QTextCursor::Start);
  return FBrowser->find(text, flags);
}

void HelpWindow::Search(const QString& query) {
  // Earlier results are cleared first, so the list only ever shows the current query.
  FResults->clear();
  const QList<HandbookHit> hits = SearchHandbook(FFolder, query);
  for (const HandbookHit& hit : hits) {
    auto* item = new QListWidgetItem(hit.Title, FResults);
    item->setData(Qt::UserRole, hit.File);
    item->setToolTip(tr("%1 matches").arg(hit.Count));
  }
  // A query of blanks only hides the list.
  FResults->setVisible(!query.simplified().isEmpty());
  // This note has no file under Qt::UserRole, so clicking it calls ShowPage with an empty name and
  // shows the contents page.
  if (!query.simplified().isEmpty() && hits.isEmpty()) FResults->addItem(tr("No page contains all these words."));
}

void HelpWindow::SelectInContents(const QString& current) {
  for (int i = 0; i < FContents->count(); ++i) {
    if (FContents->item(i)->data(Qt::UserRole).toString() == current) {
      // The list's signals are blocked while its row follows the page shown.
      const QSignalBlocker block(FContents);
      FContents->setCurrentRow(i);
      return;
    }
  }
  // A page not on the contents list, such as one reached by a link, leaves no item selected.
  FContents->clearSelection();
}

}  // namespace qv::app
