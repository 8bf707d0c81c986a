#pragma once
// What the "delta T" dialog shows and does, free of any user-interface toolkit: the
// table files of the program's "DeltaT" folder, loading one at a click, the switch of
// the built-in table, and going back to the state at opening on Cancel.
#include <filesystem>
#include <string>
#include <vector>

#include "time/DeltaTModel.h"

namespace qv {

class TDeltaTDialogModel {
 public:
  // Works on `model` directly (the preview shows what the tables will use) and
  // remembers its table file and switch for Cancel.
  TDeltaTDialogModel(TDeltaTModel& model, const std::filesystem::path& folder);

  // The file names of the folder (regular files, sorted) and the index of the loaded
  // one (-1 when none of them is loaded).
  const std::vector<std::string>& Files() const { return FFiles; }
  int CurrentIndex() const { return FCurrent; }

  // Loads file `index` at once; returns its error message, empty when it loaded.
  std::string Select(int index);
  // The last load ended with an error: the dialog must not close with OK.
  bool LastLoadFailed() const { return FLastLoadFailed; }

  // The check box's caption (UseInternalDeltaTTableCaption).
  std::string InternalTableCaption() const;
  // Where the built-in table's recent values come from and how it goes on after its last
  // observed year, for the note under the preview: three lines ("\n" between them).
  static std::string InternalTableNote();
  bool GetUseInternal() const { return FModel.GetUseInternalDeltaTTable(); }
  void SetUseInternal(bool on) { FModel.SetUseInternalDeltaTTable(on); }

  // OK: loads the selected file again; false (with the message) when it fails.
  bool Accept(std::string& message);
  // Cancel: the file and the switch of the opening are back.
  void Cancel();

 private:
  std::string Load(const std::filesystem::path& file);

  TDeltaTModel& FModel;
  std::filesystem::path FFolder;
  std::vector<std::string> FFiles;
  int FCurrent = -1;
  bool FLastLoadFailed = false;
  std::string FOpeningFile;  // full name of the file loaded at opening, empty for none
  bool FOpeningUseInternal;
};

}  // namespace qv
