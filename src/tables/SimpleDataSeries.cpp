#include "tables/SimpleDataSeries.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace qv {

void TSimpleDataSeries::Clear() {
  FItems.clear();
  FFirstIdx = 0;
  FCaption.clear();
  FSearchInfo.CanSearchAgain = false;
}

void TSimpleDataSeries::UserFormat(const TDataItem&, std::string&, Extended) const {}

void TSimpleDataSeries::Add(Extended value) { FItems.push_back(std::make_unique<TDataItem>(value)); }

void TSimpleDataSeries::Add(TDataView view, Extended minuend, Extended difference) {
  FItems.push_back(std::make_unique<TDiffDataItem>(view, minuend, difference));
}

void TSimpleDataSeries::AddDataItem(std::unique_ptr<TDataItem> item) {
  if (!item) throw std::invalid_argument("No data item to add.");
  FItems.push_back(std::move(item));
}

TDataItem& TSimpleDataSeries::Item(int i) {
  return const_cast<TDataItem&>(static_cast<const TSimpleDataSeries&>(*this).Item(i));
}

const TDataItem& TSimpleDataSeries::Item(int i) const {
  if (i < FFirstIdx || i > GetLastIdx())
    throw std::out_of_range("List index out of bounds (" + std::to_string(i) + ").");
  return *FItems[static_cast<size_t>(i - FFirstIdx)];
}

// Index of the available item preferred by better(candidate, best); the first of
// equals wins because only a strictly better candidate replaces the best.
template <typename Better>
int TSimpleDataSeries::BestIdx(Better better) const {
  int best = -1;
  for (size_t k = 0; k < FItems.size(); ++k) {
    if (!FItems[k]->IsAvailable()) continue;
    if (best < 0 || better(FItems[k]->GetValue(), FItems[static_cast<size_t>(best)]->GetValue()))
      best = static_cast<int>(k);
  }
  return best < 0 ? FFirstIdx - 1 : FFirstIdx + best;
}

int TSimpleDataSeries::GetMinIdx() const {
  return BestIdx([](Extended c, Extended b) { return c < b; });
}

int TSimpleDataSeries::GetMaxIdx() const {
  return BestIdx([](Extended c, Extended b) { return c > b; });
}

int TSimpleDataSeries::GetExtIdx() const {
  return BestIdx([](Extended c, Extended b) { return std::fabs(c) > std::fabs(b); });
}

int TSimpleDataSeries::NearestToIdx(Extended v) const {
  return BestIdx([v](Extended c, Extended b) { return std::fabs(c - v) < std::fabs(b - v); });
}

namespace {
const TDataItem* ItemOrNull(const TSimpleDataSeries& s, int idx) {
  return idx < s.GetFirstIdx() ? nullptr : &s.Item(idx);
}
}  // namespace

const TDataItem* TSimpleDataSeries::GetMin() const { return ItemOrNull(*this, GetMinIdx()); }
const TDataItem* TSimpleDataSeries::GetMax() const { return ItemOrNull(*this, GetMaxIdx()); }
const TDataItem* TSimpleDataSeries::GetExt() const { return ItemOrNull(*this, GetExtIdx()); }
const TDataItem* TSimpleDataSeries::NearestTo(Extended v) const {
  return ItemOrNull(*this, NearestToIdx(v));
}

bool TSimpleDataSeries::Find(int startAt, TSearchType searchType, int& idx, Extended value) {
  FSearchInfo.SearchType = searchType;
  FSearchInfo.Value = value;
  FSearchInfo.CanSearchAgain = true;
  idx = FFirstIdx - 1;
  if (startAt < FFirstIdx || startAt > GetLastIdx())
    throw std::out_of_range("Starting position (" + std::to_string(startAt) + ") out of range.");

  switch (searchType) {
    case stMin: idx = GetMinIdx(); return idx >= FFirstIdx;
    case stMax: idx = GetMaxIdx(); return idx >= FFirstIdx;
    case stExt: idx = GetExtIdx(); return idx >= FFirstIdx;
    case stNearest: idx = NearestToIdx(value); return idx >= FFirstIdx;
    case stLocMin:
    case stLocMax:
    case stLocExt:
      // Three consecutive available items u, v, w; v is a local extreme.
      for (int a = startAt; a <= GetLastIdx() - 2; ++a) {
        const TDataItem& iu = Item(a);
        const TDataItem& iv = Item(a + 1);
        const TDataItem& iw = Item(a + 2);
        if (!iu.IsAvailable() || !iv.IsAvailable() || !iw.IsAvailable()) continue;
        const Extended u = iu.GetValue(), v = iv.GetValue(), w = iw.GetValue();
        const bool isMin = v < u && w > v;
        const bool isMax = v > u && w < v;
        if ((searchType == stLocMin && isMin) || (searchType == stLocMax && isMax) ||
            (searchType == stLocExt && (isMin || isMax))) {
          idx = a + 1;
          return true;
        }
      }
      return false;
    case stValue:
      // Two consecutive available items that enclose the value; the nearer wins.
      // The pairs run to the last item whatever FirstIdx is.
      for (int a = startAt; a <= GetLastIdx() - 1; ++a) {
        const TDataItem& iu = Item(a);
        const TDataItem& iv = Item(a + 1);
        if (!iu.IsAvailable() || !iv.IsAvailable()) continue;
        const Extended u = iu.GetValue(), v = iv.GetValue();
        if ((u <= value && value <= v) || (v <= value && value <= u)) {
          idx = std::fabs(u - value) > std::fabs(v - value) ? a + 1 : a;
          return true;
        }
      }
      return false;
  }
  return false;
}

bool TSimpleDataSeries::FindAgain(int startAt, int& idx) {
  idx = FFirstIdx - 1;
  if (!FSearchInfo.CanSearchAgain) return false;
  return Find(startAt, FSearchInfo.SearchType, idx, FSearchInfo.Value);
}

void TSimpleDataSeries::Sort() {
  std::sort(FItems.begin(), FItems.end(),
            [](const auto& a, const auto& b) { return a->GetValue() < b->GetValue(); });
}

}  // namespace qv
