#pragma once
// "Daylight Savings Time Rule": the editor of one rule line (description, validity
// years, DST shift, whole-year flag, start and stop rule).
#include <QDialog>

#include "observer/DSTRuleEditorModel.h"

class QCheckBox;
class QLineEdit;
class QSpinBox;

namespace qv::app {

class ChangeRuleBox;

class DSTRuleEditorDialog : public QDialog {
  Q_OBJECT

 public:
  DSTRuleEditorDialog(const TDSTRuleEditorState& state, QWidget* parent = nullptr);

  TDSTRuleEditorState State() const;
  // The 32-character line of the edited rule.
  std::string RuleLine() const { return EncodeDSTRuleEditor(State()); }

 private:
  void UpdateEnabled();

  QLineEdit* FDescription;
  QSpinBox* FShift;
  QSpinBox* FYearFrom;
  QCheckBox* FYearLimited;
  QSpinBox* FYearTo;
  QCheckBox* FWholeYear;
  ChangeRuleBox* FStart;
  ChangeRuleBox* FStop;
};

}  // namespace qv::app
