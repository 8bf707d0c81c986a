/*
 * Shows the catalogue the main window reads tables from and lets the user change or rebuild it.
 * Refresh reads the window's current catalogue and build path each time, so it runs after each
 * command that may change them. ChooseFile hands the picked path to TakeFile, which checks an
 * existing file before the window switches to it, or offers to build a missing one. BuildCatalogue
 * always builds into the build path. Both end in the window's UseCatalogue.
 */
#include "app/window/CatalogueDialog.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>
#include <exception>

#include "app/window/CatalogueSetup.h"
#include "app/window/MainWindow.h"
#include "catalogue/CatalogueInfo.h"
#include "tables/CatalogueLocation.h"

namespace qv::app {

CatalogueDialog::CatalogueDialog(MainWindow& window) : QDialog(&window), FWindow(window) {
  setObjectName(QStringLiteral("catalogueDialog"));
  setWindowTitle(tr("Event catalogue"));
  auto* layout = new QVBoxLayout(this);
  auto* form = new QFormLayout;
  FFile = new QLabel(this);
  FFile->setObjectName(QStringLiteral("catalogueFile"));
  FFile->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
  FFile->setWordWrap(true);
  FContents = new QLabel(this);
  FContents->setObjectName(QStringLiteral("catalogueContents"));
  FContents->setWordWrap(true);
  form->addRow(tr("In use:"), FFile);
  form->addRow(tr("Holds:"), FContents);
  layout->addLayout(form);
  auto* note = new QLabel(tr("Every table is read from this catalogue. A new one is computed with the "
                             "program's own ephemeris engine."),
                          this);
  note->setWordWrap(true);
  layout->addWidget(note);

  auto* buttons = new QDialogButtonBox(this);
  FChoose = buttons->addButton(tr("&Choose file..."), QDialogButtonBox::ActionRole);
  FChoose->setObjectName(QStringLiteral("chooseCatalogue"));
  FBuild = buttons->addButton(tr("&Build..."), QDialogButtonBox::ActionRole);
  FBuild->setObjectName(QStringLiteral("buildCatalogue"));
  QPushButton* close = buttons->addButton(QDialogButtonBox::Close);
  close->setText(tr("C&lose"));
  close->setDefault(true);
  connect(FChoose, &QPushButton::clicked, this, &CatalogueDialog::ChooseFile);
  connect(FBuild, &QPushButton::clicked, this, &CatalogueDialog::BuildCatalogue);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  layout->addWidget(buttons);
  // Scales with the font: about 34 characters wide.
  setMinimumWidth(fontMetrics().horizontalAdvance(QLatin1Char('M')) * 34);
  Refresh();
}

void CatalogueDialog::Refresh() {
  const QString file = FWindow.CatalogueInUse();
  // An empty path means no catalogue is open; the label then points to where Build would write
  // one.
  if (file.isEmpty()) {
    FFile->setText(tr("None: there is no event catalogue yet."));
    FContents->setText(tr("Build... makes one in\n%1").arg(FWindow.Folders().CatalogueBuild));
  } else {
    FFile->setText(file);
    // A file that cannot be read is still shown, with the reader's message in place of its
    // contents.
    try {
      FContents->setText(QString::fromStdString(CatalogueSummary(ReadCatalogueInfo(file.toStdString()))));
    } catch (const std::exception& e) {
      FContents->setText(QString::fromStdString(e.what()));
    }
  }
  FBuild->setToolTip(tr("Builds the catalogue into %1").arg(FWindow.Folders().CatalogueBuild));
}

void CatalogueDialog::ChooseFile() {
  // One dialog for both: an existing catalogue is opened, a new name is built.
  QFileDialog dialog(this, tr("Choose the event catalogue"));
  dialog.setObjectName(QStringLiteral("catalogueFileDialog"));
  // Open mode would refuse a name that does not exist yet; save mode accepts it, and without the
  // overwrite question an existing file is taken quietly.
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setOption(QFileDialog::DontConfirmOverwrite);
  dialog.setNameFilters({tr("Event catalogues (*.db)"), tr("All files (*)")});
  dialog.setDefaultSuffix(QStringLiteral("db"));
  // Starts at the catalogue in use, or at the build path when there is none.
  const QString current = FWindow.CatalogueInUse().isEmpty() ? FWindow.Folders().CatalogueBuild
                                                             : FWindow.CatalogueInUse();
  dialog.setDirectory(QFileInfo(current).absolutePath());
  dialog.selectFile(QFileInfo(current).fileName());
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
  // TakeFile's result is not needed here, since Refresh shows whatever the window now uses.
  TakeFile(dialog.selectedFiles().front());
  Refresh();
}

bool CatalogueDialog::TakeFile(const QString& file) {
  if (QFileInfo::exists(file)) {
    // Checked before the window lets go of the catalogue it has.
    try {
      ReadCatalogueInfo(file.toStdString());
    } catch (const std::exception& e) {
      QMessageBox::critical(this, QApplication::applicationName(),
                            tr("This file cannot be used as the event catalogue:\n%1").arg(QString::fromStdString(e.what())));
      return false;
    }
    return FWindow.UseCatalogue(file, true);
  }
  const auto answer = QMessageBox::question(
      this, QApplication::applicationName(),
      tr("There is no catalogue in\n%1\n\nBuild it there now?").arg(file), QMessageBox::Yes | QMessageBox::No);
  if (answer != QMessageBox::Yes) return false;
  // A declined or failed build returns false without calling UseCatalogue, so the window keeps its
  // catalogue.
  if (!BuildCatalogueWithProgress(this, file, FWindow.Folders().Program)) return false;
  return FWindow.UseCatalogue(file, true);
}

void CatalogueDialog::BuildCatalogue() {
  const QString file = FWindow.Folders().CatalogueBuild;
  // The extra sentence is added only when a file already sits at the build path.
  const QString replaces =
      QFileInfo::exists(file) ? tr("\n\nThe catalogue there is replaced once the new one is complete.") : QString();
  const auto answer = QMessageBox::question(
      this, QApplication::applicationName(),
      tr("Build the event catalogue into\n%1?%2\n\nThis takes about 15 seconds on two idle cores, longer on a busy "
         "machine.")
          .arg(file, replaces),
      QMessageBox::Yes | QMessageBox::No);
  if (answer != QMessageBox::Yes) return;
  // UseCatalogue is reached only after a build that ended with the file present; Refresh runs
  // either way, so a cancelled build still shows the current state.
  if (BuildCatalogueWithProgress(this, file, FWindow.Folders().Program)) FWindow.UseCatalogue(file, false);
  Refresh();
}

}  // namespace qv::app
