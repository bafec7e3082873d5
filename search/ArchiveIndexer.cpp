#include "search/ArchiveIndexer.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>

#include "archive/TCustomZipArchive19.h"
#include "archive/TZACenDir.h"
#include "archive/TZipArchive19.h"
#include "html/urls/ResourceNames.h"
#include "platform/AsciiCase.h"
#include "platform/CodePages.h"
#include "platform/SafeFile.h"

namespace norlo::search {

namespace {

constexpr std::size_t BinaryProbeBytes = 1024;

// The member name as links write it: the directory keeps "\\" between
// folders, links and the component's lookups use "/".
std::string LinkName(std::u16string Name) {
  for (char16_t& C : Name)
    if (C == u'\\') C = u'/';
  return platform::EncodeUtf8(Name);
}

// What the members read from this archive may inflate to together.
std::uint64_t ExtractBudgetOf(const std::string& ArchivePath, const ArchiveIndexLimits& Limits) {
  std::error_code Error;
  const std::uint64_t ArchiveBytes = std::filesystem::file_size(ArchivePath, Error);
  if (Error || Limits.ExtractBytesPerArchiveByte == 0) return Limits.MinExtractBytes;
  const std::uint64_t Scaled = ArchiveBytes > UINT64_MAX / Limits.ExtractBytesPerArchiveByte
                                   ? UINT64_MAX
                                   : ArchiveBytes * Limits.ExtractBytesPerArchiveByte;
  return std::max(Limits.MinExtractBytes, Scaled);
}

// Extraction holds a member to its declared size, so charging that before
// reading it keeps the budget, whether or not the member then reads well.
archive::MemoryStream* ExtractCharged(archive::TZipArchive19& Zip, const std::u16string& Name,
                                      std::uint64_t Size, std::uint64_t& Budget) {
  Budget -= Size;
  return Zip.ExtractFileToStream(Name);
}

// The sheets the pages link, read once each for the names they hide. Only
// members the directory lists as sheets are read, within a size cap and the
// archive's extraction budget, and at most MaxSheets of them.
class LinkedSheets {
 public:
  static constexpr std::size_t MaxSheets = 256;
  static constexpr std::uint64_t MaxSheetBytes = 1u << 20;

  LinkedSheets(archive::TZipArchive19& Zip, std::uint64_t& Budget) : FZip(Zip), FBudget(Budget) {
    const archive::TZACenDir& Directory = Zip.Directory();
    for (int K = 0; K < Directory.Count(); ++K) {
      const archive::TZACentralEntry& Entry = Directory[K];
      std::u16string Name = Entry.GetFileName();
      if (!platform::AsciiLowerCase(Name).ends_with(u".css") || Entry.Repeats()) continue;
      std::replace(Name.begin(), Name.end(), u'\\', u'/');
      FSizes.emplace(std::move(Name), Entry.GetUncompressedSize());
    }
  }

  // The hidden names of the sheet Href names from the page at PageName, or null.
  const HiddenSelectors* Of(const std::u16string& PageName, std::u16string_view Href) {
    const std::u16string Name = ResolveResourceName(PageName, Href);
    const auto Size = FSizes.find(Name);
    if (Size == FSizes.end()) return nullptr;
    if (const auto Read = FRead.find(Name); Read != FRead.end()) return Read->second.get();
    if (FRead.size() >= MaxSheets || Size->second > MaxSheetBytes || Size->second > FBudget)
      return nullptr;
    auto Hidden = std::make_unique<HiddenSelectors>();
    if (archive::MemoryStream* Stream = ExtractCharged(FZip, Name, Size->second, FBudget)) {
      const std::span<const std::uint8_t> Bytes = Stream->Bytes();
      Hidden->AddSheet(platform::DecodeUtf8Lenient(
          std::string_view(reinterpret_cast<const char*>(Bytes.data()), Bytes.size())));
    }
    return FRead.emplace(Name, std::move(Hidden)).first->second.get();
  }

