#include "app/output/ReportPrinter.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPainter>
#include <QPrinter>

#include <algorithm>
#include <numeric>
#include <vector>

#include "app/common/PdfPrinting.h"
#include "output/ReportPageLayout.h"
#include "output/SafeFileName.h"

namespace qv::app {

namespace {

constexpr double kMarginMm = 12;
constexpr double kTitlePoints = 13;
constexpr double kInfoPoints = 9;
constexpr double kFooterPoints = 8;
const QColor kHeaderFill(0xE4, 0xE4, 0xE4);
const QColor kRuleColor(0x60, 0x60, 0x60);
const QColor kGridLineColor(0xA0, 0xA0, 0xA0);

QString Lines(const std::string& text) {
  QStringList lines;
  for (const std::string& line : TCellGrid::SplitLines(text)) lines << QString::fromStdString(line);
  return lines.join(QLatin1Char('\n'));
}

QFont Font(double points, bool bold = false) {
  QFont font;
  font.setPointSizeF(points);
  font.setBold(bold);
  return font;
}

// A grid colour 0x00BBGGRR as a fill, invalid for none, system colours and white.
QColor RowFill(TColor color) {
  if ((color >> 24) != 0 || (color & 0xFFFFFFu) == 0xFFFFFFu) return {};
  return QColor(static_cast<int>(color & 0xFF), static_cast<int>((color >> 8) & 0xFF),
                static_cast<int>((color >> 16) & 0xFF));
}

// The text colour of a grid colour 0x00BBGGRR; black for a system colour.
QColor InkOf(TColor color) {
  if ((color >> 24) != 0) return Qt::black;
  return QColor(static_cast<int>(color & 0xFF), static_cast<int>((color >> 8) & 0xFF),
                static_cast<int>((color >> 16) & 0xFF));
}

bool HasMarkedCells(TTableType type) { return type == ttSE || type == ttLE; }

int TextFlags(TCellAlignment alignment) {
  switch (alignment) {
    case taRightJustify: return Qt::AlignRight | Qt::AlignTop;
    case taCenter: return Qt::AlignHCenter | Qt::AlignTop;
    case taLeftJustify: break;
  }
  return Qt::AlignLeft | Qt::AlignTop;
}

// A4 with the report's margins.
QPageLayout A4Layout(QPageLayout::Orientation orientation) {
  return QPageLayout(QPageSize(QPageSize::A4), orientation, QMarginsF(kMarginMm, kMarginMm, kMarginMm, kMarginMm),
                     QPageLayout::Millimeter);
}

// Everything measured once for the whole report, in device pixels (table parts at
// the grid's text size, drawn with the layout's Scale).
class ReportGeometry {
 public:
  ReportGeometry(QPrinter& printer, const TTableEngine& engine, const ReportTexts& texts)
      : Template(ChooseReportTemplate(engine.GetSettings())),
        Table(engine.Grid(), Template.Rule),
        Texts(texts),
        TableFont(Font(kReportGridPoints)),
        HeaderFont(Font(kReportGridPoints, true)),
        TitleFont(Font(kTitlePoints, true)),
        InfoFont(Font(kInfoPoints)),
        FooterFont(Font(kFooterPoints)) {
    Marked = HasMarkedCells(engine.GetSettings().TableType);
    // Colours the user made the same as the ordinary text mark nothing.
    const TColor plain = engine.GetColors()[3];
    Dimmed = engine.GetColors()[4] != plain ? engine.GetColors()[4] : TCellGrid::kNoColor;
    Highlight = engine.GetColors()[5] != plain ? engine.GetColors()[5] : TCellGrid::kNoColor;
    // Everything is measured at the grid's text size; the layout may draw it at 7 pt
    // (Scale) when that is what makes the table fit across.
    const double pt = printer.resolution() / 72.0;
    const QFontMetricsF table(TableFont, &printer), header(HeaderFont, &printer);
    LineHeight = table.lineSpacing();
    PadX = 3 * pt;
    PadY = 1.5 * pt;
    Pen = 0.5 * pt;
    Widths = ReportColumnWidths(
        Table, [&header](const std::string& s) { return header.horizontalAdvance(QString::fromStdString(s)); },
        2 * PadX);
    MeasureHeaderRows();
    RowHeights.resize(static_cast<size_t>(Table.DataRows()));
    for (int row = 0; row < Table.DataRows(); ++row)
      RowHeights[static_cast<size_t>(row)] = Table.DataLines(row) * LineHeight + 2 * PadY;

    const QFontMetricsF title(TitleFont, &printer), info(InfoFont, &printer), footer(FooterFont, &printer);
    InfoLineHeight = info.lineSpacing();
    const int infoLines = std::max(Texts.Info1.count(QLatin1Char('\n')), Texts.Info2.count(QLatin1Char('\n'))) + 1;
    TitleHeight = title.lineSpacing();
    TitleBandHeight = TitleHeight + 4 * pt + infoLines * InfoLineHeight + 4 * pt + 8 * pt;
    Info1Width = 0;
    for (const QString& line : Texts.Info1.split(QLatin1Char('\n')))
      Info1Width = std::max(Info1Width, info.horizontalAdvance(line));
    FooterHeight = footer.lineSpacing() + 6 * pt;

    TReportLayoutInput in;
    in.ColumnWidths = Widths;
    in.RowHeights = RowHeights;
    in.HeaderHeight = HeaderTop.back();
    in.BreakBefore = HeaderColumnBreaks(Table);
    in.RepeatedColumns = std::min(1, Table.ColCount());
    const QSizeF portrait = PaintSize(printer, QPageLayout::Portrait), landscape = PaintSize(printer, QPageLayout::Landscape);
    in.PortraitWidth = portrait.width();
    in.PortraitHeight = portrait.height();
    in.LandscapeWidth = landscape.width();
    in.LandscapeHeight = landscape.height();
    in.TitleBandHeight = TitleBandHeight;
    in.FooterHeight = FooterHeight;
    in.TemplateLandscape = Template.Landscape;
    Layout = LayOutReportPages(in);
    FitMostlyEmptyLastBand(in, table, header, Layout.Landscape ? landscape.width() : portrait.width());
    Page = QRectF(QPointF(0, 0), Layout.Landscape ? landscape : portrait);
  }

