#pragma once
// The column layout shared by the two planetary phenomena tables (conjunctions,
// elongations, oppositions and stations): each column named by its kind, catalogue
// field and texts, so that definition, reading and header follow one list.
#include <cstdint>
#include <string>
#include <vector>

namespace qv {

class TTableEngine;

enum TPhenomenonKind {
  pkInstant,   // qtyJulianDay, FieldAsTime
  pkPosition,  // two columns: longitude (qtyLon / qtyRA) and latitude (qtyLat / qtyDec)
  pkDistance,  // qtyR, FieldAsDistance (10^-7 AU)
  pkTimeSpan,  // qtyTimeSpan, days as stored
  pkMagnitude, // qtyMag, FieldAsHundredths
  pkElongation // qtyElong, FieldAsAngle
};

struct TPhenomenonColumn {
  int Id;
  TPhenomenonKind Kind;
  // Description after the body prefix; for positions the event name before
  // " / Geocentric ...".
  const char* Text;
  // Catalogue field; for positions the longitude field.
  const char* Field;
  // Positions: the latitude field and the column of the event's instant.
  const char* LatField = nullptr;
  int InstantId = -1;
  // Row-1 caption of a time-span column ("Period", "from con.").
  const char* Caption = nullptr;
};

// Defines the columns with the body prefix: the angle columns first, then the others,
// in list order. Precision: instants, spans and magnitudes 2, angles 1, distances 7.
void DefinePhenomenaColumns(TTableEngine& engine, const std::vector<TPhenomenonColumn>& columns);

// Adds the values of the current catalogue record in list order; positions use the
// instant of their event as the table stores it (after the UT conversion).
void AddPhenomenaRecord(TTableEngine& engine, const std::vector<TPhenomenonColumn>& columns);

// Row-1 captions: "Date / JD", "Longitude" / "Latitude" (ecliptical) or "Right asc." /
// "Declination" (equatorial), "Distance [AU]", the span captions, "Magnitude",
// "Elongation"; " [deg]" after angle captions with decimal angles, " [d]" after span
// captions with spans in days.
void WritePhenomenaCaptions(TTableEngine& engine, const std::vector<TPhenomenonColumn>& columns);

// Reads every record of the query that is already built, one row per record: values,
// row colours, alignment (the columns in `rightAligned`) and cell texts.
void GeneratePhenomenaRows(TTableEngine& engine, const std::vector<TPhenomenonColumn>& columns,
                           int columnCount, const std::vector<int>& rightAligned);

}  // namespace qv
