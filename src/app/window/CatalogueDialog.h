#pragma once
// File > "Event catalogue...": which catalogue the tables come from and what it holds;
// "Choose file..." takes another catalogue (or names a new one, which is then built),
// "Build..." builds the catalogue anew where the program builds it, with progress and
// Cancel. The choice is kept for the next start.
#include <QDialog>

class QLabel;
class QPushButton;

namespace qv::app {

class MainWindow;

class CatalogueDialog : public QDialog {
  Q_OBJECT

 public:
  explicit CatalogueDialog(MainWindow& window);

  QLabel* FileLabel() const { return FFile; }
  QLabel* ContentsLabel() const { return FContents; }

  // The commands of the two buttons (also reached from the tests).
  void ChooseFile();
  void BuildCatalogue();
  // Takes `file` as the catalogue: opened when it exists (after a check that it is a
  // catalogue), else offered for a build. True when it is in use afterwards.
  bool TakeFile(const QString& file);

 private:
  void Refresh();

  MainWindow& FWindow;
  QLabel* FFile;
  QLabel* FContents;
  QPushButton* FChoose;
  QPushButton* FBuild;
};

}  // namespace qv::app