 private:
  archive::TZipArchive19& FZip;
  std::uint64_t& FBudget;
  std::map<std::u16string, std::uint64_t> FSizes;  // of the sheets the directory lists
  std::map<std::u16string, std::unique_ptr<HiddenSelectors>> FRead;
};

}  // namespace

bool IsPageName(const std::u16string& Name) {
  const std::u16string Lower = platform::AsciiLowerCase(Name);
  return Lower.ends_with(u".html") || Lower.ends_with(u".htm");
}

bool LooksBinary(std::span<const std::uint8_t> Bytes) {
  // UTF-16 pages have a mark and many zero bytes; the viewer reads them.
  if (Bytes.size() >= 2 &&
      ((Bytes[0] == 0xFF && Bytes[1] == 0xFE) || (Bytes[0] == 0xFE && Bytes[1] == 0xFF)))
    return false;
  const std::size_t Probe = std::min(Bytes.size(), BinaryProbeBytes);
  std::size_t Control = 0;
  for (std::size_t K = 0; K < Probe; ++K) {
    const std::uint8_t B = Bytes[K];
    if (B < 9 || (B > 13 && B < 32 && B != 27)) ++Control;
  }
  // Text pages hold next to no control bytes; a tenth of them is data.
  return Control * 10 > Probe;
}

ArchiveIndexResult IndexArchive(const std::string& ArchivePath,
                                const ArchiveIndexOptions& Options) {
  ArchiveIndexResult Result;
  if (!platform::IsRegularFile(ArchivePath)) {
    Result.Error = "no such file: " + ArchivePath;
    return Result;
  }
  archive::TZipArchive19 Zip;
  Zip.Unattended = true;
  Zip.DLLDirectory = Options.LibraryFolder;
  // Held for the whole run rather than loaded again for every member.
  Zip.DLL_Load = true;
  // Not the window's thread: no busy cursor, no event processing during extraction.
  Zip.Events.OnStateChange = [](archive::TCustomZipArchive19&, archive::TZAStates,
                                bool& NotMainThread) { NotMainThread = true; };
  Zip.SetZipFileName(platform::DecodeUtf8Lenient(ArchivePath));
  Zip.SetActive(true);
  if (!Zip.Active() || !Zip.DirectoryLoaded()) {
    Result.Error = "cannot open archive: " + platform::EncodeUtf8(Zip.ErrMessage());
    return Result;
  }

  const ArchiveIndexLimits& Limits = Options.Limits;
  auto Index = std::make_unique<SearchIndex>();
  const archive::TZACenDir& Directory = Zip.Directory();
  const auto Total = static_cast<std::size_t>(Directory.Count());
  std::uint64_t TextBytes = 0;
  std::uint64_t ExtractBudget = ExtractBudgetOf(ArchivePath, Limits);
  std::size_t NextSnapshot = std::max<std::size_t>(1, Options.FirstSnapshotPages);
  LinkedSheets Sheets(Zip, ExtractBudget);
  for (std::size_t K = 0; K < Total; ++K) {
    const archive::TZACentralEntry& Entry = Directory[static_cast<int>(K)];
    // A copy: the directory may be reloaded while the member is extracted.
    const std::u16string Name = Entry.GetFileName();
    if (IsPageName(Name)) {
      const std::uint64_t Size = Entry.GetUncompressedSize();
      if (Entry.Repeats()) {
        ++Result.MembersRepeated;
      } else if (Size > Limits.MaxMemberBytes || Size > ExtractBudget ||
                 Result.PagesIndexed >= Limits.MaxPages || TextBytes >= Limits.MaxTotalTextBytes) {
        ++Result.MembersSkipped;
      } else if (archive::MemoryStream* Stream = ExtractCharged(Zip, Name, Size, ExtractBudget);
                 Stream == nullptr || LooksBinary(Stream->Bytes())) {
        ++Result.MembersSkipped;
      } else {
        // The page's bytes are copied out first: reading a sheet empties the stream.
        const std::vector<std::uint8_t> Bytes(Stream->Bytes().begin(), Stream->Bytes().end());
        std::u16string PageName = Name;
        std::replace(PageName.begin(), PageName.end(), u'\\', u'/');
        PageTextResult Page = ExtractPageText(Bytes, Limits.Page, [&](std::u16string_view Href) {
          return Sheets.Of(PageName, Href);
        });
        if (Page.Parsed && Index->AddPage(LinkName(Name), Page.Page)) {
          TextBytes += Page.Page.Text.size();
          if (++Result.PagesIndexed == NextSnapshot && Options.OnSnapshot) {
            Options.OnSnapshot(Index->Snapshot());
            NextSnapshot *= 2;
          }
        } else {
          ++Result.MembersSkipped;
        }
      }
    }
    if (Options.OnProgress && !Options.OnProgress(K + 1, Total)) {
      Result.Cancelled = true;
      Result.Error = "cancelled";
      return Result;
    }
  }
  Index->Finish();
  Result.Index = std::move(Index);
  return Result;
}

}  // namespace norlo::search
