/*
 * Writes and reads sound files for the tests, runs the corvel-host executable and collects its
 * status and output. The ordinary runs go through the shell with output sent to temporary files;
 * the terminal run forks directly onto a pseudo-terminal. The render and refusal helpers build on
 * the ordinary run.
 */
#include "tests/tools/wav_files.h"

#include <dirent.h>
#include <fcntl.h>
#include <pty.h>
#include <sndfile.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>

#include <gtest/gtest.h>

namespace tooltest {

// A failed ASSERT leaves only this function: the test is marked as failed but its caller carries
// on.
void writeWav(const std::string& path, const Wav& wav) {
  SF_INFO info{};
  info.samplerate = wav.rate;
  info.channels = wav.channels;
  info.format = wav.container | wav.subtype;
  SNDFILE* f = sf_open(path.c_str(), SFM_WRITE, &info);
  ASSERT_NE(f, nullptr) << sf_strerror(nullptr);
  ASSERT_EQ(sf_writef_float(f, wav.samples.data(), wav.frames()), wav.frames());
  sf_close(f);
}

Wav readWav(const std::string& path) {
  Wav wav;
  // libsndfile wants the format field zeroed before it opens a file for reading.
  SF_INFO info{};
  SNDFILE* f = sf_open(path.c_str(), SFM_READ, &info);
  EXPECT_NE(f, nullptr) << path << ": " << sf_strerror(nullptr);
  // ASSERT cannot be used in a function that returns a value, so a failure gives back an empty
  // Wav, whose frames() is 0.
  if (!f) return wav;
  wav.container = info.format & SF_FORMAT_TYPEMASK;
  wav.rate = info.samplerate;
  wav.channels = info.channels;
  wav.subtype = info.format & SF_FORMAT_SUBMASK;
  wav.samples.resize(size_t(info.frames * info.channels));
  sf_readf_float(f, wav.samples.data(), info.frames);
  sf_close(f);
  return wav;
}

// A missing file gives an empty string, just as an empty one does.
std::string fileContents(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

void writeFile(const std::string& path, const std::string& contents) {
  std::ofstream(path, std::ios::binary) << contents;
}

namespace {
// A single quote cannot be escaped inside single quotes, so it closes them, adds an escaped quote
// and reopens them: it's becomes 'it'\''s'.
std::string quoted(const std::string& s) {
  std::string q = "'";
  for (char c : s) {
    if (c == '\'')
      q += "'\\''";
    else
      q += c;
  }
  return q + "'";
}
}  // namespace

RunResult runHost(const std::vector<std::string>& args) { return runHost(args, {}); }

RunResult runHost(const std::vector<std::string>& args, const std::vector<std::string>& env) {
  static int counter = 0;
  // The process id and the counter keep the files of parallel test processes and of successive
  // runs apart.
  std::string base = ::testing::TempDir() + "/corvel_host_run_" + std::to_string(::getpid()) + "_" +
                     std::to_string(counter++);
  std::string cmd;
  if (!env.empty()) {
    cmd = "env";
    for (const auto& e : env) cmd += " " + quoted(e);
    cmd += " ";
  }
  cmd += quoted(CORVEL_HOST_EXE);
  for (const auto& a : args) cmd += " " + quoted(a);
  cmd += " >" + quoted(base + ".out") + " 2>" + quoted(base + ".err") + " </dev/null";
  RunResult r;
  int raw = std::system(cmd.c_str());
  // system() returns a wait status, not the exit code, which has to be extracted.
  r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  r.out = fileContents(base + ".out");
  r.err = fileContents(base + ".err");
  std::remove((base + ".out").c_str());
  std::remove((base + ".err").c_str());
  return r;
}

RunResult runHostOnTerminal(const std::vector<std::string>& args) {
  RunResult r;
  std::vector<std::string> words = {CORVEL_HOST_EXE};
  words.insert(words.end(), args.begin(), args.end());
  std::vector<char*> argv;
  // These pointers refer into `words`, which must not change from here until execv.
  for (std::string& w : words) argv.push_back(w.data());
  argv.push_back(nullptr);
  int master = -1;
  const pid_t pid = ::forkpty(&master, nullptr, nullptr, nullptr);
  if (pid < 0) {
    ADD_FAILURE() << "forkpty failed";
    return r;
  }
  if (pid == 0) {
    // forkpty put all three standard streams on the terminal; two are moved away so that only
    // standard error reaches the reader.
    const int null = ::open("/dev/null", O_RDWR);
    ::dup2(null, STDIN_FILENO);
    ::dup2(null, STDOUT_FILENO);
    ::execv(argv[0], argv.data());
    ::_exit(127);
  }
  char buf[4096];
  // Reads to the end before waiting, as a child blocked on a full terminal buffer would never
  // exit.
  while (true) {
    const ssize_t n = ::read(master, buf, sizeof buf);
    if (n <= 0) break;  // EIO once the child has closed the terminal
    r.err.append(buf, size_t(n));
  }
  ::close(master);
  int raw = 0;
  ::waitpid(pid, &raw, 0);
  r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  return r;
}

std::vector<std::string> listDir(const std::string& dir) {
  std::vector<std::string> names;
  if (DIR* d = ::opendir(dir.c_str())) {
    while (dirent* e = ::readdir(d)) {
      std::string n = e->d_name;
      if (n != "." && n != "..") names.push_back(n);
    }
    ::closedir(d);
  }
  // readdir gives no fixed order, and the tests compare whole lists.
  std::sort(names.begin(), names.end());
  return names;
}

std::string scratchDir(const std::string& name) {
  std::string dir = ::testing::TempDir() + "/corvel_tools_" + name;
  // Clears what an earlier run left. Tests sharing a name would share the directory, so names must
  // differ.
  for (const auto& n : listDir(dir)) std::remove((dir + "/" + n).c_str());
  ::mkdir(dir.c_str(), 0755);
  return dir;
}

Wav stereoNoise(long frames, uint32_t seed) {
  Wav w{44100, 2, SF_FORMAT_FLOAT, std::vector<float>(size_t(frames * 2), 0.0f)};
  uint32_t s = seed;
  for (float& v : w.samples) {
    s = s * 1664525u + 1013904223u;
    // The top 24 bits, centred and divided by 2^24, lie from -0.5 to just below 0.5 and fit a
    // float exactly.
    v = float(int32_t(s >> 8) - (1 << 23)) / float(1 << 24);
  }
  w.samples[0] = 0.9f;
  w.samples[1] = -0.9f;
  return w;
}

void expectSameSamples(const Wav& a, const Wav& b, const std::string& what) {
  ASSERT_EQ(a.channels, b.channels) << what;
  // The lengths must match first, because mismatch reads as many samples from `b` as `a` has.
  ASSERT_EQ(a.frames(), b.frames()) << what;
  const auto diff = std::mismatch(a.samples.begin(), a.samples.end(), b.samples.begin());
  // The index counts interleaved samples: 883 in a stereo file is frame 441, right channel.
  EXPECT_TRUE(diff.first == a.samples.end())
      << what << ": first difference at sample " << (diff.first - a.samples.begin());
}

RunResult renderFloat(const std::string& plugin, const std::string& in, const std::string& out,
                      const std::vector<std::string>& extra) {
  // Float output avoids rounding and clipping, so renders can be compared exactly.
  std::vector<std::string> args = {"render", plugin, in, out, "--format", "float"};
  args.insert(args.end(), extra.begin(), extra.end());
  return runHost(args);
}

void expectRefusedKeepingOutput(const std::vector<std::string>& args, const std::string& out,
                                const std::string& what) {
  writeFile(out, "keep me");
  RunResult r = runHost(args);
  EXPECT_EQ(r.status, 2) << what;
  EXPECT_EQ(r.err.rfind("corvel-host: ", 0), 0u) << what << ": " << r.err;
  EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << what << ": " << r.err;
  EXPECT_EQ(r.out, "") << what;
  EXPECT_EQ(fileContents(out), "keep me") << what;
}

}  // namespace tooltest
