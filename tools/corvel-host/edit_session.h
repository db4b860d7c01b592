// What the edit commands share around their window: the lines they print,
// and Ctrl+C stopping the window's loop.
#pragma once

#include <string>

#include "host/run_loop.h"

namespace host {

// One line on standard output, flushed at once (a test reads it live).
void say(const std::string& line);

// From here to endStopOnCtrlC(), SIGINT stops `loop` and sets ctrlCPressed().
// SIGPIPE is ignored from here on: a server that goes away must fail the
// command, not kill it.
void stopOnCtrlC(RunLoop* loop);
void endStopOnCtrlC();
bool ctrlCPressed();

}  // namespace host
