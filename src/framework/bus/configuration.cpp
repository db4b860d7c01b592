/*
 * Collects bus declarations in a Builder and turns them into a Configuration that can be queried
 * by media type, direction and index. WithBus files each bus in the audio or event list and stores
 * mistakes for later, so a chain of calls is not interrupted; Validate reports them, and Build
 * goes on only if it finds nothing. Build then gives each bus its own shared atomic flag, which
 * SetBusActive writes and Info::Active reads. Lookups by index go through find.
 */
#include "framework/bus/configuration.h"

#include "support/format.h"

namespace bus {

const support::Error& ErrNoMainOutputBus() {
  static const support::Error e =
      support::newError("configuration must have at least one main output bus (audio or event)");
  return e;
}
const support::Error& ErrInvalidChannelCount() {
  static const support::Error e = support::newError("invalid channel count");
  return e;
}
const support::Error& ErrChannelCountTooHigh() {
  static const support::Error e = support::newError("channel count exceeds maximum");
  return e;
}
const support::Error& ErrBusNotFound() {
  static const support::Error e = support::newError("bus not found");
  return e;
}

// The live flag replaces IsActive as the current state, so the declared state is kept apart in
// defaultActive_, where SetBusActive does not reach it.
bool Info::DefaultActive() const { return active_ ? defaultActive_ : IsActive; }

const std::vector<Info>* Configuration::list(MediaType mediaType) const {
  if (mediaType == MediaType::Audio) return &audioBuses_;
  if (mediaType == MediaType::Event) return &eventBuses_;
  return nullptr;
}

// The index counts only buses of the wanted direction, not positions in the list: in a list of
// input, output, input, input index 1 is the third record. The pointer refers into the list and is
// valid only while the list is.
const Info* Configuration::find(MediaType mediaType, Direction direction, int32_t index) const {
  const std::vector<Info>* list = this->list(mediaType);
  if (!list || index < 0) return nullptr;
  int32_t seen = 0;
  for (const Info& b : *list) {
    if (b.Direction != direction) continue;
    if (seen == index) return &b;
    ++seen;
  }
  return nullptr;
}

int32_t Configuration::GetBusCount(MediaType mediaType, Direction direction) const {
  const std::vector<Info>* list = this->list(mediaType);
  if (!list) return 0;
  int32_t n = 0;
  for (const Info& b : *list) n += b.Direction == direction ? 1 : 0;
  return n;
}

std::optional<Info> Configuration::GetBusInfo(MediaType mediaType, Direction direction,
                                              int32_t index) const {
  const Info* b = find(mediaType, direction, index);
  if (!b) return std::nullopt;
  // The copy shares the live flag, so its Active() keeps following later changes while its
  // IsActive stays as set here.
  Info snapshot = *b;
  snapshot.IsActive = b->Active();
  return snapshot;
}

support::Error Configuration::SetBusActive(MediaType mediaType, Direction direction, int32_t index,
                                           bool active) {
  const Info* b = find(mediaType, direction, index);
  if (!b) {
    return support::errorf("%w: mediaType=%d, direction=%d, index=%d", ErrBusNotFound(),
                           static_cast<int32_t>(mediaType), static_cast<int32_t>(direction), index);
  }
  if (b->active_) {
    // Pairs with the acquire load in Info::Active, so another thread may read the flag during this
    // store.
    b->active_->store(active, std::memory_order_release);
  } else {
    const_cast<Info*>(b)->IsActive = active;  // this object is not const here
  }
  return {};
}

BuildFailure::BuildFailure(support::Error err)
    : std::runtime_error(err.message()), err_(std::move(err)) {}

Builder NewBuilder() { return Builder(); }

Builder& Builder::WithBus(MediaType mediaType, Direction direction, std::string name,
                          int32_t channels, Type busType, bool active) {
  // An enum can hold a value outside its names after a cast. Such a bus is recorded as an error
  // and not added to either list, and Validate then fails whatever else was declared.
  if (mediaType != MediaType::Audio && mediaType != MediaType::Event) {
    errors_.push_back(
        support::errorf("bus %q: invalid media type %d", name, static_cast<int32_t>(mediaType)));
    return *this;
  }
  if (direction != Direction::Input && direction != Direction::Output) {
    errors_.push_back(
        support::errorf("bus %q: invalid direction %d", name, static_cast<int32_t>(direction)));
    return *this;
  }
  Info b;
  b.MediaType = mediaType;
  b.Direction = direction;
  b.ChannelCount = channels;
  b.Name = std::move(name);
  b.BusType = busType;
  b.IsActive = active;
  b.defaultActive_ = active;  // Build gives each configuration its live flags
  (mediaType == MediaType::Audio ? config_.audioBuses_ : config_.eventBuses_)
      .push_back(std::move(b));
  return *this;
}

Builder& Builder::WithAudioInput(std::string name, int32_t channels) {
  return WithBus(MediaType::Audio, Direction::Input, std::move(name), channels, Type::Main, true);
}
Builder& Builder::WithAudioOutput(std::string name, int32_t channels) {
  return WithBus(MediaType::Audio, Direction::Output, std::move(name), channels, Type::Main, true);
}
Builder& Builder::WithStereoInput(std::string name) { return WithAudioInput(std::move(name), 2); }
Builder& Builder::WithStereoOutput(std::string name) { return WithAudioOutput(std::move(name), 2); }
Builder& Builder::WithEventInput(std::string name) {
  return WithBus(MediaType::Event, Direction::Input, std::move(name), 16, Type::Main, true);
}
Builder& Builder::WithEventOutput(std::string name) {
  return WithBus(MediaType::Event, Direction::Output, std::move(name), 16, Type::Main, true);
}

// Checks in a fixed order and returns at the first kind of failure: recorded builder errors, all
// joined, then the missing main output, then the channel counts of the audio buses in declaration
// order. Channel counts of event buses are not checked.
support::Error Builder::Validate() const {
  if (!errors_.empty()) return support::errorf("builder errors: %w", support::join(errors_));
  bool mainOut = false;
  for (const auto* list : {&config_.audioBuses_, &config_.eventBuses_}) {
    for (const Info& b : *list) {
      // A main output of either media type is enough, so a processor with only an event output
      // passes; an auxiliary output does not count.
      mainOut = mainOut || (b.Direction == Direction::Output && b.BusType == Type::Main);
    }
  }
  if (!mainOut) return ErrNoMainOutputBus();
  for (const Info& b : config_.audioBuses_) {
    if (b.ChannelCount <= 0) {
      return support::errorf("%w %d for bus %q", ErrInvalidChannelCount(), b.ChannelCount, b.Name);
    }
    // 32 channels pass and 33 fail.
    if (b.ChannelCount > kMaxChannels) {
      return support::errorf("%w: %d exceeds %d for bus %q", ErrChannelCountTooHigh(),
                             b.ChannelCount, kMaxChannels, b.Name);
    }
  }
  return {};
}

std::pair<Configuration, support::Error> Builder::Build() const {
  if (support::Error err = Validate()) return {Configuration(), err};
  // Each built configuration gets flags of its own, so two builds from one
  // builder do not activate each other's buses.
  Configuration c = config_;
  for (auto* list : {&c.audioBuses_, &c.eventBuses_}) {
    // Buses in the builder carry no flag, so the copy starts without any; each flag begins in the
    // declared state.
    for (Info& b : *list) b.active_ = std::make_shared<std::atomic<bool>>(b.defaultActive_);
  }
  return {std::move(c), {}};
}

Configuration Builder::MustBuild() const {
  auto [c, err] = Build();
  if (err) throw BuildFailure(err);
  // A structured binding is not moved implicitly on return, so without std::move the bus lists
  // would be copied.
  return std::move(c);
}

Configuration Stereo() {
  return NewBuilder().WithStereoInput("Stereo In").WithStereoOutput("Stereo Out").MustBuild();
}

}  // namespace bus
