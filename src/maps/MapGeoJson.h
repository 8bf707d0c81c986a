#pragma once
// An eclipse map as GeoJSON (RFC 7946) for GIS tools: a FeatureCollection with one
// LineString or MultiLineString feature per curve, whose properties are its "name"
// ("central line", "northern limit", ...) and "ut", the UT of its points as texts in the
// shape of the coordinates; and the greatest eclipse (or the Moon in the zenith) as a
// Point with its "ut" and, for a central eclipse, "path_width_km" and
// "central_duration_s". Positions are [longitude east, latitude] in degrees, WGS 84
// taken as the program's ellipsoid (they differ by centimetres).
#include <string>

#include "maps/EclipseMap.h"

namespace qv {

std::string EclipseMapGeoJson(const TEclipseMap& map);

}  // namespace qv
