/*
 * Binds the main window's new, open, save, save-as and reopen commands to table documents and to
 * the program's configuration file. Unsaved changes are judged by comparing a text fingerprint of
 * the engine's settings with the fingerprint taken at the last open, save, new table or start.
 * Until that baseline is first set, IsModified reports no changes. Applying a document sets the
 * delta T model and settings on the engine and recalculates through the window; if the calculation
 * does not complete, both are rolled back. Start reads the configuration and applies the previous
 * run or a command-line file. When the window closes, the configuration is written back.
 */
#include "app/documents/DocumentCommands.h"

#include <QAction>
#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QDockWidget>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QToolBar>
#include <QUrl>
#include <pugixml.hpp>

#include <algorithm>
#include <cmath>
#include <exception>

#include "app/table/TableTypeDialog.h"
#include "app/window/GridColors.h"
#include "app/window/GridModel.h"
#include "app/window/GridView.h"
#include "app/window/MainWindow.h"
#include "app/window/QtEngineHost.h"
#include "documents/DocumentFiles.h"
#include "documents/EngineDocument.h"
#include "time/DeltaT.h"

namespace qv::app {

namespace {

constexpr const char* kTitle = "Quorvane";
constexpr const char* kStandardLayout = "standard.lyt";

std::filesystem::path PathOf(const QString& file) { return std::filesystem::path(file.toStdString()); }

QString FilterText() {
  return QObject::tr("Quorvane Files (*.%1)").arg(QString::fromLatin1(kDocumentExtension)) +
         QStringLiteral(";;") + QObject::tr("All Files (*)");
}

}  // namespace

// The window is the QObject parent, so these commands live exactly as long as the window.
DocumentCommands::DocumentCommands(MainWindow& window) : QObject(&window), FWindow(window) {
  setObjectName(QStringLiteral("documentCommands"));
  FConfiguration.DocumentsFolder = window.Folders().Documents.toStdString();
  FConfiguration.ExportFolder = window.Folders().Export.toStdString();
  connect(window.TakeOverCommand(QStringLiteral("new")), &QAction::triggered, this, &DocumentCommands::CmdNew);
  connect(window.TakeOverCommand(QStringLiteral("save")), &QAction::triggered, this, [this] { CmdSave(); });
  connect(window.TakeOverCommand(QStringLiteral("saveAs")), &QAction::triggered, this, [this] { CmdSaveAs(); });
  connect(window.TakeOverCommand(QStringLiteral("open")), &QAction::triggered, this, &DocumentCommands::CmdOpen);
  // A fixed number of reopen actions is made once and kept hidden; UpdateReopenCommands shows and
  // labels as many as there are remembered files.
  for (std::size_t i = 0; i < kLastUsedFilesMax; ++i) {
    QAction* action = window.ReopenMenu()->addAction(QString());
    action->setObjectName(QStringLiteral("reopen%1").arg(i + 1));
    action->setVisible(false);
    // The slot's index is checked against the list when the action fires, so an action beyond the
    // current list does nothing.
    connect(action, &QAction::triggered, this, [this, i] {
      // The list stays as it is when an entry is reopened.
      if (i < FConfiguration.LastUsedFiles.size() && MayDiscardChanges())
        OpenDocument(QString::fromStdString(FConfiguration.LastUsedFiles[i]), false);
    });
    FReopen.append(action);
  }
  // After each status refresh the enabled state of the commands and the caption, including the
  // modified star, are recomputed.
  connect(&window, &MainWindow::statusRefreshed, this, [this] {
    RefreshAvailability();
    UpdateCaption();
  });
  connect(&window, &MainWindow::closing, this, &DocumentCommands::WriteConfigurationFile);
  window.setAcceptDrops(true);
  // The filter on the window handles its close, drag-enter and drop events.
  window.installEventFilter(this);
  UpdateReopenCommands();
}

void DocumentCommands::RefreshAvailability() {
  // While the engine calculates, all four file commands and the reopen menu are disabled.
  const bool idle = !FWindow.Engine().GetCalculating();
  for (const char* name : {"new", "save", "saveAs", "open"})
    if (QAction* action = FWindow.Action(QString::fromLatin1(name))) action->setEnabled(idle);
  FWindow.ReopenMenu()->setEnabled(idle && !FConfiguration.LastUsedFiles.empty());
}

void DocumentCommands::Start(const QString& argument, bool calculate) {
  ReadConfigurationFile();
  // The previous run counts as unapplied until it, or a file given on the command line, is
  // applied. With `calculate` false it is never applied, and WriteConfigurationFile may write it
  // back unchanged.
  FUnappliedPreviousRun = FPreviousRun;
  if (calculate) {
    bool opened = false;
    if (!argument.isEmpty()) opened = OpenDocument(CommandLineFilePath(argument), true);
    // A document that did not open leaves the previous run's settings in place.
    if (opened || (FPreviousRun && ApplyDocument(*FPreviousRun))) FUnappliedPreviousRun.reset();
  }
  FPreviousRun.reset();
  // The settings as they stand after start; WriteConfigurationFile compares against this to tell
  // whether the user changed anything.
  FStartFingerprint = SettingsFingerprint();
  MarkUnmodified();
}

std::string DocumentCommands::SettingsFingerprint() const {
  TTableDocument d = DocumentFromEngine(FWindow.Engine(), ProgramDeltaTModel());
  // Grid position and layout are blanked so that moving the cursor or the docks does not count as
  // a change.
  d.GridRow = 0;
  d.GridCol = 0;
  d.LayoutState.clear();
  return TableDocumentText(d);
}

void DocumentCommands::MarkUnmodified() {
  FSavedFingerprint = SettingsFingerprint();
  UpdateCaption();
}

bool DocumentCommands::IsModified() const {
  return FSavedFingerprint && *FSavedFingerprint != SettingsFingerprint();
}

bool DocumentCommands::MayDiscardChanges() {
  // While calculating, no question is asked and closing or opening may go ahead. Save returns
  // CmdSave's result, so a cancelled save dialog or a failed write keeps the current document.
  if (FWindow.Engine().GetCalculating() || !IsModified()) return true;
  const auto answer = QMessageBox::question(
      &FWindow, QApplication::applicationName(), tr("Save changes?"),
      QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, QMessageBox::Save);
  if (answer == QMessageBox::Save) return CmdSave();
  return answer == QMessageBox::Discard;
}

// ---- Documents ----

TTableDocument DocumentCommands::CurrentDocument() const {
  TTableDocument d = DocumentFromEngine(FWindow.Engine(), ProgramDeltaTModel());
  const GridView* grid = FWindow.Grid();
  // A negative current row, meaning none, is clamped to 0. Header rows are added so the stored row
  // counts them; ApplyDocument subtracts them again. Data row 5 is stored as kHeaderRows + 5.
  d.GridRow = GridModel::kHeaderRows + std::max(0, grid->CurrentDataRow());
  d.GridCol = std::max(0, grid->CurrentColumn());
  d.LayoutState = LayoutState();
  return d;
}

bool DocumentCommands::ApplyDocument(const TTableDocument& document) {
  TTableEngine& engine = FWindow.Engine();
  TDeltaTModel deltaT;
  try {
    // The document's delta T model is resolved before anything is changed, so a failure here
    // leaves the engine and the model untouched.
    deltaT = DocumentDeltaTModel(ProgramDeltaTModel(), PathOf(FWindow.Folders().DeltaT), document);
  } catch (const std::exception& e) {
    ShowMessage(QString::fromStdString(e.what()));
    return false;
  }
  const TDeltaTModel previousDeltaT = ProgramDeltaTModel();
  // A snapshot of the settings before the change, used to roll back when the calculation does not
  // complete.
  const TTableDocument previous = DocumentFromEngine(engine, previousDeltaT);
  ProgramDeltaTModel() = deltaT;
  ApplyDocumentToEngine(engine, document);
  const bool made = FWindow.RunCalculation([&engine] {
    engine.CalculateTable();
    return true;
  });
  if (!made) {
    // Cancelled: the engine has put the previous table back. Failed: the previous
    // settings are calculated again, so the table shown matches them.
    ProgramDeltaTModel() = previousDeltaT;
    // Settings are compared as document text holding nothing but the settings. If the engine
    // already holds the previous settings, the recalculation is skipped.
    const auto settingsText = [](const TTableSettings& settings) {
      TTableDocument d;
      d.Settings = settings;
      return TableDocumentText(d);
    };
    const bool restored = settingsText(engine.GetSettings()) == settingsText(previous.Settings);
    ApplyDocumentToEngine(engine, previous);
    if (!restored)
      FWindow.RunCalculation([&engine] {
        engine.CalculateTable();
        return true;
      });
    return false;
  }
  RestoreLayout(document.LayoutState);
  GridView* grid = FWindow.Grid();
  const int rows = grid->model()->rowCount();
  const int cols = grid->model()->columnCount();
  if (rows > 0 && cols > 0) {
    // The stored position is clamped into the new table: a row past its end lands on the last row,
    // and an empty table sets no current cell.
    const int row = std::clamp(document.GridRow - GridModel::kHeaderRows, 0, rows - 1);
    const int col = std::clamp(document.GridCol, 0, cols - 1);
    grid->setCurrentIndex(grid->model()->index(row, col));
    grid->scrollTo(grid->currentIndex(), QAbstractItemView::PositionAtCenter);
  }
  return true;
}

bool DocumentCommands::OpenDocument(const QString& file, bool addToList) {
  // Fails for a directory as well as for a missing name.
  if (!QFileInfo(file).isFile()) {
    // Said, rather than nothing at all: a reopen entry or a name typed on the command
    // line that leads nowhere would otherwise look like an open that did nothing.
    ShowMessage(tr("File not found: %1").arg(QDir::toNativeSeparators(file)));
    return false;
  }
  // Cleared before the attempt: after a failed open there is no active file, so Save goes through
  // Save As.
  FActiveFile.clear();
  bool opened = false;
  // A file without the document extension is not read; it returns false with no message.
  if (QFileInfo(file).suffix().toLower() == QString::fromLatin1(kDocumentExtension)) {
    std::optional<TTableDocument> document;
    try {
      TTableDocument current = DocumentFromEngine(FWindow.Engine(), ProgramDeltaTModel());
      document = ReadTableDocumentFile(PathOf(file), current);
    } catch (const std::exception& e) {
      ShowMessage(QString::fromStdString(e.what()));
    }
    if (document && ApplyDocument(*document)) {
      opened = true;
      if (addToList) {
        AddLastUsedFile(FConfiguration.LastUsedFiles, QFileInfo(file).absoluteFilePath().toStdString());
        UpdateReopenCommands();
      }
      FActiveFile = QFileInfo(file).absoluteFilePath();
      MarkUnmodified();
    }
  }
  UpdateCaption();
  return opened;
}

QString DocumentCommands::DocumentFileName(const QString& file) {
  QString name = file;
  // The extension check ignores case. "plan" gets "." and the document extension appended; a name
  // already ending in the extension, in any case, is kept. The result is always absolute, so it
  // can be compared with QFileInfo paths.
  if (QFileInfo(name).suffix().toLower() != QString::fromLatin1(kDocumentExtension))
    name += QLatin1Char('.') + QString::fromLatin1(kDocumentExtension);
  return QFileInfo(name).absoluteFilePath();
}

bool DocumentCommands::SaveDocument(const QString& file) {
  const QString name = DocumentFileName(file);
  try {
    // The saved document includes the grid position and dock layout, which the fingerprint leaves
    // out.
    WriteTableDocumentFile(PathOf(name), CurrentDocument());
  } catch (const std::exception& e) {
    ShowMessage(QString::fromStdString(e.what()));
    return false;
  }
  FActiveFile = name;
  AddLastUsedFile(FConfiguration.LastUsedFiles, name.toStdString());
  UpdateReopenCommands();
  MarkUnmodified();
  return true;
}

void DocumentCommands::CmdNew() {
  TTableEngine& engine = FWindow.Engine();
  if (engine.GetCalculating() || !MayDiscardChanges()) return;
  TTableSettings defaults;
  // A new table starts with the current month's range and a copy of the engine's location. The
  // copy's change callback is cleared so edits in the dialog notify nothing.
  defaults.RCSRange = CurrentMonthRange();
  defaults.Location.Assign(engine.GetSettings().Location);
  defaults.Location.SetOnChanged(nullptr);
  TableTypeDialog dialog(defaults, engine.D(), &FWindow);
  dialog.SetLocationEditor(FWindow.GetLocationEditor());
  if (dialog.exec() != QDialog::Accepted) return;
  const TTableSettings chosen = dialog.Model().Settings();
  const bool made = FWindow.RunCalculation([&engine, &chosen] {
    // Month-range types measure size in days of the range; the others use the absolute JD span, so
    // start 2460000 and stop 2459990 give 10.
    const double span = UsesMonthRange(chosen.TableType) ? static_cast<double>(chosen.RCSRange.NumDays)
                                                   : std::fabs(chosen.JDStop - chosen.JDStart);
    // A refused size ends the run before any setter, so the engine keeps its old settings and
    // `made` is false.
    if (!engine.ConfirmTableSize(chosen.TableType, chosen.Body, span)) return false;
    // A new table takes both ranges of the dialog, whichever its type uses.
    engine.SetTableType(chosen.TableType);
    engine.SetBody(chosen.Body);
    engine.SetEquinox(chosen.Equinox);
    engine.SetJDStart(chosen.JDStart);
    engine.SetJDStop(chosen.JDStop);
    engine.SetRCSRange(chosen.RCSRange);
    engine.SetLocation(chosen.Location);
    engine.SetTimeScale(chosen.TimeScale);
    engine.SetTimeShiftMode(chosen.TimeShiftMode);
    engine.SetEclipseFilter(chosen.EclipseFilter);
    TPlotInfo plot = engine.GetPlotInfo();
    // The plot's axis columns, caption and unit are reset, so the chart does not carry choices
    // made for the old table.
    plot.IDX = plot.IDY = -1;
    plot.Caption.clear();
    plot.DataUnit.clear();
    engine.SetPlotInfo(plot);
    engine.CalculateTable();
    return true;
  });
  if (!made) return;
  // After a new table the chart is hidden, there is no file name, and the fingerprint baseline is
  // taken afresh.
  FWindow.SetChartAxesChosen(false);
  FWindow.ChartDock()->hide();
  FActiveFile.clear();
  MarkUnmodified();
}

void DocumentCommands::CmdOpen() {
  if (FWindow.Engine().GetCalculating() || !MayDiscardChanges()) return;
  // The dialog opens in the active file's folder, else in the documents folder.
  const QString folder = FActiveFile.isEmpty() ? DocumentsFolder() : QFileInfo(FActiveFile).path();
  QFileDialog dialog(&FWindow, tr("Open"), folder, FilterText());
  dialog.setFileMode(QFileDialog::ExistingFile);
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  dialog.setDefaultSuffix(QString::fromLatin1(kDocumentExtension));
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
  OpenDocument(dialog.selectedFiles().front(), true);
}

bool DocumentCommands::CmdSave() {
  if (FWindow.Engine().GetCalculating()) return false;
  // With no active file, saving asks for a name through Save As.
  if (!FActiveFile.isEmpty()) return SaveDocument(FActiveFile);
  return CmdSaveAs();
}

bool DocumentCommands::CmdSaveAs() {
  if (FWindow.Engine().GetCalculating()) return false;
  const QString folder = FActiveFile.isEmpty() ? DocumentsFolder() : QFileInfo(FActiveFile).path();
  QFileDialog dialog(&FWindow, tr("Save"), folder, FilterText());
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setFileMode(QFileDialog::AnyFile);
  dialog.setDefaultSuffix(QString::fromLatin1(kDocumentExtension));
  if (!FActiveFile.isEmpty()) dialog.selectFile(QFileInfo(FActiveFile).fileName());
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return false;
  const QString chosen = dialog.selectedFiles().front();
  // The dialog asked about the name it returned; when the extension is added here, the
  // file that would be replaced is another one, so ask about that.
  const QString file = DocumentFileName(chosen);
  if (file != QFileInfo(chosen).absoluteFilePath() && QFileInfo::exists(file) &&
      QMessageBox::question(&FWindow, tr("Save"),
                            tr("File %1 already exists\nOk to overwrite ?").arg(QDir::toNativeSeparators(file)),
                            QMessageBox::Yes | QMessageBox::No, QMessageBox::No) != QMessageBox::Yes)
    return false;
  return SaveDocument(file);
}

// ---- Layout ----

std::string DocumentCommands::LayoutState() const { return FWindow.saveState().toBase64().toStdString(); }

// The result is true only when the document's own layout was restored. Otherwise the standard
// layout file is tried, and failing that only the table dock is shown. Both fallbacks still return
// false.
bool DocumentCommands::RestoreLayout(const std::string& layoutState) {
  auto restore = [this](const std::string& text) {
    if (text.empty()) return false;
    const auto decoded = QByteArray::fromBase64Encoding(QByteArray::fromStdString(text),
                                                        QByteArray::AbortOnBase64DecodingErrors);
    // Aborting on decoding errors makes malformed text fail outright instead of restoring a partly
    // decoded state.
    return decoded.decodingStatus == QByteArray::Base64DecodingStatus::Ok && FWindow.restoreState(*decoded);
  };
  if (restore(layoutState)) return true;
  if (!restore(ReadLayoutFile(PathOf(FWindow.Folders().Program + QLatin1Char('/') + QLatin1String(kStandardLayout))))) {
    for (QDockWidget* dock : FWindow.findChildren<QDockWidget*>()) dock->hide();
    FWindow.TableDock()->show();
  }
  return false;
}

// ---- Configuration ----

void DocumentCommands::ApplyConfigurationDefaults() {
  FConfiguration.LastUsedFiles.clear();
  FConfiguration.Colors = DefaultTableColors();
  FConfiguration.ObserverDlgExpanded = false;
  FConfiguration.ToolBarVisible = true;
  FConfiguration.ToolBarAlign = 0;
  ApplyConfiguration();
}

void DocumentCommands::ApplyConfiguration() {
  FWindow.Engine().SetColors(FConfiguration.Colors);
  for (const auto& [name, geometry] : FConfiguration.WindowGeometries)
    FWindow.SetWindowGeometry(QString::fromStdString(name), QByteArray::fromBase64(QByteArray::fromStdString(geometry)));
  if (auto* toolbar = FWindow.findChild<QToolBar*>(QStringLiteral("toolbar"))) {
    // A ToolBarAlign of 0 means top and any other value means left; WriteConfigurationFile writes
    // 0 for top and 1 for anything else.
    const Qt::ToolBarArea area = FConfiguration.ToolBarAlign != 0 ? Qt::LeftToolBarArea : Qt::TopToolBarArea;
    if (FWindow.toolBarArea(toolbar) != area) FWindow.addToolBar(area, toolbar);
    toolbar->setVisible(FConfiguration.ToolBarVisible);
  }
  UpdateReopenCommands();
}

void DocumentCommands::ReadConfigurationFile() {
  // Defaults go in first, so a missing or unreadable file leaves the program on defaults.
  ApplyConfigurationDefaults();
  FPreviousRun.reset();
  const QString file = FWindow.Folders().ConfigFile;
  if (!QFileInfo::exists(file)) return;  // the first run
  try {
    pugi::xml_document xml;
    LoadXmlFile(PathOf(file), xml);
    const pugi::xml_node root = xml.document_element();
    TProgramConfiguration read;
    try {
      read = ReadConfiguration(
          root, FConfiguration, [](const std::string& name) { return QFileInfo(QString::fromStdString(name)).isDir(); },
          [](const std::string& name) { return QFileInfo(QString::fromStdString(name)).isFile(); });
      FPreviousRun = ReadTableDocument(root, DocumentFromEngine(FWindow.Engine(), ProgramDeltaTModel()));
    } catch (const EDocumentValueError& e) {
      // Value errors are rewrapped with the read-error message and the file's name, joined by
      // "\r\n", which MessageText later turns into a line break.
      throw EDocumentError(kReadErrorMessage + file.toStdString() + "\r\n" + e.what());
    }
    // The configuration is replaced only after both the configuration and the previous run have
    // been read without error.
    FConfiguration = read;
    ApplyConfiguration();
  } catch (const std::exception& e) {
    // Any failure drops the previous run and moves the file aside.
    FPreviousRun.reset();
    SetAside(QString::fromStdString(e.what()));
  }
}

void DocumentCommands::SetAside(const QString& reason) {
  // The damaged file is kept for the user to look at; the next close writes a new one.
  const QString file = FWindow.Folders().ConfigFile;
  // If a ".damaged" file already exists, a timestamp to the second is appended so the earlier copy
  // is not lost.
  QString aside = file + QStringLiteral(".damaged");
  if (QFileInfo::exists(aside))
    aside = file + QStringLiteral(".damaged-") + QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
  // A failed rename only leaves the "set aside" sentence out of the message.
  const bool renamed = QFile::rename(file, aside);
  ShowMessage(tr("The configuration file could not be read:\n%1\n\n%2The program starts with its default settings.")
                  .arg(MessageText(reason.toStdString()),
                       renamed ? tr("It was set aside as\n%1\n\n").arg(aside) : QString()));
}

bool DocumentCommands::WriteConfigurationFile() {
  const QString file = FWindow.Folders().ConfigFile;
  TProgramConfiguration c = FConfiguration;
  c.Colors = FWindow.Engine().GetColors();
  for (auto it = FWindow.WindowGeometries().cbegin(); it != FWindow.WindowGeometries().cend(); ++it)
    if (!it.value().isEmpty()) c.WindowGeometries[it.key().toStdString()] = it.value().toBase64().toStdString();
  if (auto* toolbar = FWindow.findChild<QToolBar*>(QStringLiteral("toolbar"))) {
    c.ToolBarVisible = !toolbar->isHidden();
    c.ToolBarAlign = FWindow.toolBarArea(toolbar) == Qt::TopToolBarArea ? 0 : 1;
  }
  // Colours are packed with red in the low byte, then green, then blue: red 255, green 128, blue 0
  // give 0x80FF.
  const auto systemColor = [](TColor color) {
    const QColor q = ToQColor(color);
    return static_cast<TColor>(q.red()) | static_cast<TColor>(q.green()) << 8 | static_cast<TColor>(q.blue()) << 16;
  };
  try {
    QDir().mkpath(QFileInfo(file).path());
    // A previous run that could not be applied at start is written back as it was
    // read, unless the user has made other settings since.
    const bool keepPrevious = FUnappliedPreviousRun && SettingsFingerprint() == FStartFingerprint;
    const TTableDocument document = keepPrevious ? *FUnappliedPreviousRun : CurrentDocument();
    // Write errors, and a failure to create the folder that makes the write fail, are shown, and
    // the function returns false.
    WriteFileAtomically(PathOf(file), ConfigurationText(document, c, systemColor));
  } catch (const std::exception& e) {
    ShowMessage(QString::fromStdString(e.what()));
    return false;
  }
  return true;
}

// ---- Window ----

void DocumentCommands::UpdateReopenCommands() {
  const std::vector<std::string>& files = FConfiguration.LastUsedFiles;
  // Actions past the end of the list are hidden; the rest get captions built from their index, the
  // file and the documents folder.
  for (int i = 0; i < FReopen.size(); ++i) {
    const auto index = static_cast<std::size_t>(i);
    QAction* action = FReopen[i];
    action->setVisible(index < files.size());
    if (index < files.size())
      action->setText(QString::fromStdString(ReopenCaption(index, files[index], FConfiguration.DocumentsFolder)));
  }
  RefreshAvailability();
}

void DocumentCommands::UpdateCaption() {
  QString caption = QString::fromLatin1(kTitle);
  if (!FActiveFile.isEmpty()) {
    QString name = QFileInfo(FActiveFile).fileName();
    const QString extension = QLatin1Char('.') + QString::fromLatin1(kDocumentExtension);
    // The extension is removed in any case, so a file named with the document extension shows as
    // "Quorvane - [name]".
    if (name.endsWith(extension, Qt::CaseInsensitive)) name.chop(extension.size());
    caption += QStringLiteral(" - [") + name + QLatin1Char(']');
  }
  if (IsModified()) caption += QStringLiteral(" *");
  // The title is set only when it differs, which avoids a title change on every status refresh.
  if (FWindow.windowTitle() != caption) FWindow.setWindowTitle(caption);
}

void DocumentCommands::ShowMessage(const QString& text) {
  // Engine texts may carry "\r\n", which MessageText turns into plain line breaks for the box.
  QMessageBox::critical(&FWindow, QApplication::applicationName(), MessageText(text.toStdString()));
}

bool DocumentCommands::eventFilter(QObject* watched, QEvent* event) {
  // Events of other watched objects pass through untouched.
  if (watched != &FWindow) return QObject::eventFilter(watched, event);
  if (event->type() == QEvent::Close) {
    if (!MayDiscardChanges()) {
      // Ignoring the close and consuming the event keeps the window open when the user cancels or
      // the save fails.
      event->ignore();
      return true;
    }
  } else if (event->type() == QEvent::DragEnter) {
    auto* drag = static_cast<QDragEnterEvent*>(event);
    const QList<QUrl> urls = drag->mimeData()->urls();
    // A drag is accepted only when its first URL is a local file and the engine is idle; otherwise
    // the event passes on unaccepted.
    if (!urls.isEmpty() && urls.front().isLocalFile() && !FWindow.Engine().GetCalculating()) {
      drag->acceptProposedAction();
      return true;
    }
  } else if (event->type() == QEvent::Drop) {
    auto* drop = static_cast<QDropEvent*>(event);
    QStringList files;
    for (const QUrl& url : drop->mimeData()->urls())
      if (url.isLocalFile()) files.append(url.toLocalFile());
    drop->acceptProposedAction();
    // Each dropped local file is opened in turn, asking about unsaved changes before each one;
    // non-local URLs are dropped silently.
    for (const QString& file : files)
      if (MayDiscardChanges()) OpenDocument(file, true);
    return true;
  }
  return QObject::eventFilter(watched, event);
}

}  // namespace qv::app
