// A processor's audio and event buses: declared with a Builder, validated
// once, then read-only apart from each bus's active flag.
//
// Threads: the bus lists never change after building and need no lock. The
// live active flag is an atomic shared by every copy of a bus record, so the
// host's activate-bus call (main thread) and the audio thread's buffer
// mapping (Info::Active, lock-free, no allocation) may run concurrently.
// Building, GetBusInfo snapshots and error paths allocate.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "support/error.h"

namespace bus {

enum class MediaType : int32_t { Audio = 0, Event = 1 };
enum class Direction : int32_t { Input = 0, Output = 1 };
enum class Type : int32_t { Main = 0, Aux = 1 };

inline constexpr int32_t kMaxChannels = 32;

const support::Error& ErrNoMainOutputBus();
const support::Error& ErrInvalidChannelCount();
const support::Error& ErrChannelCountTooHigh();
const support::Error& ErrBusNotFound();

// One bus. Copies share the live active flag.
struct Info {
  bus::MediaType MediaType = bus::MediaType::Audio;
  bus::Direction Direction = bus::Direction::Input;
  int32_t ChannelCount = 0;
  std::string Name;
  Type BusType = Type::Main;
  // The active state of a record without a live flag; in a snapshot, the
  // live state at the time it was taken.
  bool IsActive = false;

  // The live flag when present, else IsActive. Lock-free.
  bool Active() const { return active_ ? active_->load(std::memory_order_acquire) : IsActive; }
  // The declared state when there is a live flag, else IsActive.
  bool DefaultActive() const;
  bool HasLiveFlag() const { return active_ != nullptr; }

 private:
  friend class Builder;
  friend class Configuration;

  bool defaultActive_ = false;
  std::shared_ptr<std::atomic<bool>> active_;
};

class Configuration {
 public:
  int32_t GetBusCount(MediaType mediaType, Direction direction) const;
  // A copy of the index-th bus of that media type and direction whose
  // IsActive holds the live state (and which keeps the shared flag).
  std::optional<Info> GetBusInfo(MediaType mediaType, Direction direction, int32_t index) const;
  // Fails with "%w: mediaType=%d, direction=%d, index=%d" (ErrBusNotFound).
  support::Error SetBusActive(MediaType mediaType, Direction direction, int32_t index, bool active);

  // Declaration order.
  const std::vector<Info>& AudioBuses() const { return audioBuses_; }
  const std::vector<Info>& EventBuses() const { return eventBuses_; }

 private:
  friend class Builder;
  // The list of that media type; null for an unknown one.
  const std::vector<Info>* list(MediaType mediaType) const;
  const Info* find(MediaType mediaType, Direction direction, int32_t index) const;

  std::vector<Info> audioBuses_;
  std::vector<Info> eventBuses_;
};

// What MustBuild throws; the wrapper's fatal-error guard catches it as a
// std::exception.
class BuildFailure : public std::runtime_error {
 public:
  explicit BuildFailure(support::Error err);
  const support::Error& Err() const { return err_; }

 private:
  support::Error err_;
};

class Builder {
 public:
  Builder() = default;

  // Main audio buses, declared active.
  Builder& WithAudioInput(std::string name, int32_t channels);
  Builder& WithAudioOutput(std::string name, int32_t channels);
  Builder& WithStereoInput(std::string name);
  Builder& WithStereoOutput(std::string name);
  // Main event buses (16 MIDI channels), declared active.
  Builder& WithEventInput(std::string name);
  Builder& WithEventOutput(std::string name);
  // Any bus; an unknown media type or direction is recorded as an error.
  Builder& WithBus(MediaType mediaType, Direction direction, std::string name, int32_t channels,
                   Type busType, bool active);

  support::Error Validate() const;
  // The configuration, or the validation error (and an empty configuration).
  std::pair<Configuration, support::Error> Build() const;
  // Throws BuildFailure on a validation error.
  Configuration MustBuild() const;

 private:
  Configuration config_;
  std::vector<support::Error> errors_;
};

Builder NewBuilder();

// "Stereo In" and "Stereo Out", 2 channels each, main, active.
Configuration Stereo();

}  // namespace bus
