// The delay's editor as a host meets it: the main class answers
// createView("editor") with a 440 x 190 view that scales, the host-panel
// class with none (the host shows its generic panel); and CreateEditor
// itself, on the processor.
#include <gtest/gtest.h>

#include <memory>

#include "host/com.h"
#include "host/module.h"
#include "plugins/corvel-line/processor.h"
#include "tarnic/api/editor_view.h"
#include "vst3/component_interfaces.h"
#include "vst3/controller_interfaces.h"
#include "vst3/view_interfaces.h"

namespace {

// Finds the class by name, creates it through the factory and returns its controller face, while
// the component goes out through the pointer. Both are counted references that the caller's ComPtr
// objects give back. On an unknown name or a failed creation the result is null and the caller's
// component stays as it was.
host::ComPtr<vst3::IEditController> controllerOf(host::Module& module, const char* name,
                                                 host::ComPtr<vst3::IComponent>* component) {
  const host::ClassInfo* cls = module.findClass(name);
  if (!cls) return {};
  vst3::IPluginFactory* f = module.factory();
  void* obj = nullptr;
  if (f->vtbl->createInstance(f, cls->cid.data(), vst3::IComponent_iid.bytes, &obj) !=
      vst3::kResultOk) {
    return {};
  }
  *component = host::ComPtr<vst3::IComponent>(static_cast<vst3::IComponent*>(obj));
  return host::ComPtr<vst3::IEditController>::query(component->get(), vst3::IEditController_iid);
}

TEST(DelayView, TheMainClassGivesAScalableEditorOf440By190AndTheHostPanelClassNone) {
  std::unique_ptr<host::Module> module;
  support::Error err = host::Module::Load(CORVEL_BUNDLE_DIR, &module);
  ASSERT_FALSE(err) << err.message();

  host::ComPtr<vst3::IComponent> component;
  auto controller = controllerOf(*module, "Corvel", &component);
  ASSERT_TRUE(controller);
  // The ComPtr takes over the reference createView returns. Locals are destroyed in reverse order,
  // so the view goes before the controller, the component and, last, the module that holds their
  // code.
  host::ComPtr<vst3::IPlugView> view(controller->vtbl->createView(controller.get(), "editor"));
  ASSERT_TRUE(view);
  EXPECT_EQ(view->vtbl->isPlatformTypeSupported(view.get(), vst3::kPlatformTypeX11EmbedWindowID),
            vst3::kResultTrue);
  vst3::ViewRect r{};
  ASSERT_EQ(view->vtbl->getSize(view.get(), &r), vst3::kResultOk);
  // The extent is right minus left and bottom minus top, so the check does not depend on where the
  // rectangle starts.
  EXPECT_EQ(r.right - r.left, 440);
  EXPECT_EQ(r.bottom - r.top, 190);
  EXPECT_EQ(view->vtbl->canResize(view.get()), vst3::kResultFalse);
  auto scale = host::ComPtr<vst3::IPlugViewContentScaleSupport>::query(
      view.get(), vst3::IPlugViewContentScaleSupport_iid);
  ASSERT_TRUE(scale);
  EXPECT_EQ(scale->vtbl->setContentScaleFactor(scale.get(), 2), vst3::kResultOk);
  // Only the refusal of 0.25 is pinned, not the result code that reports it.
  EXPECT_NE(scale->vtbl->setContentScaleFactor(scale.get(), 0.25f), vst3::kResultOk);
  EXPECT_EQ(controller->vtbl->createView(controller.get(), "other"), nullptr);

  host::ComPtr<vst3::IComponent> plain;
  auto hostPanel = controllerOf(*module, "Corvel (Host Panel)", &plain);
  // The controller must exist, so that the null view below means "no editor" and not a failed
  // creation.
  ASSERT_TRUE(hostPanel);
  EXPECT_EQ(hostPanel->vtbl->createView(hostPanel.get(), "editor"), nullptr);
}

TEST(DelayView, CreateEditorBuildsThePanelOnlyForTheMainClass) {
  for (bool hostPanel : {false, true}) {
    SCOPED_TRACE(hostPanel);
    std::unique_ptr<tarnic::Processor> p = corvelline::NewProcessor(hostPanel);
    // Both variants must implement EditorProvider; the host-panel one differs by answering null,
    // not by lacking the interface.
    auto* provider = dynamic_cast<tarnic::EditorProvider*>(p.get());
    ASSERT_NE(provider, nullptr);
    std::shared_ptr<tarnic::EditorView> editor = provider->CreateEditor(tarnic::EditorContext{});
    if (hostPanel) {
      EXPECT_EQ(editor, nullptr);
    } else {
      ASSERT_NE(editor, nullptr);
      EXPECT_EQ(editor->InitialSize(), (tarnic::EditorSize{440, 190}));
    }
  }
}

}  // namespace
