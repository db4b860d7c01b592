// Control: a description in a layout that knows how to build its widget.
// Dial and Switch (layout.h) are the two of this toolkit.
#pragma once

#include <memory>

#include "panelkit/common.h"
#include "panelkit/widget.h"
#include "support/error.h"

namespace panelkit {

struct built {
  std::unique_ptr<widget> w;
  support::Error err;
};

class Control {
 public:
  virtual ~Control() = default;
  virtual const Common& common() const = 0;
  // b: the resolved parameter and steps of common().
  virtual built build(base b) const = 0;
};

}  // namespace panelkit
