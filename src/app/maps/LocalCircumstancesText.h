#pragma once
// What a click on the eclipse map shows: the local circumstances at that place, by the
// same calculation as the local eclipse tables (contacts from the Besselian elements;
// the Moon's altitude at each contact of a lunar eclipse), as text. Times UT.
#include <QString>
#include <QStringList>

#include "tables/EclipseMapSource.h"

namespace qv {
class TEphemerisContext;
}

namespace qv::app {

QString LocalCircumstancesText(const TEclipseMapSource& source, const TEphemerisContext& ctx, double lonEast,
                               double lat);

}  // namespace qv::app
