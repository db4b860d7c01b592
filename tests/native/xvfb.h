// A private X server for a test that must break or kill one.
#pragma once

#include <string>

#include "x_host.h"

namespace xhost {

class PrivateXvfb {
 public:
  // Starts Xvfb on a free display; display() is empty when that failed.
  PrivateXvfb();
  ~PrivateXvfb() { stop(); }
  const std::string& display() const { return display_; }
  void stop() { server_.kill(); }

 private:
  Process server_;
  std::string display_;
};

// Sets DISPLAY for the scope; restores it after.
class DisplayScope {
 public:
  explicit DisplayScope(const std::string& display);
  ~DisplayScope();

 private:
  std::string old_;
  bool had_ = false;
};

}  // namespace xhost
