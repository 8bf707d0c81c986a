/*
 * A dialog that shows five groups of radio buttons, one group per format. In each group the button
 * id equals the caption's position, and the button checked at start comes from the stored
 * settings. Model() copies FInitial and overwrites the five formats with the checked ids cast to
 * their enum types, so the caption order must match the enum order. The right-ascension box is
 * enabled only while the angle group shows sexagesimal.
 */
#include "app/settings/FormattingDialog.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QRadioButton>
#include <QVBoxLayout>

namespace qv::app {

FormattingDialog::FormattingDialog(const TTableSettings& settings, QWidget* parent)
    : QDialog(parent), FInitial(settings) {
  setObjectName(QStringLiteral("formattingDialog"));
  setWindowTitle(tr("Formatting"));
  struct Group {
    const char* Caption;
    std::initializer_list<const char*> Items;
    // Value is the id of the button checked at start, counted from 0 over Items.
    int Value;
  };
  const Group groups[5] = {
      {"Time", {"Calendar date", "Julian day number", "Both"}, FInitial.TimeFmt},
      {"Angles", {"Sexagesimal", "Decimal"}, FInitial.AngleFmt},
      {"Right ascension", {"Hours", "Degrees"}, FInitial.RAFmt},
      {"Time span / time diff.", {"Days", "HH:MM[:SS]"}, FInitial.TimeSpanFmt},
      {"Moon's distance", {"Astronomical units", "Kilometers", "Earth radii"}, FInitial.MoonDistFmt},
  };
  auto* grid = new QGridLayout;
  QWidget* first = nullptr;
  for (int g = 0; g < 5; ++g) {
    auto* box = new QGroupBox(QString::fromUtf8(groups[g].Caption), this);
    auto* boxLayout = new QVBoxLayout(box);
    FGroups[g] = new QButtonGroup(this);
    int id = 0;
    for (const char* item : groups[g].Items) {
      auto* radio = new QRadioButton(QString::fromUtf8(item), box);
      // Ids are given in caption order, so "Julian day number" gets id 1 and its enum value must
      // be 1 too.
      FGroups[g]->addButton(radio, id++);
      boxLayout->addWidget(radio);
    }
    boxLayout->addStretch();
    FGroups[g]->button(groups[g].Value)->setChecked(true);
    // Three boxes go in the first row and two in the second; g = 4 goes to row 1, column 1.
    grid->addWidget(box, g / 3, g % 3);
    // The checked button of "Time" is kept so that it can take focus once the layout is built.
    if (g == 0) first = FGroups[g]->checkedButton();
    if (g == 2) FRABox = box;
  }
  // Right ascension in degrees or hours only matters with sexagesimal angles.
  auto enableRA = [this] { FRABox->setEnabled(FGroups[1]->checkedId() == afSexagesimal); };
  // idClicked fires only on a user click, so the call below sets the enabled state at the start.
  connect(FGroups[1], &QButtonGroup::idClicked, this, enableRA);
  enableRA();
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(grid);
  layout->addWidget(buttons);
  if (first) first->setFocus();  // the dialog opens with the "Time" group focused
}

// Starting from FInitial keeps any fields outside these five formats at their initial values.
TFormattingDialogModel FormattingDialog::Model() const {
  TFormattingDialogModel model = FInitial;
  // checkedId() is the id given in the constructor, which is the caption's index in its group.
  model.TimeFmt = static_cast<TTimeFmt>(FGroups[0]->checkedId());
  model.AngleFmt = static_cast<TAngleFmt>(FGroups[1]->checkedId());
  model.RAFmt = static_cast<TRAFmt>(FGroups[2]->checkedId());
  model.TimeSpanFmt = static_cast<TTimeSpanFmt>(FGroups[3]->checkedId());
  model.MoonDistFmt = static_cast<TSatelliteDistFmt>(FGroups[4]->checkedId());
  return model;
}

}  // namespace qv::app
