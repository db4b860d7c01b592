/*
 * Offers a provider's factory programs as a selector parameter and loads the chosen one.
 * newFactoryPrograms checks the list, registers the selector and binds the load function. A
 * controller selection is loaded at once while processing is off; otherwise it waits in selection_
 * until applyPending settles it at the start of a process call. Both routes end in applyIndex,
 * which loads the program and then moves the selector.
 */
#include "tarnic/controller/factory_programs.h"

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "framework/param/builder.h"
#include "framework/param/parameter.h"
#include "framework/param/registry.h"
#include "framework/process/process_context.h"
#include "support/format.h"
#include "tarnic/format_layer/core_errors.h"

namespace tarnic {

factoryPrograms::factoryPrograms(FactoryProgramList list, param::Parameter* parameter,
                                 std::function<void(int32_t)> apply)
    : list_(std::move(list)), parameter_(parameter), apply_(std::move(apply)) {}

factoryPrograms::~factoryPrograms() = default;

std::pair<int32_t, bool> factoryPrograms::index(double normalized) const {
  if (!std::isfinite(normalized)) return {0, false};
  // Truncation drops the fraction, so a plain value of 2.9 names program 2.
  double plain = std::trunc(parameter_->Denormalize(normalized));
  // The selector's range is 0..count-1, so this always fits; clamp anyway so
  // an odd definition cannot overflow the conversion.
  if (plain < 0) plain = 0;
  if (plain > std::numeric_limits<int32_t>::max()) plain = std::numeric_limits<int32_t>::max();
  return {static_cast<int32_t>(plain), true};
}

int32_t factoryPrograms::current() const { return index(parameter_->GetNormalized()).first; }

void factoryPrograms::applyIndex(int32_t index) {
  // The selector is the only record of the loaded program, so choosing the current one again does
  // not reload its values, even if they were edited since.
  if (index == current()) return;
  if (listener_ != nullptr) listener_->ProgramLoading();
  apply_(index);
  parameter_->SetPlain(static_cast<double>(index));
  if (listener_ != nullptr) listener_->ProgramLoaded();
}

support::Error factoryPrograms::selectFromController(double normalized) {
  auto [idx, ok] = index(normalized);
  if (!ok) return ErrInvalidArgument();
  // Stored as index plus one, so that 0 can mean nothing pending. Program 3 is kept as 4, or
  // 0x80000004 with the running bit, and applyPending subtracts the one again.
  const uint32_t want = static_cast<uint32_t>(idx) + 1;
  uint32_t s = selection_.load(std::memory_order_acquire);
  for (;;) {
    // A failed exchange reloads s, so each pass decides afresh whether processing is on. A newer
    // selection replaces one still pending.
    if (s & programsRunning) {
      if (selection_.compare_exchange_weak(s, programsRunning | want, std::memory_order_acq_rel,
                                           std::memory_order_acquire)) {
        return {};
      }
    } else if (selection_.compare_exchange_weak(s, 0, std::memory_order_acq_rel,
                                                std::memory_order_acquire)) {
      // The exchange has already cleared any older pending selection, so it cannot come back at a
      // later process call.
      applyIndex(idx);
      return {};
    }
  }
}

void factoryPrograms::applyPending(std::span<const process::ParameterChange> changes) {
  uint32_t s = selection_.load(std::memory_order_acquire);
  const uint32_t pendingPart = s & ~programsRunning;
  if (pendingPart == 0) return;
  const int32_t target = static_cast<int32_t>(pendingPart - 1);
  bool hostSelectsOther = false;
  for (const process::ParameterChange& c : changes) {
    if (c.ParamID != list_.ParameterID) continue;
    auto [idx, ok] = index(c.Value);
    if (!ok) continue;
    if (idx == target) {
      // The host's own change applies the program when the block reaches it.
      uint32_t expected = s;
      // If the controller has stored another selection since s was read, the exchange fails and
      // that newer one stays for the next call.
      selection_.compare_exchange_strong(expected, s & programsRunning, std::memory_order_acq_rel,
                                         std::memory_order_acquire);
      return;
    }
    hostSelectsOther = true;
  }
  // The host's own choice rules this block. The pending selection is not cleared, so the next call
  // looks at it again.
  if (hostSelectsOther) return;
  uint32_t expected = s;
  // Applied only if the word is still s; a selection that arrived meanwhile waits for the next
  // call instead.
  if (selection_.compare_exchange_strong(expected, s & programsRunning, std::memory_order_acq_rel,
                                         std::memory_order_acquire)) {
    applyIndex(target);
  }
}

std::pair<std::unique_ptr<factoryPrograms>, support::Error> newFactoryPrograms(
    FactoryProgramProvider& provider, param::Registry* registry) {
  FactoryProgramList list = provider.FactoryPrograms();
  const size_t count = list.Names.size();
  // The last test also refuses an empty list, since a default index of 0 is not below a count of
  // 0.
  if (registry == nullptr || list.ID < 0 || list.Name.empty() ||
      count > static_cast<size_t>(std::numeric_limits<int32_t>::max()) || list.DefaultIndex < 0 ||
      static_cast<size_t>(list.DefaultIndex) >= count) {
    return {nullptr, support::errorf("invalid factory program list: %w", ErrInvalidArgument())};
  }
  std::vector<param::ChoiceOption> options;
  options.reserve(count);
  for (size_t i = 0; i < count; i++) {
    if (list.Names[i].empty()) {
      return {nullptr,
              support::errorf("empty name for factory program %d: %w", i, ErrInvalidArgument())};
    }
    param::ChoiceOption opt;
    // The option's value is its position in the list, which is what lets index() turn a plain
    // value straight into a program index.
    opt.Value = static_cast<double>(i);
    opt.Name = list.Names[i];
    options.push_back(std::move(opt));
  }
  std::unique_ptr<param::Parameter> built =
      param::Choice(list.ParameterID, "Program", std::move(options))
          .Default(static_cast<double>(list.DefaultIndex))
          .AddFlags(param::kIsProgramChange)
          .Build();
  // Taken before the move, because the registry owns the parameter afterwards and this pointer is
  // how the selector is reached.
  param::Parameter* selector = built.get();
  if (support::Error err = registry->AddOwned(std::move(built))) {
    return {nullptr, support::errorf("register factory program parameter: %w", err)};
  }
  // The provider is captured by reference, so it must outlive the returned object.
  std::function<void(int32_t)> apply = [&provider](int32_t index) {
    provider.ApplyFactoryProgram(index);
  };
  return {std::make_unique<factoryPrograms>(std::move(list), selector, std::move(apply)),
          support::Error()};
}

}  // namespace tarnic
