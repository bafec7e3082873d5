// The component's message texts (US English), looked up by number. Texts
// are kept as they stand; a number without a text has none here and the
// caller falls back to "Resource missing for " and the number.
#pragma once

#include <optional>
#include <string>

namespace norlo::archive {

// Message numbers the component uses by name.
enum ZipMessageId : int {
  ZM_NoZipSpecified = 10102,
  ZM_NoMemory = 10103,
  ZM_ExceptionInHandler = 10106,
  ZM_NotActive = 10109,
  ZM_Busy = 10112,
  ZM_CriticalDllError = 10124,
  ZM_UserAbort = 10128,
  ZM_SkippingNotAllowed = 10131,
  ZM_NoExtractPassword = 10151,
  ZM_PasswordTitle = 10154,
  ZM_PasswordPrompt = 10155,
  ZM_SeekErrorZip = 10201,
  ZM_UnknownListError = 10202,
  ZM_ZipStructureWarning = 10203,
  ZM_ButtonYes = 10220,  // through 10229, in button order
  ZM_NoFilesToZip = 10301,
  ZM_Wildcards = 10307,
  ZM_FailedToLoad = 10650,
  ZM_OldOrCorrupt = 10651,
  ZM_Loaded = 10652,
  ZM_Unloaded = 10653,
  ZM_ErrorLoading = 10654,
  ZM_InputMissing = 11001,
  ZM_CannotOpen = 11002,
  ZM_UserCanceled = 11007,
  ZM_SeekError = 11008,
  ZM_EOCReadError = 11011,
  ZM_CentralReadError = 11013,
  ZM_CentralSignature = 11015,
  ZM_CentralNameError = 11017,
  ZM_CommentError = 11022,
  ZM_NotAZip = 11036,
  ZM_UnknownError = 11049,
  ZM_Zip64FieldError = 11052,
  ZM_UnsupportedVersion = 11053,
  ZM_ProgressBase = 11400,
  ZM_LoadingDirectory = 11409,
  ZM_TracePrefix = 11604,
  ZM_InfoPrefix = 11605,
  ZM_LibraryBase = 11648,  // + library code 0..35
  ZM_FatalError = 11654,
};

class ZipMessageCatalogue {
 public:
  // The built-in text of `number`, if the catalogue has one.
  static std::optional<std::u16string> Find(int number);
};

}  // namespace norlo::archive
