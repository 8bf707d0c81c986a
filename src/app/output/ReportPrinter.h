#pragma once
// The printed report of the current table: the title band (title, print date,
// information lines between two rules) on the first page, the table with its header
// rows on every page, whole rows only, and the page number "n / N" at the foot of each
// page. One drawing code serves the preview, the printer and PDF files; the page
// layout and the row split come from the headless report layout.
#include <QDate>
#include <QString>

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

// A4 in the template's orientation, the margins, and the title as the document name.
void SetUpReportPrinter(QPrinter& printer, const TTableEngine& engine);

// Draws every page of the report on `printer` (already set up); returns the number of
// pages, 0 when the printer could not be started.
int PrintReport(QPrinter& printer, const TTableEngine& engine, const QDate& printDate = QDate::currentDate());

// Prints the report on `printer` (a printer the user set up, or one from
// SetUpReportPrinter) as the PDF file `file`, through a temporary file that replaces it
// only when the PDF is complete. Returns the number of pages; throws
// std::runtime_error saying why when the file cannot be written (the old file stays).
int PrintReportToPdfFile(QPrinter& printer, const QString& file, const TTableEngine& engine,
                         const QDate& printDate = QDate::currentDate());

// Writes the report as a PDF file (through a temporary file that replaces `file` when
// complete). Returns the number of pages; throws std::runtime_error saying why when
// the file cannot be written.
int WriteReportPdf(const QString& file, const TTableEngine& engine, const QDate& printDate = QDate::currentDate());

}  // namespace qv::app
