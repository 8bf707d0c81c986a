/*
 * Builds the About window: icon and name with the version line beside them, then a plain-text
 * note. It closes on any mouse press. The labels are made transparent to the mouse so that a press
 * on them reaches mousePressEvent, which accepts the dialog.
 */
#include "app/window/AboutDialog.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "app/window/ProgramIcon.h"

namespace qv::app {

QString AboutDialog::VersionLine() {
  // The date shown is the program file's last modification, read at run time, so it follows the
  // file on disk rather than any compile-time value.
  const QDateTime built = QFileInfo(QCoreApplication::applicationFilePath()).lastModified();
  return QStringLiteral("v%1  (%2)")
      .arg(QStringLiteral(QV_VERSION), built.toString(QStringLiteral("yyyy-MM-dd")));
}

AboutDialog::AboutDialog(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("aboutWindow"));
  setWindowTitle(tr("About"));
  auto* icon = new QLabel(this);
  icon->setPixmap(ProgramPixmap(64));
  auto* name = new QLabel(QStringLiteral("Quorvane"), this);
  QFont big = name->font();
  big.setPointSizeF(big.pointSizeF() * 2);
  big.setBold(true);
  name->setFont(big);
  auto* version = new QLabel(VersionLine(), this);
  auto* note = new QLabel(this);
  note->setWordWrap(true);
  // Plain text, so the substituted web address and the © sign are shown as they stand and are
  // never read as markup.
  note->setTextFormat(Qt::PlainText);
  note->setText(QStringLiteral(
      "Astronomical event tables: seasons, apsides and nodes, planetary phenomena, lunar "
      "phases, solar and lunar eclipses, transits of Mercury and Venus, rise, culmination "
      "and set.\n\n"
      "Copyright \u00A9 Orrelan. Free software under the GNU General Public License, "
      "version 3 or later.\n%1\n\n"
      "Eclipse data: the canons of solar and lunar eclipses follow the Five Millennium "
      "Canon of Solar Eclipses: -1999 to +3000 and the Five Millennium Canon of Lunar "
      "Eclipses: -1999 to +3000 by Fred Espenak and Jean Meeus, NASA Goddard Space Flight "
      "Center, against which the program's own computation is checked.")
                    .arg(QString::fromLatin1(kProductWebAddress)));
  note->setMinimumWidth(380);

  auto* head = new QHBoxLayout;
  head->addWidget(icon, 0, Qt::AlignTop);
  auto* titles = new QVBoxLayout;
  titles->addWidget(name);
  titles->addWidget(version);
  head->addLayout(titles, 1);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(head);
  layout->addWidget(note);
  // Clicks on the labels reach the window, which closes.
  for (QLabel* label : {icon, name, version, note}) label->setAttribute(Qt::WA_TransparentForMouseEvents);
}

// Any press anywhere, including on the labels, ends the dialog as accepted.
void AboutDialog::mousePressEvent(QMouseEvent*) { accept(); }

}  // namespace qv::app
