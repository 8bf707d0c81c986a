#pragma once
// Generator of table type ttRCS, "Times of rise, culmination, and set": for every day of
// a range of whole months the rise, culmination and set of one body for the observer,
// with the azimuths at rise and set, the altitude at culmination, the time above the
// horizon and, by body, the Moon's phase, the Sun's altitude at the events and a
// planet's magnitude at noon.
//
// The events are computed: the rise/culmination/set calculator runs once per day, from
// 190 days before the range to the day after it, collecting the events in the scratch
// table Table_15 of the catalogue connection; the time above the horizon of each set
// is taken from the latest rise before it, and the events are then laid out in one
// grid row per local calendar day (two events of a kind on one date share a cell, one
// per line).
#include <memory>

#include "ephemeris/RCSCalculator.h"
#include "tables/TableGenerator.h"

namespace qv {

class TRCSTableGenerator : public TTableGenerator {
 public:
  TRCSTableGenerator();
  ~TRCSTableGenerator() override;

  // Applies the settings the table forces (refraction on, equinox of date, UT, a body
  // of the allowed set: else the Sun) and writes the header of the body.
  void WriteHeader(TTableEngine& engine) override;

  // The table from the engine's settings: Body, RCSRange, RCSMode with RCSCA[Body]
  // (degrees) as the critical altitude, Location, AzimuthMode, the display formats and
  // the colours. Raises ERCSError "Starting date out of range (%f)." before anything is
  // calculated when the range begins less than 190 days after JD 625673.5 or its last
  // day ends after JD 2816787.5; catalogue errors (ECatalogueError) end it too.
  void Generate(TTableEngine& engine) override;

  // The calculator of the last table (its settings stay until the next), or null before
  // the first one.
  const TRCSCalculator* GetCalculator() const { return FCalculator.get(); }

 private:
  void ApplyForcedSettings(TTableEngine& engine);
  TRCSCalculator& PrepareCalculator(TTableEngine& engine);
  void AddEventValues(TTableEngine& engine);
  void WriteRows(TTableEngine& engine);

  TEphemerisContext* FContext = nullptr;
  std::unique_ptr<TRCSCalculator> FCalculator;
};

}  // namespace qv
