/*
 * Hands the engine's current event to the sibling program. Construction finds the installation
 * from the desktop's files, takes over the "runInSibling" action and sets its enabled state at
 * each status refresh from the engine not calculating and hand-over being available. RunInSibling
 * checks the installation and data, confirms the version, builds the XML document with the dialog
 * as callback, then sends it over the local socket; when sending fails it writes "temp.vxx" and
 * offers to start the program with it. SetInstallation is the only path here that changes
 * FInstallation, and it tells the engine whether the sibling is present.
 */
#include "app/handover/SiblingCommands.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocalSocket>
#include <QMessageBox>
#include <QProcess>
#include <exception>

#include "app/handover/RunInVXDialog.h"
#include "app/window/GridView.h"
#include "app/window/MainWindow.h"
#include "app/window/QtEngineHost.h"
#include "bridge/HandOverBuilders.h"
#include "bridge/uSendToVX.h"
#include "documents/DocumentFiles.h"

namespace qv::app {

namespace {

// Runs a helper program briefly; its standard output, empty when it fails.
QString Output(const QString& program, const QStringList& arguments) {
  // Waits at most 2000 ms; a program that cannot start or does not finish in time gives empty
  // output, after being killed and given 500 ms more.
  QProcess process;
  process.start(program, arguments);
  if (!process.waitForFinished(2000)) {
    process.kill();
    process.waitForFinished(500);
    return {};
  }
  return QString::fromLocal8Bit(process.readAllStandardOutput()).trimmed();
}

}  // namespace

SiblingCommands::SiblingCommands(MainWindow& window)
    : QObject(&window), FWindow(window), FSocket(new QLocalSocket(this)) {
  SetInstallation(FindInstallation());
  if (QAction* action = FWindow.TakeOverCommand(QStringLiteral("runInSibling"))) {
    connect(action, &QAction::triggered, this, [this] { RunInSibling(); });
  }
  connect(&FWindow, &MainWindow::statusRefreshed, this, [this] {
    if (QAction* action = FWindow.Action(QStringLiteral("runInSibling")))
      action->setEnabled(!FWindow.Engine().GetCalculating() && FWindow.Availability().HandOver);
  });
}

TSiblingInstallation SiblingCommands::FindInstallation() {
  // From the desktop's files alone: nothing is run before the user asks for a hand-over.
  return FindSiblingInstallation(DesktopFoldersFromEnvironment());
}

bool SiblingCommands::CheckVersionNow() {
  // Once a version was known, the stored answer is reused, so the program is run for its version
  // at most once per installation.
  if (!FInstallation.VersionUnknown) return FInstallation.Available;
  // The desktop entry named no version: the user asked for the hand-over, so the program
  // may now be asked itself.
  const std::string version =
      Output(QString::fromStdString(FInstallation.Executable.string()), {QStringLiteral("--version")}).toStdString();
  TSiblingInstallation checked = FInstallation;
  // Marked known whatever the output was, so a failed or empty answer is not asked again but
  // decides availability now.
  checked.VersionUnknown = false;
  checked.Available = SiblingVersionAccepted(SiblingVersionNumber(version));
  SetInstallation(checked);
  if (!checked.Available)
    QMessageBox::information(&FWindow, QStringLiteral("Tessivo"),
                             tr("%1 is not Tessivo 4.0.0 or later (it says \"%2\").")
                                 .arg(QString::fromStdString(checked.Executable.string()),
                                      QString::fromStdString(version)));
  return checked.Available;
}

void SiblingCommands::SetInstallation(const TSiblingInstallation& installation) {
  FInstallation = installation;
  // Also refreshes the status, which re-evaluates the action's enabled state through the
  // statusRefreshed connection.
  FWindow.Engine().SetSiblingPresent(installation.Available);
  FWindow.RefreshStatus();
}

bool SiblingCommands::ConnectSibling() {
  // A live connection is kept and reused; any other state is aborted first so connectToServer
  // starts from a clean socket.
  if (FSocket->state() == QLocalSocket::ConnectedState) return true;
  FSocket->abort();
  FSocket->connectToServer(QString::fromLatin1(kServerName));
  return FSocket->waitForConnected(kConnectTimeout);
}

bool SiblingCommands::Send(const std::string& text) {
  // A connection that broke since the last hand-over is made again, once.
  for (int attempt = 0; attempt < 2; ++attempt) {
    if (!ConnectSibling()) return false;
    const QByteArray bytes(text.data(), static_cast<qsizetype>(text.size()));
    if (FSocket->write(bytes) == bytes.size()) {
      FSocket->flush();
      return true;
    }
    FSocket->abort();
  }
  return false;
}

bool SiblingCommands::SiblingRunning() const {
  // A process whose program is the sibling's executable.
  const QString executable = QFileInfo(QString::fromStdString(FInstallation.Executable.string())).canonicalFilePath();
  // canonicalFilePath is empty when the executable does not exist, and then no process can match.
  if (executable.isEmpty()) return false;
  // Only directories with numeric names are processes; each one's "exe" link is resolved and
  // compared with the sibling's resolved path, and unreadable links give empty paths that never
  // match.
  for (const QString& pid : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
    bool number = false;
    pid.toInt(&number);
    if (number && QFileInfo(QStringLiteral("/proc/") + pid + QStringLiteral("/exe")).canonicalFilePath() == executable)
      return true;
  }
  return false;
}

int SiblingCommands::StartSibling(const QString& file) {
  if (!FInstallation.Available) return 0;
  // When the program runs but the socket failed, 2 is returned without asking to start a second
  // copy.
  if (SiblingRunning()) return 2;
  const auto answer = QMessageBox::question(&FWindow, QStringLiteral("Tessivo"),
                                            MessageText("Tessivo is currently not running.\r\nDo you wish to start it?"),
                                            QMessageBox::Yes | QMessageBox::No);
  if (answer != QMessageBox::Yes) return -1;
  QProcess::startDetached(QString::fromStdString(FInstallation.Executable.string()), {file});
  return 1;
}

QString SiblingCommands::RunInSibling() {
  TTableEngine& engine = FWindow.Engine();
  if (!FInstallation.Available || engine.GetCalculating() || !engine.GetHasData()) return {};
  if (!CheckVersionNow()) return {};
  GridView* grid = FWindow.Grid();
  THandOverCursor cursor;
  // Negative row and column, as when the grid has no current cell, are raised to 0 before the row
  // offset; MoveTo lets the builder move the grid cursor.
  cursor.Row = std::max(0, grid->CurrentDataRow()) + 2;
  cursor.Col = std::max(0, grid->CurrentColumn());
  cursor.MoveTo = [grid](int row) { grid->GoToGridRow(row); };
  pugi::xml_document document;
  std::vector<std::string> messages;
  try {
    const bool built = BuildSiblingDocument(
        document, engine, cursor,
        [this](TRunInVXDlgModel& model) {
          RunInVXDialog dialog(model, &FWindow);
          return dialog.exec() == QDialog::Accepted;
        },
        (FWindow.Folders().Templates).toStdString(), messages);
    // The builder's messages are shown before its result is checked, so they appear even when
    // nothing is built.
    for (const std::string& message : messages)
      QMessageBox::information(&FWindow, QStringLiteral("Tessivo"), MessageText(message));
    if (!built) return {};
    const std::string text = SiblingDocumentText(document);
    // The socket is tried first; the file and the start offer are only the fallback when sending
    // fails.
    if (Send(text)) return QStringLiteral("socket");
    const QString file = FWindow.Folders().Temporary + QStringLiteral("/temp.vxx");
    WriteFileAtomically(file.toStdString(), text);
    // The file is already written, so "file" is returned whether the user declined or the program
    // was started; only a running program that refused the socket gets a message.
    if (StartSibling(file) == 2)
      QMessageBox::information(&FWindow, QStringLiteral("Tessivo"), tr("Could not connect to Tessivo server."));
    return QStringLiteral("file");
  } catch (const std::exception& e) {
    QMessageBox::critical(&FWindow, QStringLiteral("Quorvane"), MessageText(e.what()));
    return {};
  }
}

}  // namespace qv::app
