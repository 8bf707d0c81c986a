/*
 * Reads a folder of Markdown handbook pages, each file reached through HandbookFile, which admits
 * only regular files inside the folder after resolving links and below a size limit. Page text is
 * scanned line by line or with one link pattern for titles, internal links, images and heading
 * anchors. ContentsPages follows the contents page's links in order, and SearchHandbook ranks
 * every page that contains all query words.
 */
#include "app/help/HandbookPages.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <sys/stat.h>

#include <algorithm>

namespace qv::app {

namespace {

// [text](target) that is not a picture (![alt](file)).
const QRegularExpression& LinkPattern() {
  // Group 1 captures an optional "!", so one pattern serves links and images; group 2 is the
  // target without spaces or ")". For "![x](a.png)" group 1 is "!" and group 2 "a.png".
  static const QRegularExpression pattern(QStringLiteral(R"((!?)\[[^\]]*\]\(([^)\s]+)\))"));
  return pattern;
}

bool IsExternal(const QString& target) {
  // A colon marks a scheme such as "http:", and a leading "#" points inside the same page; neither
  // names a handbook file.
  return target.contains(QLatin1Char(':')) || target.startsWith(QLatin1Char('#'));
}

}  // namespace

QString HandbookFolder(const QString& programDataFolder) { return programDataFolder + QStringLiteral("/handbook"); }

QString HandbookFile(const QString& folder, const QString& file, qint64 maxBytes) {
  if (file.isEmpty()) return {};
  const QString root = QFileInfo(folder).canonicalFilePath();
  const QString path = QFileInfo(QDir(folder).filePath(file)).canonicalFilePath();
  // Missing files give an empty canonical path and are refused; the trailing "/" refuses the
  // folder itself and a sibling folder sharing its name as prefix, and "../" paths resolve outside
  // the root.
  if (root.isEmpty() || path.isEmpty() || !path.startsWith(root + QLatin1Char('/'))) return {};
  struct stat st {};
  if (::stat(QFile::encodeName(path).constData(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_size > maxBytes)
    return {};
  return path;
}

QString ReadPage(const QString& folder, const QString& file) {
  const QString path = HandbookFile(folder, file);
  if (path.isEmpty()) return {};
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly | QIODevice::Text)) return {};
  // Reads no more than the limit even if the file grew after the check.
  return QString::fromUtf8(f.read(kHandbookPageMaxBytes));
}

QString PageTitle(const QString& markdown, const QString& file) {
  for (const QString& line : markdown.split(QLatin1Char('\n')))
    if (line.startsWith(QStringLiteral("# "))) return line.mid(2).trimmed();
  return file;
}

QStringList PageLinks(const QString& markdown) {
  QStringList links;
  for (auto it = LinkPattern().globalMatch(markdown); it.hasNext();) {
    const QRegularExpressionMatch m = it.next();
    const QString target = m.captured(2);
    if (m.captured(1).isEmpty() && !IsExternal(target)) links << target;
  }
  return links;
}

QStringList PageImages(const QString& markdown) {
  QStringList images;
  for (auto it = LinkPattern().globalMatch(markdown); it.hasNext();) {
    const QRegularExpressionMatch m = it.next();
    if (!m.captured(1).isEmpty() && !IsExternal(m.captured(2))) images << m.captured(2);
  }
  return images;
}

// Letters, digits, "-" and "_" are kept, spaces become "-", everything else is dropped: "Step Size
// (days)" gives "step-size-days".
QString HeadingAnchor(const QString& heading) {
  QString anchor;
  for (const QChar c : heading.trimmed().toLower()) {
    if (c.isLetterOrNumber() || c == QLatin1Char('-') || c == QLatin1Char('_'))
      anchor += c;
    else if (c == QLatin1Char(' '))
      anchor += QLatin1Char('-');
  }
  return anchor;
}

QStringList PageAnchors(const QString& markdown) {
  QStringList anchors;
  bool inCode = false;
  for (const QString& line : markdown.split(QLatin1Char('\n'))) {
    // A fence line toggles code state, so lines starting with "#" inside code blocks are not taken
    // as headings.
    if (line.startsWith(QStringLiteral("```"))) inCode = !inCode;
    if (inCode || !line.startsWith(QLatin1Char('#'))) continue;
    const qsizetype text = line.indexOf(QLatin1Char(' '));
    // Any heading level is taken; a line of only "#" marks, without a space, gives no anchor.
    if (text > 0) anchors << HeadingAnchor(line.mid(text + 1));
  }
  return anchors;
}

QList<HandbookPage> ContentsPages(const QString& folder) {
  QList<HandbookPage> pages;
  QStringList seen;
  for (const QString& link : PageLinks(ReadPage(folder, QString::fromLatin1(kContentsPage)))) {
    // Anchors are cut off, so "page.md#a" and "page.md#b" give one entry; the file is marked seen
    // before its check, so a refused file is not tried again.
    const QString file = link.section(QLatin1Char('#'), 0, 0);
    if (file.isEmpty() || seen.contains(file)) continue;
    seen << file;
    if (HandbookFile(folder, file).isEmpty()) continue;
    pages << HandbookPage{file, PageTitle(ReadPage(folder, file), file)};
  }
  return pages;
}

QStringList AllPages(const QString& folder) {
  // Entries come in name order and include system entries such as broken links, which HandbookFile
  // then removes.
  QStringList files = QDir(folder).entryList({QStringLiteral("*.md")}, QDir::Files | QDir::System, QDir::Name);
  files.removeIf([&folder](const QString& file) { return HandbookFile(folder, file).isEmpty(); });
  return files;
}

QList<HandbookHit> SearchHandbook(const QString& folder, const QString& query) {
  // A page counts only when it contains every word; its score sums case-insensitive substring
  // occurrences, so "step size" against three "step" and one "size" scores 4.
  const QStringList words = query.simplified().split(QLatin1Char(' '), Qt::SkipEmptyParts);
  QList<HandbookHit> hits;
  if (words.isEmpty()) return hits;
  for (const QString& file : AllPages(folder)) {
    const QString text = ReadPage(folder, file);
    int count = 0;
    bool all = true;
    for (const QString& word : words) {
      const int n = static_cast<int>(text.count(word, Qt::CaseInsensitive));
      all = all && n > 0;
      count += n;
    }
    if (all) hits << HandbookHit{file, PageTitle(text, file), count};
  }
  // Stable sort keeps name order among pages with equal scores.
  std::stable_sort(hits.begin(), hits.end(),
                   [](const HandbookHit& a, const HandbookHit& b) { return a.Count > b.Count; });
  return hits;
}

}  // namespace qv::app
