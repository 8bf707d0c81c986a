#pragma once
// A column of values (TSimpleDataSeries): an owned list of TDataItem addressed by
// index i with FirstIdx <= i <= LastIdx, with searches for extremes and values.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "tables/DataItem.h"

namespace qv {

enum TSearchType { stMin, stMax, stExt, stLocMin, stLocMax, stLocExt, stValue, stNearest };

struct TSearchInfo {
  TSearchType SearchType = stMin;
  Extended Value = 0;
  bool CanSearchAgain = false;
};

class TSimpleDataSeries {
 public:
  explicit TSimpleDataSeries(std::uint32_t id) : FID(id) {}
  virtual ~TSimpleDataSeries() = default;
  TSimpleDataSeries(const TSimpleDataSeries&) = delete;
  TSimpleDataSeries& operator=(const TSimpleDataSeries&) = delete;

  // Frees all items; FirstIdx 0, empty caption, CanSearchAgain false.
  virtual void Clear();
  // Hook for the text of one value; the plain series leaves the text as it is.
  virtual void UserFormat(const TDataItem& sender, std::string& text, Extended value) const;
  // Appends a TDataItem with `value` and state 0.
  virtual void Add(Extended value);
  // Appends a TDiffDataItem.
  virtual void Add(TDataView view, Extended minuend, Extended difference);

  void AddValue(Extended value) { Add(value); }
  void AddDiffValue(TDataView view, Extended minuend, Extended difference) {
    Add(view, minuend, difference);
  }
  void AddDataItem(std::unique_ptr<TDataItem> item);

  int Count() const { return static_cast<int>(FItems.size()); }
  int GetFirstIdx() const { return FFirstIdx; }
  void SetFirstIdx(int firstIdx) { FFirstIdx = firstIdx; }
  int GetLastIdx() const { return FFirstIdx + Count() - 1; }
  // Item i (FirstIdx <= i <= LastIdx); std::out_of_range outside.
  TDataItem& Item(int i);
  const TDataItem& Item(int i) const;

  const std::string& GetCaption() const { return FCaption; }
  void SetCaption(const std::string& caption) { FCaption = caption; }
  bool GetVisible() const { return FVisible; }
  void SetVisible(bool visible) { FVisible = visible; }
  std::uint32_t GetID() const { return FID; }
  const std::string& GetDescription() const { return FDescription; }
  void SetDescription(const std::string& description) { FDescription = description; }
  const TSearchInfo& GetSearchInfo() const { return FSearchInfo; }
  bool GetCanFindAgain() const { return FSearchInfo.CanSearchAgain; }

  // Extremes over the available items (first of equals); nullptr / FirstIdx - 1 for none.
  const TDataItem* GetMin() const;
  const TDataItem* GetMax() const;
  // Greatest absolute value.
  const TDataItem* GetExt() const;
  int GetMinIdx() const;
  int GetMaxIdx() const;
  int GetExtIdx() const;
  // The available item nearest to v (first of equals); nullptr / FirstIdx - 1 for none.
  const TDataItem* NearestTo(Extended v) const;
  int NearestToIdx(Extended v) const;

  // Searches from startAt (stMin, stMax, stExt and stNearest look at the whole
  // column); stores the search for FindAgain. idx is FirstIdx - 1 when not found.
  // Throws std::out_of_range "Starting position (%d) out of range." for a start
  // outside FirstIdx..LastIdx.
  bool Find(int startAt, TSearchType searchType, int& idx, Extended value);
  // Repeats the last Find from startAt; not found when there was none.
  bool FindAgain(int startAt, int& idx);

  // Sorts the items by value, ascending (not stable).
  void Sort();

 protected:
  std::vector<std::unique_ptr<TDataItem>>& Items() { return FItems; }

 private:
  template <typename Better>
  int BestIdx(Better better) const;

  std::vector<std::unique_ptr<TDataItem>> FItems;
  std::string FCaption;
  bool FVisible = true;
  std::uint32_t FID;
  TSearchInfo FSearchInfo;
  int FFirstIdx = 0;
  std::string FDescription;
};

}  // namespace qv
