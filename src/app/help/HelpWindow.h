#pragma once
// The handbook in a window of its own: the contents list, the page (Markdown rendered by
// QTextBrowser), Back and Forward, a search over all pages and find in the page.
#include <QTextBrowser>
#include <QWidget>

class QLineEdit;
class QListWidget;
class QLabel;

namespace qv::app {

// The page view: Markdown pages of the handbook folder, links between them, anchors of
// headings, pictures scaled to the width of the view.
class HandbookBrowser : public QTextBrowser {
  Q_OBJECT
 public:
  explicit HandbookBrowser(QWidget* parent = nullptr);
  // Scrolls to the heading whose anchor is `anchor`; false when the page has none.
  bool ScrollToHeading(const QString& anchor);

 protected:
  void doSetSource(const QUrl& name, QTextDocument::ResourceType type) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void FitImages();
};

class HelpWindow : public QWidget {
  Q_OBJECT
 public:
  // `folder`: the handbook's folder (HandbookFolder of the program data).
  explicit HelpWindow(const QString& folder, QWidget* parent = nullptr);

  // Shows `page` ("accuracy.md", "conventions.md#refraction"; the contents page when
  // empty or unknown) and brings the window to the front.
  void ShowPage(const QString& page);
  // The file name of the page shown ("index.md").
  QString CurrentPage() const;
  // The anchor of the last page asked for, "" without one.
  QString CurrentAnchor() const { return FAnchor; }
  const QString& Folder() const { return FFolder; }

  // Finds `text` in the page from the cursor on (backward: before it), wrapping around;
  // false when the page does not contain it.
  bool FindInPage(const QString& text, bool backward = false);
  // Fills the result list with the pages that contain every word of `query`.
  void Search(const QString& query);

 protected:
  // The window F1 was pressed in takes the keyboard again, whatever the desktop does.
  void closeEvent(QCloseEvent* event) override;

 private:
  void SelectInContents(const QString& page);

  QString FFolder;
  QString FAnchor;
  HandbookBrowser* FBrowser = nullptr;
  QListWidget* FContents = nullptr;
  QListWidget* FResults = nullptr;
  QLineEdit* FSearch = nullptr;
  QLineEdit* FFind = nullptr;
  QLabel* FMissing = nullptr;
};

}  // namespace qv::app
