/*
 * Loads a page once, at construction, either from a zip member or from a file on disk, and
 * afterwards answers requests for the resources it names. Both load paths leave behind the page's
 * bytes, its name and the folder for lookups, and the zip path also keeps its archive open.
 * ReadResource resolves the requested name against that page name, then tries the open archive
 * first and the folder second. Load failures are thrown, while a failed lookup just returns false.
 */
#include "tools/norlo-render/PageSource.h"

#include <filesystem>
#include <stdexcept>

#include "archive/TZipArchive19.h"
#include "html/urls/ResourceNames.h"
#include "platform/AsciiCase.h"
#include "platform/CodePages.h"
#include "platform/SafeFile.h"

namespace norlo::render {

namespace {

// Pages are small; anything near this is not a page.
constexpr std::int64_t kPageCap = 64 * 1024 * 1024;

std::string FileErrorText(platform::FileError E) {
  switch (E) {
    case platform::FileError::NotFound: return "no such file";
    case platform::FileError::NotRegular: return "not a regular file";
    case platform::FileError::TooLarge: return "too large";
    case platform::FileError::AccessDenied: return "access denied";
    default: return "read error";
  }
}

// An empty folder would become "/", the file system root, so ReadFromArchive passes "." for an
// archive named without a folder.
std::string WithSlash(std::string Folder) {
  if (Folder.empty() || Folder.back() != '/') Folder += '/';
  return Folder;
}

}  // namespace

PageSource::PageSource(const std::string& Input, const std::string& Root) {
  // "ARCHIVE.zip:MEMBER": the last ".zip:" splits them, so folders may hold colons.
  const std::string Lower = platform::AsciiLowerCase(Input);
  const auto At = Lower.rfind(".zip:");
  // For "docs.zip:a.htm" At is 4, so the archive is the first 8 characters and the member starts
  // at 9. With nothing after the colon, the whole input is taken as a file path.
  if (At != std::string::npos && At + 5 < Input.size())
    ReadFromArchive(Input.substr(0, At + 4), Input.substr(At + 5));
  else
    ReadFromFile(Input, Root);
}

PageSource::~PageSource() = default;

void PageSource::ReadFromArchive(const std::string& ArchivePath, const std::string& Member) {
  if (!platform::IsRegularFile(ArchivePath))
    throw std::runtime_error("cannot read archive " + ArchivePath + ": no such file");
  FZip = std::make_unique<archive::TZipArchive19>();
  FZip->Unattended = true;  // a tool reports on standard error, never in a box
  FZip->SetZipFileName(platform::DecodeUtf8Lenient(ArchivePath));
  FZip->SetActive(true);
  if (!FZip->Active())
    throw std::runtime_error("cannot open archive " + ArchivePath + ": " +
                             platform::EncodeUtf8(FZip->ErrMessage()));
  FPageName = platform::DecodeUtf8Lenient(Member);
  archive::MemoryStream* Stream = FZip->ExtractFileToStream(FPageName);
  if (!Stream) {
    std::string Why = platform::EncodeUtf8(FZip->ErrMessage());
    throw std::runtime_error("cannot extract " + Member + " from " + ArchivePath +
                             (Why.empty() ? std::string() : ": " + Why));
  }
  const auto Bytes = Stream->Bytes();
  FPage.assign(Bytes.begin(), Bytes.end());
  const std::filesystem::path Folder = std::filesystem::path(ArchivePath).parent_path();
  FFolder = WithSlash(Folder.empty() ? std::string(".") : Folder.string());
}

void PageSource::ReadFromFile(const std::string& Path, const std::string& Root) {
  std::string Content;
  const platform::FileError E = platform::ReadFileSafely(Path, Content, kPageCap);
  if (E != platform::FileError::None)
    throw std::runtime_error("cannot read " + Path + ": " + FileErrorText(E));
  FPage.assign(Content.begin(), Content.end());
  // Names in the page are taken against its own folder; the folder they may reach is
  // that one, or Root above it.
  std::error_code Failed;
  const std::filesystem::path Page = std::filesystem::weakly_canonical(Path, Failed);
  const std::filesystem::path Top =
      Root.empty() ? Page.parent_path() : std::filesystem::weakly_canonical(Root, Failed);
  if (Failed) throw std::runtime_error("cannot find the folder of " + Path);
  // With Top "/site", a page at "/site/a/b.htm" gives "a/b.htm" and passes, while "/other/b.htm"
  // gives "../other/b.htm" and is refused. The comparison is purely textual, which is why both
  // paths are made canonical first.
  const std::filesystem::path Under = Page.lexically_relative(Top);
  if (Under.empty() || *Under.begin() == "..")
    throw std::runtime_error(Path + " is not under --root " + Root);
  FFolder = WithSlash(Top.string());
  FPageName = platform::DecodeUtf8Lenient(Under.generic_string());
}

bool PageSource::ReadResource(const std::u16string& Name, std::string& Bytes,
                              std::int64_t MaxBytes) {
  const std::u16string Path = ResolveResourceName(FPageName, Name);
  if (Path.empty()) return false;
  if (FZip) {
    if (archive::MemoryStream* Stream = FZip->ExtractFileToStream(Path)) {
      const auto Member = Stream->Bytes();
      // A member over the limit ends the lookup here and leaves Bytes untouched; the folder is
      // tried only when the archive yields no stream.
      if (static_cast<std::int64_t>(Member.size()) > MaxBytes) return false;
      Bytes.assign(reinterpret_cast<const char*>(Member.data()), Member.size());
      return true;
    }
  }
  return platform::ReadFileBeneath(FFolder, platform::EncodeUtf8(Path), Bytes, MaxBytes) ==
         platform::FileError::None;
}

}  // namespace norlo::render
