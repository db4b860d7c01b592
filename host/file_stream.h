// An IBStream over a file, for loading and saving plug-in state. Main thread
// only; the reference count is atomic.
//
// openRead opens an existing file; openWrite creates or truncates one;
// overDescriptor works on a duplicate of an open descriptor (the render
// command writes state into a ReplacingFile this way). close() flushes and
// reports what the plug-in's writes could not: a full disk, say. After
// close() every call answers kResultFalse.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

#include "host/com.h"
#include "support/error.h"
#include "vst3/stream_interfaces.h"

namespace host {

class FileStream final : public RefCounted {
 public:
  static support::Error openRead(const std::string& path, ObjectRef<FileStream>& out);
  static support::Error openWrite(const std::string& path, ObjectRef<FileStream>& out);
  static support::Error overDescriptor(int fd, ObjectRef<FileStream>& out);

  vst3::IBStream* stream() { return face_.as<vst3::IBStream>(); }
  support::Error close();

 private:
  FileStream(std::FILE* file, std::string path)
      : face_{&kVtbl, this}, file_(file), path_(std::move(path)) {}
  ~FileStream() override;

  static vst3::tresult read(void* self, void* buffer, int32_t numBytes, int32_t* numBytesRead);
  static vst3::tresult write(void* self, void* buffer, int32_t numBytes, int32_t* numBytesWritten);
  static vst3::tresult seek(void* self, int64_t pos, int32_t mode, int64_t* result);
  static vst3::tresult tell(void* self, int64_t* pos);
  static const vst3::IBStreamVtbl kVtbl;

  enum class LastOp { None, Read, Write };
  // stdio needs a positioning call between a read and a write.
  bool switchTo(LastOp op);

  InterfaceFace<vst3::IBStreamVtbl, FileStream> face_;
  std::FILE* file_;
  std::string path_;
  LastOp last_ = LastOp::None;
  bool failed_ = false;  // a write or flush went wrong
};

}  // namespace host
