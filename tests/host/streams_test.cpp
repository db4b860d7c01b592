/*
 * Checks that memory and file streams behave alike through the vst3::IBStream function table, and
 * that a replaced file keeps its old contents until commit. Small helpers call the table's slots
 * and return what came back through the out-parameters. One shared walk runs over both kinds of
 * stream, and each of its steps depends on the position left by the one before. The file tests
 * work under gtest's temporary directory and remove their files at the end.
 */
#include <dirent.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "host/file_stream.h"
#include "host/memory_stream.h"
#include "host/replacing_file.h"
#include "vst3/event_interfaces.h"

namespace host {
namespace {

// Returns only the bytes the stream says it delivered; a count left at -1 gives an empty string.
// The status is not checked here, so a caller that cares has to pass result.
std::string readBytes(vst3::IBStream* s, int32_t n, vst3::tresult* result = nullptr) {
  std::string buf(size_t(n), '\0');
  int32_t got = -1;
  vst3::tresult r = s->vtbl->read(s, buf.data(), n, &got);
  if (result) *result = r;
  buf.resize(size_t(got < 0 ? 0 : got));
  return buf;
}

// A failed ASSERT returns from this helper only, and the calling test goes on. The const_cast is
// there because the write slot takes a non-const pointer.
void writeBytes(vst3::IBStream* s, const std::string& text) {
  int32_t put = -1;
  ASSERT_EQ(s->vtbl->write(s, const_cast<char*>(text.data()), int32_t(text.size()), &put),
            vst3::kResultOk);
  ASSERT_EQ(put, int32_t(text.size()));
}

int64_t seek(vst3::IBStream* s, int64_t pos, int32_t mode) {
  // Starts at -1, which is no valid position, so a call that stores nothing cannot pass for a
  // correct answer.
  int64_t at = -1;
  EXPECT_EQ(s->vtbl->seek(s, pos, mode, &at), vst3::kResultOk);
  return at;
}

int64_t tell(vst3::IBStream* s) {
  int64_t at = -1;
  EXPECT_EQ(s->vtbl->tell(s, &at), vst3::kResultOk);
  return at;
}

// The same walk over a memory stream and a file stream.
void exerciseSeekTellReadWrite(vst3::IBStream* s) {
  writeBytes(s, "hello");
  EXPECT_EQ(tell(s), 5);
  EXPECT_EQ(seek(s, 1, vst3::kIBSeekSet), 1);
  EXPECT_EQ(readBytes(s, 3), "ell");
  // After "ell" the position is 4 of 5, so one byte is left for a request of ten.
  EXPECT_EQ(readBytes(s, 10), "o");  // short read is not an error
  // Preset to a value other than kResultOk, so the check proves that a read at the end reports
  // success with zero bytes.
  vst3::tresult r = -1;
  EXPECT_EQ(readBytes(s, 4, &r), "");
  EXPECT_EQ(r, vst3::kResultOk);
  // Two back from the end of five bytes is 3.
  EXPECT_EQ(seek(s, -2, vst3::kIBSeekEnd), 3);
  writeBytes(s, "LO!");  // overwrite and extend
  // The write covered bytes 3 to 5, leaving size and position at 6; two further is 8, beyond the
  // end, and that is allowed.
  EXPECT_EQ(seek(s, 2, vst3::kIBSeekCur), 8);
  writeBytes(s, "x");  // past the end: the gap reads as zeros
  EXPECT_EQ(seek(s, 0, vst3::kIBSeekSet), 0);
  // The explicit length 9 is needed because the text holds zero bytes, and a string built from the
  // literal alone would stop at the first one.
  EXPECT_EQ(readBytes(s, 100), std::string("helLO!\0\0x", 9));
}

TEST(MemoryStream, SeekTellReadWrite) {
  ObjectRef<MemoryStream> m = MemoryStream::create();
  exerciseSeekTellReadWrite(m->stream());
  EXPECT_EQ(m->data().size(), 9u);
}

TEST(FileStream, SeekTellReadWrite) {
  std::string path = ::testing::TempDir() + "/file_stream_rw.bin";
  ObjectRef<FileStream> f;
  // The error converts to true on failure, so ASSERT_FALSE means that the call succeeded.
  ASSERT_FALSE(FileStream::openWrite(path, f));
  exerciseSeekTellReadWrite(f->stream());
  // Closed before the file is read back, so that everything written has reached it.
  ASSERT_FALSE(f->close());
  std::ifstream in(path, std::ios::binary);
  std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(all, std::string("helLO!\0\0x", 9));
  std::remove(path.c_str());
}

TEST(MemoryStream, RejectsBadArgumentsAndKeepsPosition) {
  ObjectRef<MemoryStream> m = MemoryStream::create();
  vst3::IBStream* s = m->stream();
  writeBytes(s, "abc");
  char buf[4];
  int64_t pos = 0;
  // The calls run in order while the table is being initialised; the loop below only compares
  // results. With three bytes written and the position at 3, -4 from the end gives -1, and
  // INT64_MAX from the current position overflows.
  struct Case {
    const char* what;
    vst3::tresult got;
  } cases[] = {
      {"seek before the start", s->vtbl->seek(s, -1, vst3::kIBSeekSet, nullptr)},
      {"seek before the start from the end", s->vtbl->seek(s, -4, vst3::kIBSeekEnd, nullptr)},
      {"seek overflow", s->vtbl->seek(s, INT64_MAX, vst3::kIBSeekCur, nullptr)},
      {"unknown seek mode", s->vtbl->seek(s, 0, 7, nullptr)},
      {"negative read", s->vtbl->read(s, buf, -1, nullptr)},
      {"null read buffer", s->vtbl->read(s, nullptr, 2, nullptr)},
      {"null write buffer", s->vtbl->write(s, nullptr, 2, nullptr)},
      {"null tell", s->vtbl->tell(s, nullptr)},
      {"null self", s->vtbl->tell(nullptr, &pos)},
  };
  for (const Case& c : cases) EXPECT_EQ(c.got, vst3::kInvalidArgument) << c.what;
  // None of the rejected calls may have moved the position or changed the data.
  EXPECT_EQ(tell(s), 3);
  EXPECT_EQ(m->data().size(), 3u);
}

TEST(MemoryStream, QueryInterfaceSharesTheCount) {
  ObjectRef<MemoryStream> m = MemoryStream::create();
  vst3::IBStream* s = m->stream();
  void* obj = nullptr;
  ASSERT_EQ(s->vtbl->queryInterface(s, vst3::IBStream_iid.bytes, &obj), vst3::kResultOk);
  EXPECT_EQ(obj, s);
  EXPECT_EQ(m->refCount(), 2u);
  // release returns the remaining count, here the one held by m.
  EXPECT_EQ(s->vtbl->release(s), 1u);
  EXPECT_EQ(s->vtbl->queryInterface(s, vst3::IEventList_iid.bytes, &obj), vst3::kNoInterface);
  // obj still held the earlier pointer, so this shows that a failed query clears it.
  EXPECT_EQ(obj, nullptr);
  EXPECT_EQ(m->refCount(), 1u);
}

TEST(FileStream, FailuresAreReported) {
  ObjectRef<FileStream> f;
  EXPECT_TRUE(FileStream::openRead(::testing::TempDir() + "/no/such/file", f));

  std::string path = ::testing::TempDir() + "/file_stream_ro.bin";
  { std::ofstream(path) << "data"; }
  ASSERT_FALSE(FileStream::openRead(path, f));
  vst3::IBStream* s = f->stream();
  char c = 'x';
  int32_t put = -1;
  EXPECT_EQ(s->vtbl->write(s, &c, 1, &put), vst3::kResultFalse);  // opened for reading
  EXPECT_EQ(put, 0);
  EXPECT_TRUE(f->close());  // the failed write is not forgotten
  int64_t pos = 0;
  // The stream object outlives its file: after close, calls answer with a failure instead of
  // touching the descriptor.
  EXPECT_EQ(s->vtbl->tell(s, &pos), vst3::kResultFalse);
  EXPECT_EQ(readBytes(s, 1), "");
  std::remove(path.c_str());
}

// Lists names in the order the directory gives them; a directory that cannot be opened yields an
// empty list.
std::vector<std::string> filesIn(const std::string& dir) {
  std::vector<std::string> names;
  if (DIR* d = ::opendir(dir.c_str())) {
    while (dirent* e = ::readdir(d)) {
      // Skips "." and ".." but keeps longer names that begin with a dot, so a hidden temporary
      // file would still be counted.
      if (e->d_name[0] != '.' || std::strlen(e->d_name) > 2) names.push_back(e->d_name);
    }
    ::closedir(d);
  }
  return names;
}

TEST(ReplacingFile, ReplacesOnlyOnCommit) {
  std::string dir = ::testing::TempDir() + "/replacing_file_test";
  ::mkdir(dir.c_str(), 0755);
  std::string target = dir + "/out.bin";
  { std::ofstream(target) << "old"; }
  // Opens the path anew on each call, so it sees whichever file the name refers to at that moment.
  auto contents = [&] {
    std::ifstream in(target);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  };
  {
    // Leaving this block without commit runs the destructor, which has to remove the temporary and
    // leave the target as it was.
    ReplacingFile f;
    ASSERT_FALSE(f.open(target));
    ASSERT_EQ(::write(f.fd(), "new", 3), 3);
    EXPECT_EQ(contents(), "old");
    EXPECT_EQ(filesIn(dir).size(), 2u);  // the target and the temporary
  }                                      // abandoned
  EXPECT_EQ(contents(), "old");
  EXPECT_EQ(filesIn(dir), std::vector<std::string>{"out.bin"});
  {
    ReplacingFile f;
    ASSERT_FALSE(f.open(target));
    ASSERT_EQ(::write(f.fd(), "new", 3), 3);
    ASSERT_FALSE(f.commit());
  }
  EXPECT_EQ(contents(), "new");
  EXPECT_EQ(filesIn(dir), std::vector<std::string>{"out.bin"});
  ReplacingFile bad;
  // A missing directory is reported by open already, before anything has been written.
  EXPECT_TRUE(bad.open(dir + "/missing/out.bin"));
  std::remove(target.c_str());
  ::rmdir(dir.c_str());
}

}  // namespace
}  // namespace host
