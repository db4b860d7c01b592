/*
 * Runs the host's bench command and checks its printed table and its refusals. The first test
 * reads the output strictly in order: a line with the sample rate, the column heads, then a row
 * for each requested block size and nothing after. The second passes options that must end in
 * status 2 and a single error line.
 */
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/tools/wav_files.h"

namespace tooltest {
namespace {

TEST(Bench, PrintsOneRowOfFiguresPerBlockSize) {
  RunResult r = runHost({"bench", CORVEL_BUNDLE, "--blocks", "32,300", "--seconds", "0.05",
                         "--runs", "3", "--rate", "44100"});
  ASSERT_EQ(r.status, 0) << r.err;
  std::istringstream lines(r.out);
  std::string line;
  std::getline(lines, line);
  EXPECT_NE(line.find("44100 Hz"), std::string::npos) << line;
  std::getline(lines, line);  // column heads
  EXPECT_NE(line.find("ns/frame"), std::string::npos) << line;
  for (int expectedBlock : {32, 300}) {
    ASSERT_TRUE(std::getline(lines, line)) << r.out;
    std::istringstream row(line);
    int block = 0;
    double ns = 0, realtime = 0;
    // A row that does not parse leaves the later figures at zero, so the checks below fail on it.
    row >> block >> ns >> realtime;
    EXPECT_EQ(block, expectedBlock) << line;
    EXPECT_GT(ns, 0) << line;
    EXPECT_GT(realtime, 1) << line;  // a sample delay is far faster than real time
  }
  EXPECT_FALSE(std::getline(lines, line)) << line;
}

TEST(Bench, BadOptionsExitTwo) {
  for (std::vector<std::string> args : std::vector<std::vector<std::string>>{
           {"bench", CORVEL_BUNDLE, "--blocks", "32,0"},
           {"bench", CORVEL_BUNDLE, "--blocks", "32,"},
           {"bench", CORVEL_BUNDLE, "--runs", "0"},
           {"bench", CORVEL_BUNDLE, "--seconds", "0"},
           {"bench", CORVEL_BUNDLE, "--class", "Nope"},
           {"bench"},
       }) {
    RunResult r = runHost(args);
    EXPECT_EQ(r.status, 2) << args.back();
    // rfind from position 0 can match only at the start, which makes this a prefix test.
    EXPECT_EQ(r.err.rfind("corvel-host: ", 0), 0u) << r.err;
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
  }
}

}  // namespace
}  // namespace tooltest
