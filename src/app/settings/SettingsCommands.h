#pragma once
// The settings dialogs' commands of the main window: "Refraction...", "Eclipse
// filter...", "Rise and set...", "Formatting...", "Colors..." and "delta T...". Each
// dialog edits a copy; OK hands it to the engine, which recalculates; Cancel changes
// nothing.
#include <QObject>

namespace qv::app {

class MainWindow;

class SettingsCommands : public QObject {
  Q_OBJECT

 public:
  explicit SettingsCommands(MainWindow& window);

  void Refraction();
  void EclipseFilter();
  void RiseAndSet();
  void Formatting();
  void Colors();
  void DeltaT();

 private:
  void Enable();

  MainWindow& FWindow;
};

}  // namespace qv::app
