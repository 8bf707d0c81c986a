#pragma once
// The table of columns (TDataTable): owns its series; what charts, fits, the find
// command and the sibling-program bridge read.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "tables/DataSeries.h"
#include "tables/SimpleDataSeries.h"

namespace qv {

class TDataTable {
 public:
  TDataTable() = default;
  TDataTable(const TDataTable&) = delete;
  TDataTable& operator=(const TDataTable&) = delete;

  // Frees all series; FirstIdx 0.
  void Clear();
  // Exchanges the series and FirstIdx with `other` without copying a value; the
  // series objects stay where they are, so pointers to them remain valid.
  void Swap(TDataTable& other) noexcept;
  // Appends and owns `series`; a TDataSeries takes over the body-name event of the
  // table's typed columns (the last one that has an event wins). Returns the series.
  TSimpleDataSeries* AddSeries(std::unique_ptr<TSimpleDataSeries> series);
  // Removes and frees `series`; false when it is null or not in the table.
  bool DeleteSeries(const TSimpleDataSeries* series);

  int Count() const { return static_cast<int>(FSeries.size()); }
  TSimpleDataSeries& Series(int i) { return *FSeries.at(static_cast<size_t>(i)); }
  const TSimpleDataSeries& Series(int i) const { return *FSeries.at(static_cast<size_t>(i)); }

  // The first series with that ID, or nullptr.
  TSimpleDataSeries* SeriesByID(std::uint32_t id) const;
  // The same, when it is a typed column; else nullptr.
  TDataSeries* DataSeriesByID(std::uint32_t id) const;
  // The series with the most items (first of equals), nullptr for an empty table.
  TSimpleDataSeries* getLongestSeries() const;
  // The idx-th visible series counting from 0, or nullptr.
  TSimpleDataSeries* getVisibleSeries(int idx) const;

  int GetFirstIdx() const { return FFirstIdx; }
  // Sets FirstIdx on the table and on every series.
  void SetFirstIdx(int firstIdx);
  // Captions of all typed columns, each followed by "\r\n".
  std::string GetListOfCaptions() const;

 private:
  std::vector<std::unique_ptr<TSimpleDataSeries>> FSeries;
  int FFirstIdx = 0;
};

}  // namespace qv
