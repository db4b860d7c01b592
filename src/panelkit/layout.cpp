/*
 * Wraps Dial and Switch descriptions as shared, immutable controls, so one list can hold both
 * kinds and a panel can build each without knowing which it is.
 */
#include "panelkit/layout.h"

#include "panelkit/dial.h"
#include "panelkit/toggle.h"

namespace panelkit {

namespace {

class dialControl final : public Control {
 public:
  explicit dialControl(Dial d) : d_(std::move(d)) {}
  const Common& common() const override { return d_.Common; }
  // The description is only read, so the same control can be built again; b is handed on to the
  // new widget.
  built build(base b) const override { return buildDial(d_, std::move(b)); }

 private:
  Dial d_;
};

class switchControl final : public Control {
 public:
  explicit switchControl(Switch s) : s_(std::move(s)) {}
  const Common& common() const override { return s_.Common; }
  built build(base b) const override { return buildToggle(s_, std::move(b)); }

 private:
  Switch s_;
};

}  // namespace

std::shared_ptr<const Control> AsControl(Dial d) {
  return std::make_shared<dialControl>(std::move(d));
}

std::shared_ptr<const Control> AsControl(Switch s) {
  return std::make_shared<switchControl>(std::move(s));
}

}  // namespace panelkit
