#pragma once
// The handbook's pages as files: which pages the contents page lists, the links of a
// page, the anchors of its headings and a search over all pages. The help window and its
// tests share these, so the window shows exactly what the checks look at.
#include <QList>
#include <QtGlobal>
#include <QString>
#include <QStringList>

namespace qv::app {

// The handbook folder of the program data ("<program data>/handbook").
QString HandbookFolder(const QString& programDataFolder);

// The first page of the handbook, its table of contents.
inline constexpr const char* kContentsPage = "index.md";

struct HandbookPage {
  QString File;   // "table-07-local-solar-eclipses.md"
  QString Title;  // its first heading, "Local circumstances of solar eclipses (table type 7)"
};

// The largest page and picture the help window reads (the handbook's own are far
// smaller): a larger file is taken for no page at all.
inline constexpr qint64 kHandbookPageMaxBytes = 1 << 20;
inline constexpr qint64 kHandbookImageMaxBytes = 16 << 20;

// The path of `file` (relative to `folder`, or absolute) when it is a regular file of at
// most `maxBytes` inside the handbook folder, links resolved; else empty. Nothing else
// is ever read: a FIFO would wait for ever, a device never end, and a page of the
// handbook has no business showing the user's other files.
QString HandbookFile(const QString& folder, const QString& file, qint64 maxBytes = kHandbookPageMaxBytes);

// The text of a page of `folder` (empty when it does not read or is no HandbookFile).
QString ReadPage(const QString& folder, const QString& file);

// The title of a page: the text of its first "# " heading, else the file name.
QString PageTitle(const QString& markdown, const QString& file);

// The links of a page to other pages of the handbook, in their order, each as written
// ("accuracy.md#seasons"); web links, mail links and pictures are left out.
QStringList PageLinks(const QString& markdown);

// The pictures a page shows ("images/00-seasons.png").
QStringList PageImages(const QString& markdown);

// The anchor of a heading, as the usual Markdown renderers make it: lower case, blanks
// to "-", other punctuation dropped ("Instants: TD or UT" -> "instants-td-or-ut").
QString HeadingAnchor(const QString& heading);

// The anchors of every heading of a page.
QStringList PageAnchors(const QString& markdown);

// The pages the contents page links to that are HandbookFiles, in its order, each once,
// with their titles.
QList<HandbookPage> ContentsPages(const QString& folder);

// Every page of the handbook (the *.md files of the folder that are HandbookFiles),
// sorted by file name.
QStringList AllPages(const QString& folder);

struct HandbookHit {
  QString File;
  QString Title;
  int Count = 0;  // occurrences of the words on the page
};

// The pages that contain every word of `query` (any case), most occurrences first.
QList<HandbookHit> SearchHandbook(const QString& folder, const QString& query);

}  // namespace qv::app
