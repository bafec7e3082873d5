/*
 * Fetches the bytes of a page from a plain file or from a member of a zip archive. ReadPageSource
 * decides which by looking for ".zip:" in the input and hands archive inputs to ReadMember. Both
 * paths report failure by throwing std::runtime_error with the input's name and a reason.
 */
#include "tools/norlo-render/PageSource.h"

#include <stdexcept>

#include "archive/TZipArchive19.h"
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

std::vector<std::uint8_t> ReadMember(const std::string& ArchivePath, const std::string& Member) {
  // Tested first so that a missing archive gets a plain message before the component is involved.
  if (!platform::IsRegularFile(ArchivePath))
    throw std::runtime_error("cannot read archive " + ArchivePath + ": no such file");
  archive::TZipArchive19 Zip;
  Zip.Unattended = true;  // a tool reports on standard error, never in a box
  Zip.SetZipFileName(platform::DecodeUtf8Lenient(ArchivePath));
  Zip.SetActive(true);
  // Failure to open shows in Active() and ErrMessage(), so it is turned into an exception here.
  if (!Zip.Active())
    throw std::runtime_error("cannot open archive " + ArchivePath + ": " +
                             platform::EncodeUtf8(Zip.ErrMessage()));
  archive::MemoryStream* Stream = Zip.ExtractFileToStream(platform::DecodeUtf8Lenient(Member));
  if (!Stream) {
    std::string Why = platform::EncodeUtf8(Zip.ErrMessage());
    throw std::runtime_error("cannot extract " + Member + " from " + ArchivePath +
                             (Why.empty() ? std::string() : ": " + Why));
  }
  // Copied so that the result does not depend on Zip, which ends with this function.
  const auto Bytes = Stream->Bytes();
  return std::vector<std::uint8_t>(Bytes.begin(), Bytes.end());
}

}  // namespace

std::vector<std::uint8_t> ReadPageSource(const std::string& Input) {
  // "ARCHIVE.zip:MEMBER": the last ".zip:" splits them, so folders may hold colons.
  const std::string Lower = platform::AsciiLowerCase(Input);
  const auto At = Lower.rfind(".zip:");
  // For "a.zip:b.htm" At is 1, giving the archive "a.zip" and the member "b.htm". With nothing
  // after the colon the whole input is taken as a file name.
  if (At != std::string::npos && At + 5 < Input.size())
    return ReadMember(Input.substr(0, At + 4), Input.substr(At + 5));

  std::string Content;
  const platform::FileError E = platform::ReadFileSafely(Input, Content, kPageCap);
  if (E != platform::FileError::None)
    throw std::runtime_error("cannot read " + Input + ": " + FileErrorText(E));
  return std::vector<std::uint8_t>(Content.begin(), Content.end());
}

}  // namespace norlo::render
