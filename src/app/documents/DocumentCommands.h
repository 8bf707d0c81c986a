#pragma once
// Table documents and the program's configuration in the main window: the commands
// New, Save, Open and Reopen, documents named on the command line or dropped on the
// window, "qvt.ini" read at start and written when the window closes, and the window
// layout stored in documents.
#include <QObject>
#include <QString>
#include <QStringList>
#include <optional>
#include <string>

#include "documents/Configuration.h"
#include "documents/TableDocument.h"

class QAction;

namespace qv::app {

class MainWindow;

class DocumentCommands : public QObject {
  Q_OBJECT

 public:
  explicit DocumentCommands(MainWindow& window);

  // Start-up once the window shows: the configuration is read; then, when `calculate`,
  // the document named by `argument` is opened (a name without a folder is taken from
  // the documents folder), or without one the settings of the previous run come back.
  void Start(const QString& argument, bool calculate);

  // The open command's logic: a ".qtx" file is read, applied and calculated (with
  // `addToList` it enters the last used files) and becomes the active file. A file
  // that is not a document, or one that cannot be read or applied, is said so and
  // leaves the window as it was (table, name, title). Returns true when a document
  // was opened.
  bool OpenDocument(const QString& file, bool addToList);
  // Writes the current state to `file` (".qtx" appended when it has another
  // extension); the file becomes the active file and enters the last used files.
  bool SaveDocument(const QString& file);
  // The absolute name SaveDocument writes for `file` (".qtx" appended when it has
  // another extension).
  static QString DocumentFileName(const QString& file);

  // The commands with their dialogs. Save writes a document that has a name without
  // asking; Save As always asks for one. Both return true when the file was written.
  void CmdNew();
  void CmdOpen();
  bool CmdSave();
  bool CmdSaveAs();

  // Whether the table's settings differ from those last saved, opened or started with.
  bool IsModified() const;
  // Before the current settings are given up (close, New, Open): when they are
  // modified, asks "Save changes to 'NAME'?" (Save / Discard / Cancel). True to go on.
  bool MayDiscardChanges();

  // Reads "qvt.ini" (defaults first; a damaged file is renamed and said so) and writes
  // it with the current state.
  void ReadConfigurationFile();
  bool WriteConfigurationFile();

  // Restores a layout (base64 of the window's state); falls back to "standard.lyt"
  // of the program folder, then to the table panel alone. True when the given layout
  // was taken.
  bool RestoreLayout(const std::string& layoutState);
  // The window's layout as base64 text.
  std::string LayoutState() const;

  const QString& ActiveFile() const { return FActiveFile; }
  const TProgramConfiguration& Configuration() const { return FConfiguration; }
  // Folders of documents and exports (the configuration may have changed them).
  QString DocumentsFolder() const { return QString::fromStdString(FConfiguration.DocumentsFolder); }
  QString ExportFolder() const { return QString::fromStdString(FConfiguration.ExportFolder); }
  // The six reopen commands.
  const QList<QAction*>& ReopenActions() const { return FReopen; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void ApplyConfigurationDefaults();
  void ApplyConfiguration();
  // Applies a checked document and calculates; on failure the previous settings,
  // Delta T and chart records come back. True when the table was made.
  bool ApplyDocument(const TTableDocument& document);
  TTableDocument CurrentDocument() const;
  void SetAside(const QString& reason);
  void UpdateReopenCommands();
  void UpdateCaption();
  // The active file's name without folder and extension ("Untitled" without one).
  QString DocumentName() const;
  void ShowMessage(const QString& text);
  void RefreshAvailability();
  // The settings that make the table, as text (without grid position and layout):
  // what the modified mark compares.
  std::string SettingsFingerprint() const;
  void MarkUnmodified();

  MainWindow& FWindow;
  TProgramConfiguration FConfiguration;
  QString FActiveFile;
  QList<QAction*> FReopen;
  // The previous run's document read with the configuration, restored at start.
  std::optional<TTableDocument> FPreviousRun;
  // The previous run's document when it could not be applied at start (no catalogue,
  // a failed calculation): written back to the configuration unless the user has
  // changed the settings since, so a start that made no table loses nothing.
  std::optional<TTableDocument> FUnappliedPreviousRun;
  std::string FStartFingerprint;
  // The settings last saved or opened; empty before start-up has run.
  std::optional<std::string> FSavedFingerprint;
};

}  // namespace qv::app
