// Our declarations of the host's byte streams for state save and load.
//
// Contract. Host-owned, valid only during the save or load call (main
// thread). Either call may move fewer bytes than asked: loop. read answers
// the bytes delivered, 0 at the end of the stream, -1 on error; write the
// bytes taken, -1 on error. The stream's length is never known in advance.
#pragma once

#include "clap/clap_base.h"

namespace clap {

struct istream {
  void* ctx;  // the host's
  int64_t (*read)(const clap::istream* stream, void* buffer, uint64_t size);
};

struct ostream {
  void* ctx;  // the host's
  int64_t (*write)(const clap::ostream* stream, const void* buffer, uint64_t size);
};

}  // namespace clap
