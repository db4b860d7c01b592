// What the test-only .clap modules record, read by the tests through the
// exported symbol "fake_clap_calls" while they keep the module loaded.
#pragma once

struct FakeClapCalls {
  int init = 0;
  int deinit = 0;
  // Any call into the library between a deinit and the next init.
  int callsWhileDeinitialised = 0;
  char initPath[1024] = {};
  int factoryRequests = 0;
  int otherFactoryRequests = 0;
  // The instances' calls, one word each ("create init activate ..."), and
  // those made on a thread the host's thread-check says is the wrong one.
  char sequence[512] = {};
  int wrongThread = 0;
  int instancesAlive = 0;
  // The last process call.
  long long steadyTime = -2;
  unsigned frames = 0;
};
