#pragma once
// One value of a data-table column (TDataItem) and a value with a difference
// (TDiffDataItem). Values are numbers; text is made on demand by GetAsString.
#include <cstdint>
#include <functional>
#include <string>

#include "time/Numeric.h"

namespace qv {

enum TDataView { dvNormal, dvDifference };

class TDataItem;

// Called with (item, value, text) after the default text of a value has been made;
// may replace the text.
using TUserFormatEvent = std::function<void(const TDataItem&, Extended, std::string&)>;

// Shortest general floating-point text of v (15 significant digits, "." as decimal
// separator), the text of a value before any column format is applied.
std::string GeneralFloatText(Extended v);

class TDataItem {
 public:
  // Bit 0 of State set: the value is not available ("n.a.").
  static constexpr std::uint32_t kStateNotAvailable = 1u;

  TDataItem() = default;
  explicit TDataItem(Extended value) : FValue(value) {}
  virtual ~TDataItem() = default;

  virtual Extended GetValue() const { return FValue; }
  virtual void SetValue(Extended value) { FValue = value; }
  // "n.a." when not available; otherwise the general text of the value, passed
  // through OnUserFormat when assigned.
  virtual std::string GetAsString() const;

  std::uint32_t GetState() const { return FState; }
  void SetState(std::uint32_t state) { FState = state; }
  bool IsAvailable() const { return (FState & kStateNotAvailable) == 0; }

  const TUserFormatEvent& GetOnUserFormat() const { return FOnUserFormat; }
  void SetOnUserFormat(TUserFormatEvent event) { FOnUserFormat = std::move(event); }

 protected:
  // Text of v after OnUserFormat (no availability check).
  std::string FormattedText(Extended v) const;

  Extended FValue = 0;

 private:
  std::uint32_t FState = 0;
  TUserFormatEvent FOnUserFormat;
};

// A value (the minuend) with a difference; DataView chooses which one Value means.
class TDiffDataItem : public TDataItem {
 public:
  TDiffDataItem(TDataView view, Extended minuend, Extended difference)
      : TDataItem(minuend), FDifference(difference), FDataView(view) {}

  Extended GetValue() const override { return FDataView == dvNormal ? FValue : FDifference; }
  void SetValue(Extended value) override;
  // dvNormal: minuend, "\r\n", difference; dvDifference the other way round.
  std::string GetAsString() const override;

  Extended GetMinuend() const { return FValue; }
  void SetMinuend(Extended v) { FValue = v; }
  Extended GetDifference() const { return FDifference; }
  void SetDifference(Extended v) { FDifference = v; }
  TDataView GetDataView() const { return FDataView; }
  void SetDataView(TDataView view) { FDataView = view; }

  std::string GetMinuendAsString() const;
  // "+" in front of a positive difference.
  std::string GetDifferenceAsString() const;

 private:
  Extended FDifference;
  TDataView FDataView;
};

}  // namespace qv