  // Whether a column's text wraps within its width (a mostly empty last column fitted
  // beside the others).
  bool Wraps(int col) const { return std::find(Wrapped.begin(), Wrapped.end(), col) != Wrapped.end(); }
  std::vector<int> Wrapped;

  // The printable area of A4 with the report's margins, device pixels.
  static QSizeF PaintSize(const QPrinter& printer, QPageLayout::Orientation orientation) {
    return A4Layout(orientation).paintRectPixels(printer.resolution()).size();
  }

  TReportTemplate Template;
  TReportTable Table;
  // The local eclipse tables mark their dimmed cells (below the horizon) and their
  // highlighted ones (total or central eclipses).
  bool Marked = false;
  TColor Dimmed = 0, Highlight = 0;
  ReportTexts Texts;
  QFont TableFont, HeaderFont, TitleFont, InfoFont, FooterFont;
  QRectF Page;
  double LineHeight = 0, InfoLineHeight = 0, PadX = 0, PadY = 0, Pen = 0;
  double TitleHeight = 0, TitleBandHeight = 0, FooterHeight = 0, Info1Width = 0;
  std::vector<double> Widths, RowHeights;
  std::vector<double> HeaderTop;  // top of each header row, then the header's height
  TReportPageLayout Layout;

 private:
  // A last band of columns that are mostly empty (a remark now and then) would take
  // pages of their own for a few words: they are made narrow enough to join the band
  // before, their texts wrapped, when at least their captions fit there.
  void FitMostlyEmptyLastBand(TReportLayoutInput& in, const QFontMetricsF& table, const QFontMetricsF& header,
                              double pageWidth) {
    if (Layout.Bands.size() < 2) return;
    const TReportColumnBand last = Layout.Bands.back();
    const TReportColumnBand before = Layout.Bands[Layout.Bands.size() - 2];
    for (int col = last.FirstCol; col < last.EndCol; ++col) {
      int filled = 0;
      for (int row = 0; row < Table.DataRows(); ++row)
        if (QString::fromStdString(Table.DataText(col, row)).trimmed().size() > 0) ++filled;
      if (filled * 5 > Table.DataRows()) return;  // more than a fifth of its rows filled
    }
    double used = 0;
    for (int col = 0; col < in.RepeatedColumns; ++col) used += Widths[static_cast<size_t>(col)];
    for (int col = before.FirstCol; col < before.EndCol; ++col) used += Widths[static_cast<size_t>(col)];
    const double room = pageWidth / Layout.Scale - used;
    double captions = 0;
    std::vector<double> least;
    for (int col = last.FirstCol; col < last.EndCol; ++col) {
      double caption = 0;
      for (int row = 0; row < Table.HeaderRows(); ++row)
        for (const std::string& line : TCellGrid::SplitLines(Table.HeaderText(col, row)))
          caption = std::max(caption, header.horizontalAdvance(QString::fromStdString(line)));
      least.push_back(caption + 2 * PadX);
      captions += least.back();
    }
    const double share = std::max(room, captions) / static_cast<double>(last.EndCol - last.FirstCol);
    std::vector<double> widths = Widths, heights = RowHeights;
    for (int col = last.FirstCol; col < last.EndCol; ++col) {
      const double width =
          std::max(least[static_cast<size_t>(col - last.FirstCol)], std::min(widths[static_cast<size_t>(col)], share));
      widths[static_cast<size_t>(col)] = width;
      for (int row = 0; row < Table.DataRows(); ++row) {
        const QString text = Lines(Table.DataText(col, row));
        if (text.trimmed().isEmpty()) continue;
        const QRectF need = table.boundingRect(QRectF(0, 0, width - 2 * PadX, 1e6), Qt::TextWordWrap, text);
        double& height = heights[static_cast<size_t>(row)];
        height = std::max(height, need.height() + 2 * PadY);
      }
    }
    // Narrower, the columns may also let the table fit at the least text size or in
    // the other orientation; kept only when the report needs fewer bands.
    TReportLayoutInput narrower = in;
    narrower.ColumnWidths = widths;
    narrower.RowHeights = heights;
    const TReportPageLayout fitted = LayOutReportPages(narrower);
    if (fitted.Bands.size() >= Layout.Bands.size()) return;
    for (int col = last.FirstCol; col < last.EndCol; ++col) Wrapped.push_back(col);
    Widths = widths;
    RowHeights = heights;
    in = narrower;
    Layout = fitted;
  }

