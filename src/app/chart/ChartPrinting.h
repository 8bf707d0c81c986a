#pragma once
// Printing the chart: a picture of the chart widget, printed in one piece on each
// page, scaled to the printable area with its aspect ratio kept and centred, the page
// turned to landscape when the picture is wider than high. It needs nothing of the
// chart but a widget that can render itself.
#include <QImage>
#include <QString>
#include <functional>

class QPrinter;
class QWidget;

namespace qv::app {

inline constexpr const char* kPrintAbortedMessage = "Printing error: User abort or other error.\r\nPrinting aborted.";
inline constexpr const char* kBitmapMessage = "Printing error: Could not load bitmap.\r\nPrinting aborted.";

// The widget drawn into an image `scale` times its size (sharper on paper than the
// screen's pixels); a null image for a missing or empty widget.
QImage ChartPicture(QWidget* chart, double scale);

// The rectangle of a picture of `picture` size scaled into `page` with its aspect
// ratio kept and centred along the other direction.
QRectF FittedPictureRect(const QSizeF& picture, const QRectF& page);

// Prints `copies` pages of the picture, a new page between them. `progress` gets the
// percentage done and returns false to cancel. Returns "" when printed, else the
// message to show (kBitmapMessage, kPrintAbortedMessage).
QString PrintPicture(QPrinter& printer, const QImage& picture, int copies,
                     const std::function<bool(int percent)>& progress = {});

}  // namespace qv::app
