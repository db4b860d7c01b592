#include "tarnic/instances/guard.h"

#include <execinfo.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "support/format.h"

namespace tarnic {

Panic::Panic(support::Error err) : err_(std::move(err)), text_(err_.message()) {}

void panic(support::Error err) { throw Panic(std::move(err)); }

namespace {

std::string stackTrace() {
  void* frames[64];
  int depth = backtrace(frames, 64);
  std::string out;
  char** symbols = backtrace_symbols(frames, depth);
  // Skip this function and logPanic.
  for (int i = 2; i < depth; ++i) {
    if (!out.empty()) out += '\n';
    out += symbols ? symbols[i] : "?";
  }
  std::free(symbols);
  return out;
}

}  // namespace

void logPanic(const char* operation, const std::string& value) {
  std::string line =
      support::format("tarnic: panic in %s: %v\n%s\n", operation, value, stackTrace());
  // One write keeps the line whole when other threads log too; only a short
  // write (a pipe filling up) needs a second one.
  const char* p = line.data();
  size_t left = line.size();
  while (left > 0) {
    ssize_t n = ::write(STDERR_FILENO, p, left);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    p += n;
    left -= size_t(n);
  }
}

std::string currentPanicValue() {
  try {
    throw;
  } catch (const std::exception& e) {
    return e.what();
  } catch (const std::string& s) {
    return s;
  } catch (const char* s) {
    return s ? s : "null";
  } catch (...) {
    return "unknown fatal error";
  }
}

}  // namespace tarnic
