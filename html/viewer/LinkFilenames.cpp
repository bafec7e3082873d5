/*
 * Turns the names written in links into file names and sorts files into kinds by extension.
 * ExpandLinkFilename is the main path: web addresses leave at once, other names go through
 * UrlToDosPath, then get the server root, the document's base or the folder of the current file,
 * whichever applies first. ExpandFullFileName does the joining and resolves the steps purely on
 * the text, without asking the file system.
 */
#include "html/viewer/LinkFilenames.h"

#include <vector>

#include "html/urls/UrlHelpers.h"
#include "platform/AsciiCase.h"
#include "platform/CodePages.h"
#include "platform/TrimBlanks.h"

namespace norlo {

namespace {

bool IsSeparator(char16_t C) {
  return C == u'\\' || C == u'/';
}

bool HasDrive(std::u16string_view S) {
  return S.size() >= 2 && S[1] == u':';
}
bool IsNetworkName(std::u16string_view S) {
  return S.size() >= 2 && S[0] == u'\\' && S[1] == u'\\';
}

}  // namespace

THtmlFileType FileTypeOfName(std::u16string_view Name) {
  const auto Dot = Name.find_last_of(u'.');
  if (Dot == std::u16string_view::npos) return OtherType;
  const std::u16string_view Tail = Name.substr(Dot);
  // A separator after the last dot means the dot belongs to a folder: "v1.2/readme" has no
  // extension.
  if (Tail.find_first_of(u"\\/") != std::u16string_view::npos) return OtherType;
  const std::u16string Ext = platform::AsciiLowerCase(Tail);
  if (Ext == u".html" || Ext == u".css" || Ext == u".htm" || Ext == u".php") return HTMLType;
  if (Ext == u".gif" || Ext == u".jpg" || Ext == u".jpeg" || Ext == u".png" || Ext == u".bmp")
    return ImgType;
  if (Ext == u".txt") return TextType;
  return OtherType;
}

std::u16string ExpandFullFileName(std::u16string_view Name, std::u16string_view Folder) {
  std::u16string Whole;
  const bool Rooted = !Name.empty() && IsSeparator(Name[0]);
  if (Rooted || Folder.empty()) {
    // A rooted name ignores Folder, and with no Folder a relative name stays relative.
    Whole.assign(Name);
  } else {
    Whole.assign(Folder);
    if (!Whole.empty() && !IsSeparator(Whole.back())) Whole.push_back(u'/');
    Whole.append(Name);
  }
  const bool Absolute = !Whole.empty() && IsSeparator(Whole[0]);
  // Steps are taken apart and put back with the first separator style met, so a name
  // written with "\" keeps its "\".
  char16_t Sep = u'/';
  for (char16_t C : Whole)
    if (IsSeparator(C)) {
      Sep = C;
      break;
    }
  // The steps are views into Whole, which must not change until Out is built. "../c.htm" under
  // "/a/b" gives "/a/b/../c.htm", whose steps end as "a" and "c.htm", so the result is "/a/c.htm".
  std::vector<std::u16string_view> Steps;
  std::u16string_view Rest(Whole);
  while (!Rest.empty()) {
    std::size_t End = 0;
    while (End < Rest.size() && !IsSeparator(Rest[End])) ++End;
    const std::u16string_view Step = Rest.substr(0, End);
    Rest.remove_prefix(End < Rest.size() ? End + 1 : End);
    if (Step.empty() || Step == u".") continue;
    if (Step == u"..") {
      // A ".." takes back the step before it. At the root of an absolute name it is dropped; in a
      // relative name with nothing to take back it is kept, so "../../x" survives whole.
      if (!Steps.empty() && Steps.back() != u"..")
        Steps.pop_back();
      else if (!Absolute)
        Steps.push_back(Step);
      continue;
    }
    Steps.push_back(Step);
  }
  std::u16string Out;
  if (Absolute) Out.push_back(Sep);
  for (std::size_t I = 0; I < Steps.size(); ++I) {
    if (I > 0) Out.push_back(Sep);
    Out.append(Steps[I]);
  }
  return Out;
}

std::u16string FolderOf(std::u16string_view FileName) {
  const auto Last = FileName.find_last_of(u"\\/");
  if (Last == std::u16string_view::npos) return {};
  return std::u16string(FileName.substr(0, Last + 1));
}

std::u16string ExpandLinkFilename(std::u16string_view Filename, const ExpandContext& Context) {
  const auto Scheme = Filename.find(u"://");
  if (Scheme != std::u16string_view::npos && Scheme > 0 &&
      platform::AsciiLowerCase(Filename).find(u"file://") == std::u16string::npos)
    return std::u16string(Filename);

  std::u16string Result = std::u16string(platform::TrimBlanks(UrlToDosPath(Filename)));
  if (!Context.ServerRoot.empty() && !Result.empty() && Result[0] == u'\\' &&
      !IsNetworkName(Result))
    Result = DosPathWithRoot(Result, Context.ServerRoot);

  if (!Result.empty() && Result[0] == u'\\') {
    // Network names are left out because empty steps are dropped there: "\\srv\a" would come back
    // as "\srv\a".
    if (!IsNetworkName(Result)) Result = ExpandFullFileName(Result, u"");
  } else if (!HasDrive(Result) && !IsNetworkName(Result)) {
    if (platform::AsciiEqualsIgnoreCase(Context.Base, u"DosPath")) {
      // the page asked for names to stay relative
    } else if (!Context.Base.empty()) {
      Result = JoinDosPath(UrlToDosPath(Context.Base), Result);
    } else {
      // The current file's folder wins over the process's folder.
      const std::u16string Folder =
          Context.CurrentFile.empty() ? Context.CurrentFolder : FolderOf(Context.CurrentFile);
      Result = ExpandFullFileName(Result, Folder);
    }
  }
  return Result;
}

std::string FilePathForOpen(std::u16string_view FileName) {
  std::u16string Path(FileName);
  for (char16_t& C : Path)
    if (C == u'\\') C = u'/';
  return platform::EncodeUtf8(Path);
}

}  // namespace norlo
