/*
 * Loads a file's bytes into a vector in one go, or writes a vector out through a ReplacingFile
 * that is committed only after the last byte has been accepted.
 */
#include "tools/corvel-host/whole_files.h"

#include <unistd.h>

#include <fstream>
#include <iterator>

#include "host/replacing_file.h"

namespace host {

support::Error readFile(const std::string& path, std::vector<uint8_t>& out) {
  std::ifstream f(path, std::ios::binary);
  if (!f) return support::errorf("cannot open %s", path);
  out.assign(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
  if (f.bad()) return support::errorf("cannot read %s", path);
  return {};
}

support::Error writeReplacing(const std::string& path, const std::vector<uint8_t>& data) {
  ReplacingFile target;
  if (auto err = target.open(path)) return err;
  size_t done = 0;
  while (done < data.size()) {
    // write may take fewer bytes than asked: if 4096 of 10000 go through, the next turn starts at
    // offset 4096 with 5904 left.
    ssize_t n = ::write(target.fd(), data.data() + done, data.size() - done);
    if (n <= 0) return support::errorf("cannot write %s", path);
    done += size_t(n);
  }
  return target.commit();
}

}  // namespace host
