// A file in a fresh temporary folder, removed with the object; tests write
// their archives here.
#pragma once

#include <string>

namespace norlo::testing {

class TempZipFile {
 public:
  explicit TempZipFile(const std::string& bytes, const std::string& name = "test.zip");
  ~TempZipFile();
  TempZipFile(const TempZipFile&) = delete;
  TempZipFile& operator=(const TempZipFile&) = delete;

  const std::string& Path() const { return path_; }
  std::u16string Path16() const;
  const std::string& Folder() const { return folder_; }

 private:
  std::string folder_;
  std::string path_;
};

}  // namespace norlo::testing
