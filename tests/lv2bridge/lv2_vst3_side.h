// The delay through its VST3 layer, linked into the test: the side the
// LV2 renders and states are held against.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "bridge/factory_object.h"
#include "host/driver.h"
#include "host/factory_info.h"
#include "host/memory_stream.h"

namespace lv2test {

// Hosts one class of the linked plug-in factory and gives access to its parameters and state. The
// constructor lists the factory's classes and starts a driver on the chosen one. The other methods
// go through that driver, so values and saved bytes come from the same instance.
class Vst3Delay {
 public:
  explicit Vst3Delay(size_t classIndex = 0, int32_t maxBlock = 512) {
    factory_ = tarnic::tarnicGetPluginFactory();
    std::vector<host::ClassInfo> classes;
    EXPECT_FALSE(host::readClasses(factory_, &classes));
    driver_ = std::make_unique<host::Driver>(factory_);
    host::Driver::Config config;
    config.maxBlock = maxBlock;
    // classIndex is a position in the list the factory reported; at() throws when it is past the
    // end.
    support::Error err = driver_->start(classes.at(classIndex).cid.data(), config);
    EXPECT_FALSE(err) << err.message();
  }
  ~Vst3Delay() {
    // The driver was built on factory_, so it goes before the release; left to member destruction
    // it would outlast this body.
    driver_.reset();
    if (factory_) factory_->vtbl->release(factory_);
  }
  host::Driver& driver() { return *driver_; }
  vst3::IEditController* controller() { return driver_->controller(); }
  double normalize(uint32_t id, double plain) {
    return controller()->vtbl->plainParamToNormalized(controller(), id, plain);
  }
  double plain(uint32_t id) {
    vst3::IEditController* c = controller();
    return c->vtbl->normalizedParamToPlain(c, id, c->vtbl->getParamNormalized(c, id));
  }
  std::vector<uint8_t> save() {
    auto stream = host::MemoryStream::create();
    EXPECT_FALSE(driver_->saveState(stream->stream()));
    return stream->data();
  }
  bool load(const std::vector<uint8_t>& bytes) {
    auto stream = host::MemoryStream::create(bytes);
    return !driver_->loadState(stream->stream());
  }

 private:
  vst3::IPluginFactory* factory_ = nullptr;
  std::unique_ptr<host::Driver> driver_;
};

}  // namespace lv2test
