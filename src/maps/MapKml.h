#pragma once
// An eclipse map as KML 2.2 for virtual globes: one Placemark per curve (a LineString,
// or a MultiGeometry of them) named as the curve, its UT range in the description and a
// TimeSpan; the greatest eclipse (or the Moon in the zenith) as a Point Placemark.
#include <string>

#include "maps/EclipseMap.h"

namespace qv {

std::string EclipseMapKml(const TEclipseMap& map);

}  // namespace qv
