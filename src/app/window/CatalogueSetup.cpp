#include "app/window/CatalogueSetup.h"

#include <QApplication>
#include <QFileInfo>
#include <QMessageBox>
#include <QProgressDialog>
#include <atomic>
#include <exception>

#include "catalogue/CatalogueBuilder.h"

namespace qv::app {

bool OfferCatalogueBuild(QWidget* parent, const QString& file, const QString& programFolder) {
  const QString explain =
      QObject::tr("It can also be built in a terminal with\n    quorvane-cli catalogue build\n"
                  "(the same computation; progress is shown there).");
  const auto answer = QMessageBox::question(
      parent, QApplication::applicationName(),
      QObject::tr("The event catalogue is missing:\n%1\n\nBuild it now? Quorvane computes every "
                  "event table from -2999 to 3000 with its own ephemeris engine; this takes "
                  "several minutes.")
          .arg(file),
      QMessageBox::Yes | QMessageBox::No);
  if (answer != QMessageBox::Yes) {
    QMessageBox::information(parent, QApplication::applicationName(),
                             QObject::tr("Without the catalogue no table can be calculated.\n\n") +
                                 explain);
    return false;
  }

  QProgressDialog progress(QObject::tr("Building the event catalogue..."), QObject::tr("Cancel"), 0, 1000, parent);
  progress.setWindowTitle(QApplication::applicationName());
  progress.setWindowModality(Qt::ApplicationModal);
  progress.setMinimumDuration(0);
  progress.setValue(0);
  std::atomic<bool> cancel{false};
  TCatalogueBuildOptions options;
  options.FOutput = file.toStdString();
  options.FProgramFolder = programFolder.toStdString();
  options.FCancel = &cancel;
  options.FProgress = [&progress, &cancel](double done, double total) {
    progress.setValue(total > 0 ? static_cast<int>(1000 * done / total) : 0);
    QApplication::processEvents();
    if (progress.wasCanceled()) cancel = true;
  };
  try {
    BuildCatalogue(options);
  } catch (const ECatalogueCancelled&) {
    QMessageBox::information(parent, QApplication::applicationName(),
                             QObject::tr("The catalogue was not built.\n\n") + explain);
    return false;
  } catch (const std::exception& e) {
    QMessageBox::critical(parent, QApplication::applicationName(),
                          QObject::tr("The catalogue could not be built:\n%1\n\n").arg(QString::fromStdString(e.what())) +
                              explain);
    return false;
  }
  progress.setValue(1000);
  return QFileInfo::exists(file);
}

}  // namespace qv::app
