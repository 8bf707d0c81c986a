#pragma once
// "Body selection": a list of the bodies a table type allows, in the order Sun,
// Mercury, Venus, Earth, Moon, Mars ... Neptune; a double click confirms.
#include <QDialog>
#include <cstdint>
#include <vector>

#include "ephemeris/BodyCodes.h"

class QListWidget;

namespace qv::app {

class BodySelectionDialog : public QDialog {
  Q_OBJECT

 public:
  BodySelectionDialog(const TBodySet& allowed, std::uint8_t current, QWidget* parent = nullptr);

  std::uint8_t SelectedBody() const;
  QListWidget* List() const { return FList; }

 private:
  QListWidget* FList;
  std::vector<std::uint8_t> FBodies;
};

}  // namespace qv::app
