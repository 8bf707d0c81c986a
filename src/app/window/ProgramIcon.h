#pragma once
// The program's icon, drawn in code so the window, the About window and the splash need
// no image file: a night-blue disc with a golden crescent and an orbit.
#include <QIcon>
#include <QPixmap>

namespace qv::app {

QPixmap ProgramPixmap(int size);
QIcon ProgramIcon();

}  // namespace qv::app
