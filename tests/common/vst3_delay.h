// The delay through its VST3 layer, linked into the test: the side the CLAP
// and LV2 layers' renders, texts and states are held against.
#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "bridge/factory_object.h"
#include "host/driver.h"
#include "host/factory_info.h"
#include "host/memory_stream.h"
#include "support/utf16.h"

namespace corveltest {

// Owns a factory reference and a driver started on one of its classes. Values cross between plain
// and normalized through the controller's own conversions, so tests carry no copy of the parameter
// ranges.
class Vst3Delay {
 public:
  // The default for maxPointsPerQueue is read from the driver's Config, so leaving it out keeps
  // the driver's own setting.
  explicit Vst3Delay(size_t classIndex = 0, int32_t maxBlock = 512,
                     int32_t maxPointsPerQueue = host::Driver::Config{}.maxPointsPerQueue) {
    factory_ = tarnic::tarnicGetPluginFactory();
    std::vector<host::ClassInfo> classes;
    EXPECT_FALSE(host::readClasses(factory_, &classes));
    driver_ = std::make_unique<host::Driver>(factory_);
    host::Driver::Config config;
    config.maxBlock = maxBlock;
    config.maxPointsPerQueue = maxPointsPerQueue;
    // at() throws for a classIndex beyond the factory's list instead of reading past it.
    support::Error err = driver_->start(classes.at(classIndex).cid.data(), config);
    EXPECT_FALSE(err) << err.message();
  }
  ~Vst3Delay() {
    // The driver was built on the factory, so it goes before the factory's reference is released.
    driver_.reset();
    if (factory_) factory_->vtbl->release(factory_);
  }
  Vst3Delay(const Vst3Delay&) = delete;
  Vst3Delay& operator=(const Vst3Delay&) = delete;

  host::Driver& driver() { return *driver_; }
  vst3::IEditController* controller() { return driver_->controller(); }
  double normalize(uint32_t id, double plain) {
    return controller()->vtbl->plainParamToNormalized(controller(), id, plain);
  }
  double plain(uint32_t id, double normalized) {
    return controller()->vtbl->normalizedParamToPlain(controller(), id, normalized);
  }
  // The parameter's current plain value.
  double plain(uint32_t id) {
    return plain(id, controller()->vtbl->getParamNormalized(controller(), id));
  }
  // Formats the value passed in, whatever the parameter's current value is.
  std::string text(uint32_t id, double normalized) {
    // VST3 writes parameter texts into a fixed 128-unit string. Zeroing it means no uninitialised
    // units are read if the call fails.
    char16_t s[128] = {};
    EXPECT_EQ(controller()->vtbl->getParamStringByValue(controller(), id, normalized, s),
              vst3::kResultOk);
    return support::takeUTF16(s);
  }
  std::vector<uint8_t> save() {
    auto stream = host::MemoryStream::create();
    EXPECT_FALSE(driver_->saveState(stream->stream()));
    return stream->data();
  }
  bool load(const std::vector<uint8_t>& bytes) {
    auto stream = host::MemoryStream::create(bytes);
    // An error converts to true, hence the negation. Failure is returned, not reported as in
    // save(), so a test can also expect a state to be refused.
    return !driver_->loadState(stream->stream());
  }

 private:
  vst3::IPluginFactory* factory_ = nullptr;
  std::unique_ptr<host::Driver> driver_;
};

}  // namespace corveltest
