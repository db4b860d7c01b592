/*
 * Presents a C stdio file as the plug-in's byte stream. The open functions create the object
 * around a FILE, the static functions serve the plug-in's calls, and close() reports whether
 * everything reached the file. last_ remembers the direction of the latest transfer, and failed_
 * remembers a short write until close().
 */
#include "host/file_stream.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "support/format.h"

namespace host {

using Self = InterfaceFace<vst3::IBStreamVtbl, FileStream>;

const vst3::IBStreamVtbl FileStream::kVtbl = {
    &Self::queryOwn<vst3::IBStream_iid>,
    &Self::addRefSlot,
    &Self::releaseSlot,
    &FileStream::read,
    &FileStream::write,
    &FileStream::seek,
    &FileStream::tell,
};

support::Error FileStream::openRead(const std::string& path, ObjectRef<FileStream>& out) {
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (f == nullptr) return support::errorf("host: cannot open %s: %s", path, std::strerror(errno));
  out = ObjectRef<FileStream>(new FileStream(f, path));
  return {};
}

// Truncates an existing file; the mode also permits reading back what was written.
support::Error FileStream::openWrite(const std::string& path, ObjectRef<FileStream>& out) {
  std::FILE* f = std::fopen(path.c_str(), "w+b");
  if (f == nullptr)
    return support::errorf("host: cannot create %s: %s", path, std::strerror(errno));
  out = ObjectRef<FileStream>(new FileStream(f, path));
  return {};
}

support::Error FileStream::overDescriptor(int fd, ObjectRef<FileStream>& out) {
  // The stream owns a duplicate, so closing it leaves the caller's descriptor open. The two share
  // one file position.
  int copy = ::dup(fd);
  std::FILE* f = copy >= 0 ? ::fdopen(copy, "w+b") : nullptr;
  if (f == nullptr) {
    if (copy >= 0) ::close(copy);
    return support::errorf("host: cannot write state: %s", std::strerror(errno));
  }
  out = ObjectRef<FileStream>(new FileStream(f, "state file"));
  return {};
}

// Any error from the final flush is lost here, so a writer should call close() and look at its
// result.
FileStream::~FileStream() {
  if (file_) std::fclose(file_);
}

support::Error FileStream::close() {
  if (file_ == nullptr) return support::errorf("host: %s is already closed", path_);
  bool bad = std::ferror(file_) != 0 || failed_;
  // Buffered bytes may be written only now, so a full disk can first show up in this result.
  if (std::fclose(file_) != 0) bad = true;
  // Cleared even after a failure, because a FILE may not be used again once fclose has been called
  // on it.
  file_ = nullptr;
  if (bad) return support::errorf("host: cannot write %s", path_);
  return {};
}

// C requires a positioning call between reading and writing on one update stream. Seeking by 0
// from the current place satisfies that without moving; a repeated read or a first operation skips
// it.
bool FileStream::switchTo(LastOp op) {
  if (last_ != LastOp::None && last_ != op && ::fseeko(file_, 0, SEEK_CUR) != 0) return false;
  last_ = op;
  return true;
}

vst3::tresult FileStream::read(void* self, void* buffer, int32_t numBytes, int32_t* numBytesRead) {
  if (numBytesRead) *numBytesRead = 0;
  if (self == nullptr || numBytes < 0 || (buffer == nullptr && numBytes > 0)) {
    return vst3::kInvalidArgument;
  }
  FileStream* s = Self::from(self);
  if (s->file_ == nullptr || !s->switchTo(LastOp::Read)) return vst3::kResultFalse;
  size_t n = numBytes > 0 ? std::fread(buffer, 1, size_t(numBytes), s->file_) : 0;
  if (numBytesRead) *numBytesRead = int32_t(n);
  // Reaching the end of the file is a success with a smaller count: asking for 100 bytes with 40
  // left gives 40 and kResultOk.
  if (n < size_t(numBytes) && std::ferror(s->file_)) return vst3::kResultFalse;
  return vst3::kResultOk;
}

vst3::tresult FileStream::write(void* self, void* buffer, int32_t numBytes,
                                int32_t* numBytesWritten) {
  if (numBytesWritten) *numBytesWritten = 0;
  if (self == nullptr || numBytes < 0 || (buffer == nullptr && numBytes > 0)) {
    return vst3::kInvalidArgument;
  }
  FileStream* s = Self::from(self);
  if (s->file_ == nullptr || !s->switchTo(LastOp::Write)) return vst3::kResultFalse;
  size_t n = numBytes > 0 ? std::fwrite(buffer, 1, size_t(numBytes), s->file_) : 0;
  if (numBytesWritten) *numBytesWritten = int32_t(n);
  if (n < size_t(numBytes)) {
    // Kept so that close() still fails if the plug-in ignores this result.
    s->failed_ = true;
    return vst3::kResultFalse;
  }
  return vst3::kResultOk;
}

vst3::tresult FileStream::seek(void* self, int64_t pos, int32_t mode, int64_t* result) {
  if (self == nullptr) return vst3::kInvalidArgument;
  FileStream* s = Self::from(self);
  if (s->file_ == nullptr) return vst3::kResultFalse;
  int whence = 0;
  switch (mode) {
    case vst3::kIBSeekSet:
      whence = SEEK_SET;
      break;
    case vst3::kIBSeekCur:
      whence = SEEK_CUR;
      break;
    case vst3::kIBSeekEnd:
      whence = SEEK_END;
      break;
    default:
      return vst3::kInvalidArgument;
  }
  if (::fseeko(s->file_, off_t(pos), whence) != 0) return vst3::kInvalidArgument;
  // The seek itself allows either direction next, so switchTo() need not add another.
  s->last_ = LastOp::None;
  if (result) *result = int64_t(::ftello(s->file_));
  return vst3::kResultOk;
}

vst3::tresult FileStream::tell(void* self, int64_t* pos) {
  if (self == nullptr || pos == nullptr) return vst3::kInvalidArgument;
  FileStream* s = Self::from(self);
  if (s->file_ == nullptr) return vst3::kResultFalse;
  off_t p = ::ftello(s->file_);
  if (p < 0) return vst3::kResultFalse;
  *pos = int64_t(p);
  return vst3::kResultOk;
}

}  // namespace host
