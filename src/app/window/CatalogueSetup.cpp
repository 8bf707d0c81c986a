/*
 * Runs a catalogue build from the GUI. OfferCatalogueBuild asks first and explains the way back on
 * No. BuildCatalogueWithProgress calls BuildCatalogue here behind an application-modal progress
 * window. The build's callback moves the bar, refreshes the time-left text, pumps the event loop
 * and turns Cancel or a quit request into the shared atomic flag. Success is judged last by
 * whether the output file exists.
 */
#include "app/window/CatalogueSetup.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QMessageBox>
#include <QProgressDialog>
#include <atomic>
#include <exception>
#include <memory>

#include "app/window/SignalClose.h"
#include "catalogue/CatalogueBuilder.h"
#include "catalogue/TimeLeftEstimate.h"
#include "ephemeris/VectorState.h"

namespace qv::app {

namespace {

QString Explanation() {
  return QObject::tr(
      "It can also be built in a terminal with\n    quorvane-cli catalogue build\n"
      "(the same computation, written to the same place; progress is shown there).");
}

}  // namespace

QString CatalogueProgressText(const QString& timeLeft) {
  return QObject::tr("Building the event catalogue...\n\n%1")
      .arg(timeLeft.isEmpty() ? QObject::tr("Estimating the time left...") : timeLeft);
}

bool OfferCatalogueBuild(QWidget* parent, const QString& file, const QString& programFolder,
                         CatalogueOffer offer) {
  const QString situation = offer == CatalogueOffer::FirstStart
                                ? QObject::tr("There is no event catalogue yet.")
                                : QObject::tr("Tables are made from the event catalogue, and there is none yet.");
  const auto answer = QMessageBox::question(
      parent, QApplication::applicationName(),
      situation + QObject::tr("\n\nBuild it now into\n%1?\n\nQuorvane computes every event table from "
                              "-2999 to 3000 with its own ephemeris engine; this takes about 15 seconds "
                              "on two idle cores, longer on a busy machine (the progress window shows "
                              "the time left).")
                      .arg(file),
      QMessageBox::Yes | QMessageBox::No);
  // A quit asked for while the question was open wins over the answer, and nothing more is shown.
  if (QuitRequested()) return false;
  if (answer != QMessageBox::Yes) {
    QMessageBox::information(parent, QApplication::applicationName(),
                             QObject::tr("Without the catalogue no table can be calculated.\n\n"
                                         "It is offered again when a table is calculated (Settings > "
                                         "Calculate..., F9), and File > Event catalogue... builds it or "
                                         "chooses another one.\n\n") +
                                 Explanation());
    return false;
  }
  return BuildCatalogueWithProgress(parent, file, programFolder);
}

bool BuildCatalogueWithProgress(QWidget* parent, const QString& file, const QString& programFolder) {
  // The progress window goes as soon as the build ends, whichever way it ends, so that
  // no message is shown under it and the program stays usable.
  auto progress = std::make_unique<QProgressDialog>(CatalogueProgressText(QString()), QObject::tr("Cancel"),
                                                    0, 1000, parent);
  progress->setObjectName(QStringLiteral("catalogueProgress"));
  progress->setWindowTitle(QApplication::applicationName());
  progress->setWindowModality(Qt::ApplicationModal);
  // A zero minimum duration shows the window at once instead of after the toolkit's delay.
  progress->setMinimumDuration(0);
  progress->setMinimumWidth(progress->fontMetrics().horizontalAdvance(QLatin1Char('M')) * 24);
  progress->setValue(0);
  std::atomic<bool> cancel{false};
  TCatalogueBuildOptions options;
  options.FOutput = file.toStdString();
  options.FProgramFolder = programFolder.toStdString();
  options.FCancel = &cancel;
  QProgressDialog* shown = progress.get();
  QElapsedTimer clock;
  clock.start();
  qint64 lastEstimate = -1;
  // The callback holds references to locals of this function, so it may only run while
  // BuildCatalogue is running here.
  options.FProgress = [shown, &cancel, &clock, &lastEstimate](double done, double total) {
    // E.g. done 3 of a total of 8 gives 375; a total of 0 gives 0, avoiding a division by zero.
    shown->setValue(total > 0 ? static_cast<int>(1000 * done / total) : 0);
    // A new estimate once a second: often enough to follow a machine that gets busier.
    const qint64 now = clock.elapsed();
    // lastEstimate moves only when an estimate is produced, so each call tries again until
    // EstimateSecondsLeft gives one; after that there is at most one update per 1000 ms.
    if (lastEstimate < 0 || now - lastEstimate >= 1000) {
      if (const auto left = EstimateSecondsLeft(static_cast<double>(now) / 1000.0, done, total)) {
        shown->setLabelText(CatalogueProgressText(QString::fromStdString(TimeLeftText(*left))));
        lastEstimate = now;
      }
    }
    // Keeps the window drawn and lets a Cancel click register while the build holds this thread.
    QApplication::processEvents();
    // Drawing the window may leave the vector state that slows the engine's maths.
    ClearUpperVectorState();
    // Setting the shared flag is how a cancel reaches the builder, which was given its address in
    // FCancel.
    if (shown->wasCanceled() || QuitRequested()) cancel = true;
  };
  QString failure;
  bool cancelled = false;
  try {
    // The workers start from this thread's state: the toolkit's code left it in use.
    ClearUpperVectorState();
    BuildCatalogue(options);
  } catch (const ECatalogueCancelled&) {
    cancelled = true;
  } catch (const std::exception& e) {
    failure = QString::fromStdString(e.what());
  }
  progress.reset();
  // A quit during the build ends here with no message.
  if (QuitRequested()) return false;
  if (cancelled) {
    QMessageBox::information(parent, QApplication::applicationName(),
                             QObject::tr("The catalogue was not built.\n\n") + Explanation());
    return false;
  }
  if (!failure.isEmpty()) {
    QMessageBox::critical(parent, QApplication::applicationName(),
                          QObject::tr("The catalogue could not be built:\n%1\n\n").arg(failure) + Explanation());
    return false;
  }
  // A build that returned without throwing still counts only if the file is there.
  return QFileInfo::exists(file);
}

}  // namespace qv::app
