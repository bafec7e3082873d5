// Value types of the zip component's public surface: states, extraction
// options and the event signatures.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "ziplib/format/TZADirEntry.h"

namespace norlo::archive {

class TCustomZipArchive19;

enum TZAStates { zsDisabled, zsIdle, zsBusy };

using TZAEncodingOpts = zip::TZAEncodingOpts;

// Extraction options (ExtrOptions is a bit set of these).
enum TZAExtrOpt : uint32_t {
  ExtrDirNames = 1u << 0,
  ExtrOverWrite = 1u << 1,
  ExtrFreshen = 1u << 2,
  ExtrUpdate = 1u << 3,
  ExtrTest = 1u << 4,
  ExtrNTFS = 1u << 5,
};

// Progress details handed to the progress event.
struct TProgDetails {
  std::u16string ItemName;
  int64_t ItemNumber = 0;
  int64_t ItemSize = 0;
  int64_t ItemPosition = 0;
  int64_t TotalCount = 0;
  int64_t TotalSize = 0;
  int64_t TotalPosition = 0;
  int64_t Written = 0;
  bool Stop = false;
};

struct TZAEvents {
  // A message was recorded: error code (0 for none) and text.
  std::function<void(TCustomZipArchive19&, int, const std::u16string&)> OnMessage;
  std::function<void(TCustomZipArchive19&, TProgDetails&)> OnProgress;
  // State change; set the flag when the component is not on the main thread.
  std::function<void(TCustomZipArchive19&, TZAStates, bool& notMainThread)> OnStateChange;
  // Asked from the keep-alive step; set the flag to cancel the operation.
  std::function<void(TCustomZipArchive19&, bool& cancel)> OnCheckTerminate;
  std::function<void(TCustomZipArchive19&)> OnTick;
  std::function<void(TCustomZipArchive19&)> OnDirUpdate;
  // Replaces the built-in box: title, text, context, buttons (platform button
  // bits); an answer from 1 to 14 is the box's result (see TZipDialogBox).
  std::function<int(TCustomZipArchive19&, const std::u16string& title, const std::u16string& text,
                    int context, uint32_t buttons)>
      OnZipDialog;
  // May replace any message text.
  std::function<void(TCustomZipArchive19&, int id, std::u16string& text)> OnLoadStr;
  // A skip report from the library: item name, skip type, error code.
  std::function<void(TCustomZipArchive19&, const std::u16string& item, int type, int code)>
      OnSkipped;
};

}  // namespace norlo::archive
