// A file that replaces `path` only when complete: the data goes to a
// temporary file in the same directory (so the final rename stays on one
// file system), and commit() renames it over the target. Destroying an
// uncommitted ReplacingFile removes the temporary; the target is untouched.
// Main thread only.
#pragma once

#include <string>

#include "support/error.h"

namespace host {

class ReplacingFile {
 public:
  ReplacingFile() = default;
  ~ReplacingFile();
  ReplacingFile(const ReplacingFile&) = delete;
  ReplacingFile& operator=(const ReplacingFile&) = delete;

  // Creates the temporary next to `path`; the descriptor stays owned here.
  support::Error open(const std::string& path);
  int fd() const { return fd_; }
  const std::string& tempPath() const { return temp_; }

  // Flushes, closes and renames the temporary over the target.
  support::Error commit();

 private:
  std::string path_;
  std::string temp_;
  int fd_ = -1;
  bool committed_ = false;
};

}  // namespace host
