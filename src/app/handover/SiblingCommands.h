#pragma once
// "Run in Tessivo": hands the event under the grid cursor, or all events of its kind,
// to the sibling ephemeris program: over its local socket "VX" when it listens (the
// connection is kept for later hand-overs), otherwise as the file "temp.vxx" in the
// temporary folder, with which the program is started.
#include <QObject>
#include <QString>
#include <string>

#include "bridge/SiblingInstallation.h"

class QLocalSocket;

namespace qv::app {

class MainWindow;

class SiblingCommands : public QObject {
  Q_OBJECT

 public:
  // Looks for the sibling program once (the desktop's default application of its
  // document type) and takes over the command.
  explicit SiblingCommands(MainWindow& window);

  // The installation found at start (replaceable, for a program found otherwise).
  const TSiblingInstallation& Installation() const { return FInstallation; }
  void SetInstallation(const TSiblingInstallation& installation);

  // The command. Returns how the document went: "socket", "file", or empty when
  // nothing was handed over.
  QString RunInSibling();

  // Name of the local socket the sibling program listens on.
  static constexpr const char* kServerName = "VX";
  // Longest wait for the sibling program to accept the connection, ms.
  static constexpr int kConnectTimeout = 3000;

 private:
  static TSiblingInstallation FindInstallation();
  // With a version the desktop entry did not name: asks the program itself (the user has
  // asked for a hand-over) and says when it is too old. True when it may be used.
  bool CheckVersionNow();
  bool ConnectSibling();
  bool Send(const std::string& text);
  // 0 not installed, 1 started, 2 running but not answering, -1 the user declined.
  int StartSibling(const QString& file);
  bool SiblingRunning() const;

  MainWindow& FWindow;
  TSiblingInstallation FInstallation;
  QLocalSocket* FSocket;
};

}  // namespace qv::app
