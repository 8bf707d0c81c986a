#include "app/window/CatalogueSetup.h"

#include <QApplication>
#include <QFileInfo>
#include <QMessageBox>
#include <QProgressDialog>
#include <atomic>
#include <exception>
#include <memory>

#include "app/window/SignalClose.h"
#include "catalogue/CatalogueBuilder.h"

namespace qv::app {

bool OfferCatalogueBuild(QWidget* parent, const QString& file, const QString& programFolder) {
  const QString explain =
      QObject::tr("It can also be built in a terminal with\n    quorvane-cli catalogue build\n"
                  "(the same computation, written to the same place; progress is shown there).");
  const auto answer = QMessageBox::question(
      parent, QApplication::applicationName(),
      QObject::tr("There is no event catalogue yet.\n\nBuild it now into\n%1?\n\nQuorvane computes every "
                  "event table from -2999 to 3000 with its own ephemeris engine; this takes "
                  "under a minute on two idle cores.")
          .arg(file),
      QMessageBox::Yes | QMessageBox::No);
  if (QuitRequested()) return false;
  if (answer != QMessageBox::Yes) {
    QMessageBox::information(parent, QApplication::applicationName(),
                             QObject::tr("Without the catalogue no table can be calculated.\n\n") +
                                 explain);
    return false;
  }

  // The progress window goes as soon as the build ends, whichever way it ends, so that
  // no message is shown under it and the program stays usable.
  auto progress = std::make_unique<QProgressDialog>(QObject::tr("Building the event catalogue..."),
                                                    QObject::tr("Cancel"), 0, 1000, parent);
  progress->setWindowTitle(QApplication::applicationName());
  progress->setWindowModality(Qt::ApplicationModal);
  progress->setMinimumDuration(0);
  progress->setValue(0);
  std::atomic<bool> cancel{false};
  TCatalogueBuildOptions options;
  options.FOutput = file.toStdString();
  options.FProgramFolder = programFolder.toStdString();
  options.FCancel = &cancel;
  QProgressDialog* shown = progress.get();
  options.FProgress = [shown, &cancel](double done, double total) {
    shown->setValue(total > 0 ? static_cast<int>(1000 * done / total) : 0);
    QApplication::processEvents();
    if (shown->wasCanceled() || QuitRequested()) cancel = true;
  };
  QString failure;
  bool cancelled = false;
  try {
    BuildCatalogue(options);
  } catch (const ECatalogueCancelled&) {
    cancelled = true;
  } catch (const std::exception& e) {
    failure = QString::fromStdString(e.what());
  }
  progress.reset();
  if (QuitRequested()) return false;
  if (cancelled) {
    QMessageBox::information(parent, QApplication::applicationName(),
                             QObject::tr("The catalogue was not built.\n\n") + explain);
    return false;
  }
  if (!failure.isEmpty()) {
    QMessageBox::critical(parent, QApplication::applicationName(),
                          QObject::tr("The catalogue could not be built:\n%1\n\n").arg(failure) + explain);
    return false;
  }
  return QFileInfo::exists(file);
}

}  // namespace qv::app
