#include "tables/DataTable.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

namespace qv {

void TDataTable::Clear() {
  FSeries.clear();
  FFirstIdx = 0;
}

void TDataTable::Swap(TDataTable& other) noexcept {
  FSeries.swap(other.FSeries);
  std::swap(FFirstIdx, other.FFirstIdx);
}

TSimpleDataSeries* TDataTable::AddSeries(std::unique_ptr<TSimpleDataSeries> series) {
  if (!series) throw std::invalid_argument("No data series to add.");
  if (auto* typed = dynamic_cast<TDataSeries*>(series.get())) {
    for (const auto& member : FSeries)
      if (auto* other = dynamic_cast<TDataSeries*>(member.get()); other && other->GetOnGetBodyName())
        typed->SetOnGetBodyName(other->GetOnGetBodyName());
  }
  FSeries.push_back(std::move(series));
  return FSeries.back().get();
}

bool TDataTable::DeleteSeries(const TSimpleDataSeries* series) {
  if (!series) return false;
  auto it = std::find_if(FSeries.begin(), FSeries.end(),
                         [series](const auto& s) { return s.get() == series; });
  if (it == FSeries.end()) return false;
  FSeries.erase(it);
  return true;
}

TSimpleDataSeries* TDataTable::SeriesByID(std::uint32_t id) const {
  for (const auto& s : FSeries)
    if (s->GetID() == id) return s.get();
  return nullptr;
}

TDataSeries* TDataTable::DataSeriesByID(std::uint32_t id) const {
  return dynamic_cast<TDataSeries*>(SeriesByID(id));
}

TSimpleDataSeries* TDataTable::getLongestSeries() const {
  TSimpleDataSeries* longest = nullptr;
  for (const auto& s : FSeries)
    if (!longest || s->Count() > longest->Count()) longest = s.get();
  return longest;
}

TSimpleDataSeries* TDataTable::getVisibleSeries(int idx) const {
  if (idx < 0) return nullptr;
  for (const auto& s : FSeries) {
    if (!s->GetVisible()) continue;
    if (idx == 0) return s.get();
    --idx;
  }
  return nullptr;
}

void TDataTable::SetFirstIdx(int firstIdx) {
  FFirstIdx = firstIdx;
  for (const auto& s : FSeries) s->SetFirstIdx(firstIdx);
}

std::string TDataTable::GetListOfCaptions() const {
  std::string list;
  for (const auto& s : FSeries)
    if (dynamic_cast<const TDataSeries*>(s.get())) list += s->GetCaption() + "\r\n";
  return list;
}

}  // namespace qv
