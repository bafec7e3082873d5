#pragma once
// How the viewer turns the names in links into files: the kind of a file by its
// extension, and a link name made into a full file name against the server root, the
// document's base and the current file.

#include <string>
#include <string_view>

#include "html/viewer/ViewerTypes.h"

namespace norlo {

// ".html", ".htm", ".css", ".php" are pages; ".gif", ".jpg", ".jpeg", ".png", ".bmp"
// pictures; ".txt" plain text; anything else (or no extension) is of another kind.
THtmlFileType FileTypeOfName(std::u16string_view Name);

// A name made absolute: "\" and "/" count as separators, "." and ".." steps are
// resolved, and a relative name is put under Folder (itself absolute).
std::u16string ExpandFullFileName(std::u16string_view Name, std::u16string_view Folder);

// The folder of a full file name, with its trailing separator (empty when none).
std::u16string FolderOf(std::u16string_view FileName);

struct ExpandContext {
  std::u16string ServerRoot;     // replaces a leading single "\"
  std::u16string Base;           // the document's base, "DosPath" keeps names relative
  std::u16string CurrentFile;    // relative names go beside it
  std::u16string CurrentFolder;  // the process's folder, when there is no current file
};

// A link or picture name as a full file name; web addresses stay as they are.
std::u16string ExpandLinkFilename(std::u16string_view Filename, const ExpandContext& Context);

// The path to open for a full file name ("\" separators become "/"), in UTF-8.
std::string FilePathForOpen(std::u16string_view FileName);

}  // namespace norlo
