#pragma once
// The printed report of the current table: the title band (title, print date,
// information lines between two rules) on the first pages, the table with its header
// rows and first column on every page, whole rows only, at 8 pt (7 pt when that makes
// it fit across); a table wider than the page continues its columns on the following
// pages, numbered "page 3 of 12, columns 2 of 3". One drawing code serves the preview,
// the printer and PDF files, page by page; the page layout comes from the headless
// report page layout.
#include <QDate>
#include <QString>
#include <functional>

#include "output/ReportLayout.h"
#include "tables/TableEngine.h"

class QPrinter;

namespace qv::app {

// The texts of the report besides the table.
struct ReportTexts {
  QString Title;
  QString Info1;
  QString Info2;
  QString PrintDate;  // "yyyy-MM-dd"
};

ReportTexts MakeReportTexts(const TTableEngine& engine, const QDate& printDate);

// A4 in the orientation in which the table fits across (the template's when it fits
// in both), the margins, and the title as the document name (made safe for a file
// name, which print dialogs propose from it).
void SetUpReportPrinter(QPrinter& printer, const TTableEngine& engine);

// Before each page: the page about to be drawn (0-based) and the number of pages;
// false stops the printing.
using ReportPageStep = std::function<bool(int page, int pages)>;

// Draws every page of the report on `printer` (already set up); returns the number of
// pages, 0 when the printer could not be started, -1 when `beforePage` stopped it (the
// print job is aborted, and a file it was writing is removed: no partial file stays).
int PrintReport(QPrinter& printer, const TTableEngine& engine, const QDate& printDate = QDate::currentDate(),
                const ReportPageStep& beforePage = {});

// Prints the report on `printer` (a printer the user set up, or one from
// SetUpReportPrinter) as the PDF file `file`, through a temporary file that replaces it
// only when the PDF is complete. Returns the number of pages; throws
// std::runtime_error saying why when the file cannot be written (the old file stays).
int PrintReportToPdfFile(QPrinter& printer, const QString& file, const TTableEngine& engine,
                         const QDate& printDate = QDate::currentDate(), const ReportPageStep& beforePage = {});

// Writes the report as a PDF file (through a temporary file that replaces `file` when
// complete). Returns the number of pages; throws std::runtime_error saying why when
// the file cannot be written.
int WriteReportPdf(const QString& file, const TTableEngine& engine, const QDate& printDate = QDate::currentDate());

}  // namespace qv::app
