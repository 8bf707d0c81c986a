/*
 * Dialog choosing how a Universal Time table's instants are moved to local time: four radio
 * buttons, each identified in a QButtonGroup by its mode's integer value, so Mode and SetMode
 * convert between the enum and the checked button directly. Below them, a label gives the shift
 * that mean local time and the standard time zone give for the place, both worked out on the UT
 * time scale.
 */
#include "app/table/TimeShiftModeDialog.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

#include "time/DurationText.h"

namespace qv::app {

TimeShiftModeDialog::TimeShiftModeDialog(TTimeShiftMode mode, const TObserverData& place, QWidget* parent)
    : QDialog(parent) {
  setObjectName(QStringLiteral("timeShiftModeDialog"));
  setWindowTitle(tr("Time shift mode"));
  auto* box = new QGroupBox(tr("Time shift of Universal Time"), this);
  auto* boxLayout = new QVBoxLayout(box);
  FGroup = new QButtonGroup(this);
  // Only these four modes get a button, and Mode and SetMode rely on the ids set here.
  for (TTimeShiftMode m : {tsmNone, tsmMLT, tsmSTZ, tsmSTZDST}) {
    auto* radio = new QRadioButton(QString::fromStdString(TimeShiftModeCaption(m)), box);
    FGroup->addButton(radio, static_cast<int>(m));
    boxLayout->addWidget(radio);
  }
  SetMode(mode);
  // What the modes mean for the current place.
  const TTimeShiftSetting mlt = TimeShiftForMode(kTimeScaleUT, tsmMLT, place);
  const TTimeShiftSetting stz = TimeShiftForMode(kTimeScaleUT, tsmSTZ, place);
  auto shiftText = [](std::int32_t seconds) {
    const std::string text = TimeShiftText(seconds);
    // An empty text from TimeShiftText is shown as ±0h, so the label never ends in a bare UT.
    return QString::fromStdString(text.empty() ? "\u00B10h" : text);
  };
  auto* place_ = new QLabel(tr("%1: mean local time UT%2, standard time zone UT%3")
                                .arg(QString::fromStdString(place.GetPlace()),
                                     shiftText(mlt.TimeShift), shiftText(stz.TimeShift)),
                            this);
  place_->setWordWrap(true);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(box);
  layout->addWidget(place_);
  layout->addWidget(buttons);
  setMinimumWidth(320);
}

TTimeShiftMode TimeShiftModeDialog::Mode() const {
  const int id = FGroup->checkedId();
  // checkedId is -1 when no button is checked, e.g. after SetMode with a mode outside the four;
  // that case reads as tsmNone.
  return id >= 0 ? static_cast<TTimeShiftMode>(id) : tsmNone;
}

void TimeShiftModeDialog::SetMode(TTimeShiftMode mode) {
  // A mode with no button leaves the current check as it is.
  if (QAbstractButton* button = FGroup->button(static_cast<int>(mode))) button->setChecked(true);
}

}  // namespace qv::app