  void MeasureHeaderRows() {
    const int rows = Table.HeaderRows();
    std::vector<double> heights(static_cast<size_t>(rows), LineHeight + 2 * PadY);
    auto need = [this](const std::string& text) {
      return static_cast<double>(TCellGrid::SplitLines(text).size()) * LineHeight + 2 * PadY;
    };
    for (int row = 0; row < rows; ++row)
      for (int col = 0; col < Table.ColCount(); ++col) {
        const TMergedRange* m = Table.HeaderMerge(col, row);
        if (!m || m->RowSpan == 1) heights[static_cast<size_t>(row)] = std::max(heights[static_cast<size_t>(row)], need(Table.HeaderText(col, row)));
      }
    // A caption over several rows takes what it still needs from the last of them.
    for (int row = 0; row < rows; ++row)
      for (int col = 0; col < Table.ColCount(); ++col) {
        const TMergedRange* m = Table.HeaderMerge(col, row);
        if (!m || m->RowSpan == 1) continue;
        const int last = std::min(row + m->RowSpan, rows) - 1;
        double room = 0;
        for (int r = row; r <= last; ++r) room += heights[static_cast<size_t>(r)];
        const double wanted = need(Table.HeaderText(col, row));
        if (wanted > room) heights[static_cast<size_t>(last)] += wanted - room;
      }
    HeaderTop.assign(static_cast<size_t>(rows) + 1, 0);
    std::partial_sum(heights.begin(), heights.end(), HeaderTop.begin() + 1);
  }
};

// The columns of one page and where each begins (table units); PageX[i] is the left
// of Columns[i], PageX.back() the right edge.
struct PageColumns {
  std::vector<int> Columns;
  std::vector<double> X;
  // Index of a grid column on the page, -1 when it is not drawn there.
  int IndexOf(int col) const {
    const auto at = std::find(Columns.begin(), Columns.end(), col);
    return at == Columns.end() ? -1 : static_cast<int>(at - Columns.begin());
  }
};

PageColumns ColumnsOfPage(const ReportGeometry& g, int index) {
  PageColumns page;
  page.Columns = g.Layout.PageColumns(index, std::min(1, g.Table.ColCount()));
  page.X.assign(page.Columns.size() + 1, 0);
  for (size_t i = 0; i < page.Columns.size(); ++i)
    page.X[i + 1] = page.X[i] + g.Widths[static_cast<size_t>(page.Columns[i])];
  return page;
}

// One cell: its fill, its frame in the grid-line pen, its text in black.
void DrawCell(QPainter& p, const ReportGeometry& g, const QRectF& cell, const QString& text, int flags,
              const QColor& fill, const QColor& ink = Qt::black) {
  if (fill.isValid()) p.fillRect(cell, fill);
  p.setPen(QPen(kGridLineColor, g.Pen / g.Layout.Scale));
  p.drawRect(cell);
  p.setPen(ink.isValid() ? ink : QColor(Qt::black));
  p.drawText(cell.adjusted(g.PadX, g.PadY, -g.PadX, -g.PadY), flags, text);
}

// The header rows of the page's columns at the top of the table area (table units). A
// caption over several columns covers those of them on the page.
double DrawHeader(QPainter& p, const ReportGeometry& g, const PageColumns& page) {
  const TCellGrid& grid = g.Table.Grid();
  p.setFont(g.HeaderFont);
  for (int row = 0; row < g.Table.HeaderRows(); ++row)
    for (size_t i = 0; i < page.Columns.size(); ++i) {
      const int col = page.Columns[i];
      const TMergedRange* covering = grid.MergedRangeAt(col, row);
      // Drawn from the first of its columns on the page.
      if (covering && covering->Row != row) continue;
      const int first = covering ? covering->Col : col;
      if (first != col && i > 0 && covering->Contains(page.Columns[i - 1], row)) continue;
      size_t last = i;
      while (covering && last + 1 < page.Columns.size() && covering->Contains(page.Columns[last + 1], row)) ++last;
      const int lastRow = covering ? std::min(row + covering->RowSpan, g.Table.HeaderRows()) : row + 1;
      const QRectF cell(QPointF(page.X[i], g.HeaderTop[static_cast<size_t>(row)]),
                        QPointF(page.X[last + 1], g.HeaderTop[static_cast<size_t>(lastRow)]));
      const std::string text = covering ? grid.GetCell(covering->Col, covering->Row) : g.Table.HeaderText(col, row);
      DrawCell(p, g, cell, Lines(text), Qt::AlignCenter, kHeaderFill);
    }
  return g.HeaderTop.back();
}

void DrawRows(QPainter& p, const ReportGeometry& g, const PageColumns& page, const TReportPage& rows, double top) {
  const TCellGrid& grid = g.Table.Grid();
  p.setFont(g.TableFont);
  double y = top;
  for (int row = rows.FirstRow; row < rows.EndRow; ++row) {
    const double height = g.RowHeights[static_cast<size_t>(row)];
    const QColor fill = RowFill(grid.GetRowColor(row + g.Table.HeaderRows()));
    for (size_t i = 0; i < page.Columns.size(); ++i) {
      const int col = page.Columns[i];
      const QRectF cell(page.X[i], y, page.X[i + 1] - page.X[i], height);
      // The grid's dimmed and highlighted cells keep their colour, and a mark that
      // survives printing in black and white: italics and bold (the key line says so).
      const TColor font = grid.GetFontColor(col, row + g.Table.HeaderRows());
      const bool dimmed = g.Marked && font != TCellGrid::kNoColor && font == g.Dimmed;
      const bool highlighted = g.Marked && font != TCellGrid::kNoColor && font == g.Highlight;
      if (dimmed || highlighted) {
        QFont marked = g.TableFont;
        marked.setItalic(dimmed);
        marked.setBold(highlighted);
        p.setFont(marked);
      }
      const int flags = TextFlags(g.Table.DataAlignment(col, row)) | (g.Wraps(col) ? Qt::TextWordWrap : 0);
      DrawCell(p, g, cell, Lines(g.Table.DataText(col, row)), flags, fill,
               dimmed || highlighted ? InkOf(font) : QColor(Qt::black));
      if (dimmed || highlighted) p.setFont(g.TableFont);
    }
    y += height;
  }
}

double DrawTitleBand(QPainter& p, const ReportGeometry& g) {
  const double width = g.Page.width();
  p.setFont(g.TitleFont);
  p.drawText(QRectF(0, 0, width, g.TitleHeight), Qt::AlignLeft | Qt::AlignVCenter, g.Texts.Title);
  p.setFont(g.InfoFont);
  p.drawText(QRectF(0, 0, width, g.TitleHeight), Qt::AlignRight | Qt::AlignVCenter, g.Texts.PrintDate);
  const double gap = g.InfoLineHeight / 3;
  double y = g.TitleHeight + gap;
  p.setPen(QPen(kRuleColor, g.Pen * 2));
  p.drawLine(QPointF(0, y), QPointF(width, y));
  const double infoTop = y + gap;
  const double infoHeight = g.TitleBandHeight - infoTop - 2 * gap;
  p.setPen(Qt::black);
  p.drawText(QRectF(0, infoTop, width, infoHeight), Qt::AlignLeft | Qt::AlignTop, g.Texts.Info1);
  const double info2Left = std::max(width / 2, g.Info1Width + 4 * g.InfoLineHeight);
  p.drawText(QRectF(info2Left, infoTop, width - info2Left, infoHeight), Qt::AlignLeft | Qt::AlignTop, g.Texts.Info2);
  y = infoTop + infoHeight;
  p.setPen(QPen(kRuleColor, g.Pen * 2));
  p.drawLine(QPointF(0, y), QPointF(width, y));
  return g.TitleBandHeight;
}

void DrawPage(QPainter& p, const ReportGeometry& g, int index) {
  // The title band heads the first page of the first block of rows, in every band.
  const TReportSheet sheet = g.Layout.Sheet(index);
  double top = sheet.RowPage == 0 ? DrawTitleBand(p, g) : 0;
  const PageColumns columns = ColumnsOfPage(g, index);
  p.save();
  p.translate(0, top);
  p.scale(g.Layout.Scale, g.Layout.Scale);
  p.setBrush(Qt::NoBrush);
  const double header = DrawHeader(p, g, columns);
  DrawRows(p, g, columns, g.Layout.RowPages[static_cast<size_t>(sheet.RowPage)], header);
  p.restore();
  p.setPen(Qt::black);
  p.setFont(g.FooterFont);
  const QString footer = QString::fromStdString(g.Layout.FooterText(index));
  p.drawText(QRectF(0, g.Page.height() - g.FooterHeight, g.Page.width(), g.FooterHeight),
             Qt::AlignHCenter | Qt::AlignBottom, footer);
}

// Lines joined by "\r\n" as lines for drawing.
QString InfoText(const std::string& block) { return Lines(block); }

}  // namespace

ReportTexts MakeReportTexts(const TTableEngine& engine, const QDate& printDate) {
  std::vector<std::string> lines = ReportInfoLines(engine.GetSettings(), engine.GetStatusPanels());
  const TTableType type = engine.GetTableType();
  if (HasMarkedCells(type))
    lines.push_back(std::string("Key: grey italics: the ") + (type == ttSE ? "Sun" : "Moon") +
                    " below the horizon; bold: " + (type == ttSE ? "central (total or annular)" : "total") + " eclipse");
  const auto [info1, info2] = SplitInfoLines(lines);
  ReportTexts texts;
  texts.Title = QString::fromStdString(engine.TableTitle());
  texts.Info1 = InfoText(info1);
  texts.Info2 = InfoText(info2);
  texts.PrintDate = printDate.toString(QStringLiteral("yyyy-MM-dd"));
  return texts;
}

void SetUpReportPrinter(QPrinter& printer, const TTableEngine& engine) {
  // The orientation in which the table fits across, or needs the fewest pages across.
  const ReportGeometry geometry(printer, engine, MakeReportTexts(engine, QDate::currentDate()));
  printer.setPageLayout(A4Layout(geometry.Layout.Landscape ? QPageLayout::Landscape : QPageLayout::Portrait));
  printer.setDocName(QString::fromStdString(SafeFileName(engine.TableTitle())));
  printer.setCreator(QStringLiteral("Quorvane"));
}

int PrintReport(QPrinter& printer, const TTableEngine& engine, const QDate& printDate,
                const ReportPageStep& beforePage) {
  const ReportGeometry geometry(printer, engine, MakeReportTexts(engine, printDate));
  QPainter painter;
  if (!painter.begin(&printer)) return 0;
  painter.setRenderHint(QPainter::Antialiasing, false);
  // Each page goes to the printer (or the PDF file) as soon as it is drawn.
  const int pages = geometry.Layout.PageCount();
  for (int page = 0; page < pages; ++page) {
    if (beforePage && !beforePage(page, pages)) {
      printer.abort();
      painter.end();
      if (!printer.outputFileName().isEmpty()) QFile::remove(printer.outputFileName());
      return -1;
    }
    if (page > 0) printer.newPage();
    DrawPage(painter, geometry, page);
  }
  return painter.end() ? pages : 0;
}

int PrintReportToPdfFile(QPrinter& printer, const QString& file, const TTableEngine& engine, const QDate& printDate,
                         const ReportPageStep& beforePage) {
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(file);
  return PrintSafely(printer, [&] { return PrintReport(printer, engine, printDate, beforePage); });
}

int WriteReportPdf(const QString& file, const TTableEngine& engine, const QDate& printDate) {
  QPrinter printer(QPrinter::HighResolution);
  printer.setOutputFormat(QPrinter::PdfFormat);
  SetUpReportPrinter(printer, engine);
  // The file is named already: the document title is the table's as it is.
  printer.setDocName(QString::fromStdString(engine.TableTitle()));
  return PrintReportToPdfFile(printer, file, engine, printDate);
}

}  // namespace qv::app
