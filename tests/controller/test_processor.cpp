/*
 * Registers two test plugins with the in-process core and builds component instances through its
 * factory. Both ID accessors and factory() run the registration first, so tests may call them in
 * any order. An instance initializes its component and then queries the controller from that same
 * object, and handle() and rawProcessor() lead from there to the C++ processor behind it.
 */
#include "tests/controller/test_processor.h"

#include <gtest/gtest.h>

#include <mutex>

#include "bridge/component_object.h"
#include "bridge/factory_object.h"
#include "tarnic/component/component_impl.h"
#include "tarnic/format_layer/core_entries.h"
#include "tarnic/instances/class_registry.h"
#include "tarnic/instances/handles.h"

namespace controllertest {
namespace {

template <class P>
class testPlugin final : public tarnic::Plugin {
 public:
  // The comma operator runs left to right, so Name copies the string already moved into ID;
  // reading id again would find it moved from.
  explicit testPlugin(std::string id) { info_.ID = std::move(id), info_.Name = info_.ID; }
  tarnic::Info GetInfo() const override { return info_; }
  std::unique_ptr<tarnic::Processor> CreateProcessor() override { return std::make_unique<P>(); }

 private:
  tarnic::Info info_;
};

std::array<uint8_t, 16> fullID, editorID;

}  // namespace

void registerTestClasses() {
  static std::once_flag once;
  std::call_once(once, [] {
    auto full = std::make_shared<testPlugin<fullProcessor>>("test.controller.full");
    auto editor =
        std::make_shared<testPlugin<editorStateProcessor>>("test.controller.editor-state");
    fullID = full->GetInfo().UID();
    editorID = editor->GetInfo().UID();
    support::Error err = tarnic::RegisterClasses({full, editor});
    // A failure here returns from the lambda normally, so call_once counts the registration as
    // done and does not repeat it.
    ASSERT_FALSE(err) << err.message();
  });
}

const std::array<uint8_t, 16>& fullClassID() {
  registerTestClasses();
  return fullID;
}
const std::array<uint8_t, 16>& editorStateClassID() {
  registerTestClasses();
  return editorID;
}

vst3::IPluginFactory* factory() {
  registerTestClasses();
  static vst3::IPluginFactory* f = tarnic::tarnicGetPluginFactory();
  return f;
}

instance::instance(const std::array<uint8_t, 16>& cid) {
  vst3::IPluginFactory* f = factory();
  void* obj = nullptr;
  EXPECT_EQ(f->vtbl->createInstance(f, cid.data(), vst3::IComponent_iid.bytes, &obj),
            vst3::kResultOk);
  component = host::ComPtr<vst3::IComponent>(static_cast<vst3::IComponent*>(obj));
  if (component) {
    EXPECT_EQ(component->vtbl->initialize(component.get(), nullptr), vst3::kResultOk);
    controller =
        host::ComPtr<vst3::IEditController>::query(component.get(), vst3::IEditController_iid);
  }
}

uintptr_t instance::handle() const {
  // The cast adjusts no address, so it holds only for objects whose component interface sits at
  // the start of a bridge::Component.
  return reinterpret_cast<bridge::Component*>(component.get())->coreComponent;
}

tarnic::Processor* instance::rawProcessor() const {
  tarnic::componentImpl* c = tarnic::implOf(tarnic::getComponent(handle()));
  return c ? c->processor.get() : nullptr;
}

}  // namespace controllertest
