/*
 * A window showing an eclipse map: it holds the land outlines loaded once, the Delta T context and
 * the source of the map shown, draws through EclipseMapView, and shows below the map the local
 * circumstances at the place clicked. ShowEclipse must come first; until it sets the source,
 * clicks, saving and printing do nothing. Pictures are saved as SVG drawn again from the map data
 * or as PNG rendered from the view, through a QSaveFile so a failed write leaves an older file as
 * it was; printing scales the view's rendering to the page.
 */
#include "app/maps/EclipseMapPanel.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QMessageBox>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QSaveFile>
#include <QToolBar>
#include <QVBoxLayout>
#include <filesystem>
#include <system_error>

#include "app/maps/EclipseMapView.h"
#include "app/maps/LocalCircumstancesText.h"
#include "maps/MapSvg.h"
#include "output/SafeFileName.h"
#include "time/DeltaT.h"

namespace qv::app {

// Decided by the suffix in any case: "Map.PNG" is Png, "map.svg" is Svg, "map.jpg" or "map" have
// no type.
std::optional<MapPictureType> PictureTypeOfFile(const QString& file) {
  const QString suffix = QFileInfo(file).suffix();
  if (suffix.compare(QStringLiteral("png"), Qt::CaseInsensitive) == 0) return MapPictureType::Png;
  if (suffix.compare(QStringLiteral("svg"), Qt::CaseInsensitive) == 0) return MapPictureType::Svg;
  return std::nullopt;
}

// The land outlines are read once per panel and serve every eclipse shown in it.
EclipseMapPanel::EclipseMapPanel(const QString& landFile, const QString& pictureFolder, QWidget* parent)
    : QWidget(parent, Qt::Window),
      FLand(LoadLandRings(landFile.toStdString())),
      FContext(ProgramDeltaTModel()),
      FPictureFolder(pictureFolder) {
  setObjectName(QStringLiteral("eclipseMapPanel"));
  setWindowTitle(tr("Eclipse map"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  FTools = new QToolBar(this);
  layout->addWidget(FTools);
  FView = new EclipseMapView(this);
  layout->addWidget(FView, 1);
  FPlace = new QLabel(this);
  FPlace->setObjectName(QStringLiteral("eclipseMapPlace"));
  FPlace->setWordWrap(true);
  FPlace->setTextInteractionFlags(Qt::TextSelectableByMouse);
  FPlace->setContentsMargins(10, 6, 10, 8);
  FPlace->setText(tr("Click on the map for the local circumstances there."));
  layout->addWidget(FPlace);

  // Each toolbar command gets an object name, a shortcut when the key is not empty, and its slot.
  const auto add = [this](const char* name, const QString& caption, const QKeySequence& key, auto slot) {
    QAction* action = FTools->addAction(caption);
    action->setObjectName(QString::fromLatin1(name));
    if (!key.isEmpty()) action->setShortcut(key);
    connect(action, &QAction::triggered, this, slot);
    return action;
  };
  // Zooming in by 1.5 and out by 1 / 1.5 are inverse, so one of each returns to the former scale.
  add("mapZoomIn", tr("Zoom in"), QKeySequence::ZoomIn, [this] { FView->ZoomBy(1.5); });
  add("mapZoomOut", tr("Zoom out"), QKeySequence::ZoomOut, [this] { FView->ZoomBy(1 / 1.5); });
  add("mapWhole", tr("Whole eclipse"), QKeySequence(), [this] { FView->ShowWholeEclipse(); });
  FTools->addSeparator();
  add("mapPrint", tr("Print..."), QKeySequence::Print, [this] { Print(); });
  add("mapSave", tr("Save picture..."), QKeySequence::Save, [this] { AskSavePicture(); });
  connect(FView, &EclipseMapView::placeClicked, this, &EclipseMapPanel::ShowPlace);
  resize(1000, 720);
}

void EclipseMapPanel::ShowEclipse(TEclipseMapSource source, const std::optional<TMapObserver>& observer) {
  // The view keeps pointers to the map inside FSource and to FLand, so the source lives on the
  // heap here and is replaced before the view is handed the new map.
  FSource = std::make_unique<TEclipseMapSource>(std::move(source));
  FObserver = observer;
  setWindowTitle(tr("Eclipse map") + QStringLiteral(" - ") + QString::fromStdString(FSource->Map.Title));
  FView->SetMap(&FSource->Map, &FLand, observer);
  // With an observer its place is shown at once, so the circumstances appear without a click;
  // without one the prompt comes back.
  if (observer) ShowPlace(observer->LonEast, observer->Lat);
  else FPlace->setText(tr("Click on the map for the local circumstances there."));
}

void EclipseMapPanel::ShowPlace(double lonEast, double lat) {
  // Clicks before any eclipse is shown are ignored.
  if (!FSource) return;
  FView->SetProbe(TLonLat{lonEast, lat});
  FPlace->setText(LocalCircumstancesText(*FSource, FContext, lonEast, lat));
}

QString EclipseMapPanel::PlaceText() const { return FPlace->text(); }

QString EclipseMapPanel::SavePicture(const QString& file, MapPictureType type) const {
  // The result is an error text; empty means the picture was written.
  if (!FSource) return tr("No eclipse map to save.");
  // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed save
  // leaves an existing file unchanged.
  QSaveFile out(file);
  if (!out.open(QIODevice::WriteOnly)) return out.errorString();
  if (type == MapPictureType::Svg) {
    // The SVG is drawn again from the map data at the view's size and viewport, with land and
    // observer, rather than copied from the screen.
    TSvgMapCanvas canvas(FView->width(), FView->height());
    TMapDrawOptions options;
    options.Land = &FLand;
    options.Observer = FObserver;
    DrawEclipseMap(FSource->Map, FView->Viewport(), options, canvas);
    const std::string text = canvas.Document();
    out.write(text.data(), static_cast<qint64>(text.size()));
  } else {
    // Twice the screen's pixels, for print-like sharpness.
    QImage image(FView->size() * 2, QImage::Format_RGB32);
    // Scaling the painter by 2 lets the view render in its own coordinates onto the double-size
    // image: a 1000 x 700 view gives 2000 x 1400 pixels.
    QPainter painter(&image);
    painter.scale(2, 2);
    FView->Render(painter);
    // The painter must end before the image is saved.
    painter.end();
    if (!image.save(&out, "PNG")) {
      // Cancelling drops the temporary file, so commit is never reached and the old file stays.
      out.cancelWriting();
      return tr("The picture could not be written.");
    }
  }
  // A write error may show up only at commit, which replaces the target.
  if (!out.commit()) return out.errorString();
  return {};
}

void EclipseMapPanel::AskSavePicture() {
  if (!FSource) return;
  struct PictureChoice {
    QString Filter;
    const char* Extension;
    MapPictureType Type;
  };
  // The filter list is built in the order of these choices, so a filter's index picks its choice;
  // PNG comes first and is the default.
  const PictureChoice choices[] = {{tr("PNG picture (*.png)"), "png", MapPictureType::Png},
                                   {tr("SVG picture (*.svg)"), "svg", MapPictureType::Svg}};
  QStringList filters;
  for (const PictureChoice& c : choices) filters << c.Filter;
  QFileDialog dialog(this, tr("Save picture"), FPictureFolder);
  dialog.setObjectName(QStringLiteral("savePictureDialog"));
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setFileMode(QFileDialog::AnyFile);
  dialog.setNameFilters(filters);
  // The dialog appends the default suffix to a name typed without one.
  dialog.setDefaultSuffix(QString::fromLatin1(choices[0].Extension));
  // The proposed name: the map's title ("Total solar eclipse 2024-04-08.png").
  dialog.selectFile(QString::fromStdString(SafeFileName(FSource->Map.Title, "Eclipse map")) +
                    QStringLiteral(".") + QString::fromLatin1(choices[0].Extension));
  // The lambda holds references to locals of this function; the dialog runs its exec inside it, so
  // they outlive every call. Choosing another filter changes the suffix the dialog adds.
  connect(&dialog, &QFileDialog::filterSelected, &dialog, [&dialog, &filters, &choices](const QString& filter) {
    const qsizetype index = filters.indexOf(filter);
    if (index >= 0) dialog.setDefaultSuffix(QString::fromLatin1(choices[index].Extension));
  });
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
  const QString chosen = dialog.selectedFiles().constFirst();
  // The folder of the chosen file is kept for the next save.
  FPictureFolder = QFileInfo(chosen).path();
  // A picture extension typed by the user names the type; any other name gets the
  // type chosen in the dialog and its extension.
  const PictureChoice& choice = choices[std::max<qsizetype>(filters.indexOf(dialog.selectedNameFilter()), 0)];
  QString file = chosen;
  MapPictureType type = choice.Type;
  // "eclipse.svg" is saved as SVG even with the PNG filter chosen; "eclipse.jpg" with the PNG
  // filter becomes "eclipse.jpg.png".
  if (const std::optional<MapPictureType> named = PictureTypeOfFile(chosen)) {
    type = *named;
  } else {
    file += QStringLiteral(".") + QString::fromLatin1(choice.Extension);
    // The dialog asked about the name it returned; this is another file.
    if (QFileInfo::exists(file) &&
        QMessageBox::question(this, tr("Save picture"),
                              tr("File %1 already exists\nOk to overwrite ?").arg(QDir::toNativeSeparators(file)),
                              QMessageBox::Yes | QMessageBox::No, QMessageBox::No) != QMessageBox::Yes)
      return;
  }
  // Any error text from SavePicture is shown with the file's name.
  if (const QString error = SavePicture(file, type); !error.isEmpty())
    QMessageBox::warning(this, windowTitle(), tr("Error saving %1: %2").arg(file, error));
}

void EclipseMapPanel::moveEvent(QMoveEvent* event) {
  QWidget::moveEvent(event);
  // Emitted after the base class has handled each move, and each resize below.
  emit geometryChanged();
}

void EclipseMapPanel::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  emit geometryChanged();
}

void EclipseMapPanel::Print() {
  if (!FSource) return;
  // Landscape suits a map that is wider than tall.
  QPrinter printer(QPrinter::HighResolution);
  printer.setPageOrientation(QPageLayout::Landscape);
  // Print dialogs propose a file name ("Print to file") from the document name.
  printer.setDocName(QString::fromStdString(SafeFileName(FSource->Map.Title, "Eclipse map")));
  QPrintDialog dialog(&printer, this);
  if (dialog.exec() != QDialog::Accepted) return;
  // "Print to file" writes under a temporary name and renames when complete, so that a
  // failed print leaves an existing file as it was.
  const QString file = printer.outputFormat() == QPrinter::PdfFormat ? printer.outputFileName() : QString();
  QString temporary;
  if (!file.isEmpty()) {
    // "map.pdf" is printed to "map.pdf.part" first.
    temporary = file + QStringLiteral(".part");
    printer.setOutputFileName(temporary);
  }
  QPainter painter;
  bool ok = painter.begin(&printer);
  if (ok) {
    // The map and its legend scaled to the printable area and centred on it.
    const QRectF page = printer.pageLayout().paintRectPixels(printer.resolution());
    // The smaller ratio fits the whole view on the page: a 6000 x 4000 page and a 1000 x 720 view
    // give min(6, 5.56) = 5.56, a 5556 x 4000 map shifted by (6000 - 5556) / 2 = 222 to centre it.
    const double scale = std::min(page.width() / FView->width(), page.height() / FView->height());
    painter.translate((page.width() - FView->width() * scale) / 2, (page.height() - FView->height() * scale) / 2);
    painter.scale(scale, scale);
    FView->Render(painter);
    // end() reports whether printing finished without error.
    ok = painter.end();
  }
  if (!temporary.isEmpty()) {
    std::error_code error;
    // The rename replaces an existing file of that name only now that the print is complete; its
    // error is reported through the error code, not thrown.
    if (ok) std::filesystem::rename(temporary.toStdString(), file.toStdString(), error);
    // A failed print or rename removes the partial file, leaving any earlier file of that name as
    // it was.
    if (!ok || error) QFile::remove(temporary);
    ok = ok && !error;
  }
  // When printing to a file, the message names the file.
  if (!ok)
    QMessageBox::critical(this, tr("Print"),
                          file.isEmpty() ? tr("Printing error: User abort or other error.\nPrinting aborted.")
                                         : tr("Error writing %1.\nPrinting aborted.").arg(file));
}

}  // namespace qv::app
