/*
 * Writes go to a hidden temporary beside the target, and a rename puts it in place. open() comes
 * first, the caller writes through fd(), and commit() finishes; after a failed commit the
 * destructor still removes the temporary.
 */
#include "host/replacing_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "support/format.h"

namespace host {

namespace {

// "a/b" gives "a", "/b" gives "/", and a bare "b" gives ".".
std::string directoryOf(const std::string& path) {
  size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

std::string baseOf(const std::string& path) {
  size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

mode_t creationMode() {
  // mkstemp makes 0600 files; give the result the mode a plain create would.
  mode_t mask = ::umask(0);
  ::umask(mask);
  // With a mask of 022 this is 0644.
  return 0666 & ~mask;
}

}  // namespace

ReplacingFile::~ReplacingFile() {
  if (fd_ >= 0) ::close(fd_);
  if (!committed_ && !temp_.empty()) ::unlink(temp_.c_str());
}

support::Error ReplacingFile::open(const std::string& path) {
  if (path.empty()) return support::errorf("host: empty output path");
  path_ = path;
  std::string pattern = directoryOf(path) + "/." + baseOf(path) + ".tmp-XXXXXX";
  // mkstemp overwrites the X's in place, so it needs a writable, zero-terminated copy.
  std::vector<char> name(pattern.begin(), pattern.end());
  name.push_back('\0');
  int fd = ::mkstemp(name.data());
  if (fd < 0) {
    return support::errorf("host: cannot create a file next to %s: %s", path, std::strerror(errno));
  }
  fd_ = fd;
  temp_ = name.data();
  ::fchmod(fd_, creationMode());
  return {};
}

support::Error ReplacingFile::commit() {
  if (temp_.empty()) return support::errorf("host: nothing to commit for %s", path_);
  if (fd_ >= 0) {
    // Data is forced to disk before the rename, so the target's name is not moved to contents
    // still waiting to be written.
    int rc = ::fsync(fd_);
    int closeRc = ::close(fd_);
    fd_ = -1;
    if (rc != 0 || closeRc != 0) {
      return support::errorf("host: cannot write %s: %s", path_, std::strerror(errno));
    }
  }
  if (::rename(temp_.c_str(), path_.c_str()) != 0) {
    return support::errorf("host: cannot replace %s: %s", path_, std::strerror(errno));
  }
  committed_ = true;
  return {};
}

}  // namespace host
