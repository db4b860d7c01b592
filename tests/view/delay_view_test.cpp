// The delay offers no editor yet: both classes answer createView("editor")
// with none, through the whole path (the processor is an EditorProvider
// that builds nothing).
#include <gtest/gtest.h>

#include <memory>

#include "host/com.h"
#include "host/module.h"
#include "plugins/corvel-line/processor.h"
#include "tarnic/editor.h"
#include "vst3/component.h"
#include "vst3/controller.h"

namespace {

TEST(DelayView, BothClassesGiveNoEditorView) {
  std::unique_ptr<host::Module> module;
  support::Error err = host::Module::Load(CORVEL_BUNDLE_DIR, &module);
  ASSERT_FALSE(err) << err.message();
  for (const char* name : {"Corvel", "Corvel (Host Panel)"}) {
    SCOPED_TRACE(name);
    const host::ClassInfo* cls = module->findClass(name);
    ASSERT_NE(cls, nullptr);
    vst3::IPluginFactory* f = module->factory();
    void* obj = nullptr;
    ASSERT_EQ(f->vtbl->createInstance(f, cls->cid.data(), vst3::IComponent_iid.bytes, &obj),
              vst3::kResultOk);
    host::ComPtr<vst3::IComponent> component(static_cast<vst3::IComponent*>(obj));
    auto controller =
        host::ComPtr<vst3::IEditController>::query(component.get(), vst3::IEditController_iid);
    ASSERT_TRUE(controller);
    EXPECT_EQ(controller->vtbl->createView(controller.get(), "editor"), nullptr);
  }
}

TEST(DelayView, TheProcessorIsAskedForItsEditor) {
  for (bool hostPanel : {false, true}) {
    std::unique_ptr<tarnic::Processor> p = corvelline::NewProcessor(hostPanel);
    auto* provider = dynamic_cast<tarnic::EditorProvider*>(p.get());
    ASSERT_NE(provider, nullptr) << hostPanel;
    EXPECT_EQ(provider->CreateEditor(tarnic::EditorContext{}), nullptr) << hostPanel;
  }
}

}  // namespace
