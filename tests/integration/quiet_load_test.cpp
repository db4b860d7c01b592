// Loading a bundle, reading its classes, creating instances and even their
// editor views parses no font and opens no X connection: a host scanning
// plug-ins, or one without a display, pays for neither. The two library
// entry points where that would start are interposed by this program (it
// exports them, so the bundles' calls into libxcb and libfreetype land
// here first) and counted. The build hides symbols by default, hence the
// explicit visibility.
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <xcb/xcb.h>

#include <cstdlib>
#include <memory>
#include <string>

#include <ft2build.h>
#include FT_FREETYPE_H

#include "host/com.h"
#include "host/module.h"
#include "tests/integration/bundles.h"
#include "vst3/component_interfaces.h"
#include "vst3/controller_interfaces.h"
#include "vst3/view_interfaces.h"

namespace {
int connects = 0;
int freetypeStarts = 0;

template <class F>
F real(const char* name) {
  return reinterpret_cast<F>(dlsym(RTLD_NEXT, name));
}
}  // namespace

extern "C" __attribute__((visibility("default"))) xcb_connection_t* xcb_connect(const char* display,
                                                                                int* screen) {
  ++connects;
  static auto next = real<xcb_connection_t* (*)(const char*, int*)>("xcb_connect");
  return next(display, screen);
}

extern "C" __attribute__((visibility("default"))) FT_Error FT_Init_FreeType(FT_Library* library) {
  ++freetypeStarts;
  static auto next = real<FT_Error (*)(FT_Library*)>("FT_Init_FreeType");
  return next(library);
}

namespace {

// Every class of the bundle instantiated, its controller asked for its
// editor view and the view's size; all released again.
void openEverything(const integration::BundleCase& b) {
  std::unique_ptr<host::Module> module;
  support::Error err = host::Module::Load(b.dir, &module);
  ASSERT_FALSE(err) << err.message();
  ASSERT_EQ(module->classes().size(), b.classes.size());
  for (const host::ClassInfo& cls : module->classes()) {
    vst3::IPluginFactory* f = module->factory();
    void* obj = nullptr;
    ASSERT_EQ(f->vtbl->createInstance(f, cls.cid.data(), vst3::IComponent_iid.bytes, &obj),
              vst3::kResultOk);
    host::ComPtr<vst3::IComponent> component(static_cast<vst3::IComponent*>(obj));
    auto controller =
        host::ComPtr<vst3::IEditController>::query(component.get(), vst3::IEditController_iid);
    ASSERT_TRUE(controller);
    host::ComPtr<vst3::IPlugView> view(controller->vtbl->createView(controller.get(), "editor"));
    if (view) {
      vst3::ViewRect r{};
      EXPECT_EQ(view->vtbl->getSize(view.get(), &r), vst3::kResultOk);
    }
  }
}

class QuietLoad : public testing::TestWithParam<integration::BundleCase> {};

TEST_P(QuietLoad, NeitherParsesFontsNorConnectsToX) {
  const char* display = std::getenv("DISPLAY");
  const std::string saved = display ? display : "";
  // A display nobody serves: a connection attempt would fail, not block.
  setenv("DISPLAY", ":4999", 1);
  connects = freetypeStarts = 0;
  openEverything(GetParam());
  EXPECT_EQ(connects, 0);
  EXPECT_EQ(freetypeStarts, 0);
  if (display) {
    setenv("DISPLAY", saved.c_str(), 1);
  } else {
    unsetenv("DISPLAY");
  }
}

// The counting sees the bundles' own calls: attaching a view (here without
// a host frame, so the attach fails after opening its window) connects.
TEST(QuietLoadCounts, AnAttachingViewConnects) {
  if (!std::getenv("DISPLAY")) {
    const char* required = std::getenv("CORVEL_REQUIRE_X");
    if (required && std::string(required) == "1") FAIL() << "no display";
    GTEST_SKIP() << "no display";
  }
  xcb_connection_t* c = xcb_connect(nullptr, nullptr);
  ASSERT_EQ(xcb_connection_has_error(c), 0);
  const xcb_screen_t* s = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
  const xcb_window_t parent = xcb_generate_id(c);
  xcb_create_window(c, XCB_COPY_FROM_PARENT, parent, s->root, 0, 0, 440, 190, 0,
                    XCB_WINDOW_CLASS_INPUT_OUTPUT, s->root_visual, 0, nullptr);
  xcb_map_window(c, parent);
  free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));

  std::unique_ptr<host::Module> module;
  ASSERT_FALSE(host::Module::Load(CORVEL_BUNDLE_DIR, &module));
  const host::ClassInfo* cls = module->findClass("Corvel");
  ASSERT_NE(cls, nullptr);
  vst3::IPluginFactory* f = module->factory();
  void* obj = nullptr;
  ASSERT_EQ(f->vtbl->createInstance(f, cls->cid.data(), vst3::IComponent_iid.bytes, &obj),
            vst3::kResultOk);
  host::ComPtr<vst3::IComponent> component(static_cast<vst3::IComponent*>(obj));
  auto controller =
      host::ComPtr<vst3::IEditController>::query(component.get(), vst3::IEditController_iid);
  ASSERT_TRUE(controller);
  host::ComPtr<vst3::IPlugView> view(controller->vtbl->createView(controller.get(), "editor"));
  ASSERT_TRUE(view);
  connects = 0;
  EXPECT_NE(view->vtbl->attached(view.get(), reinterpret_cast<void*>(uintptr_t{parent}),
                                 vst3::kPlatformTypeX11EmbedWindowID),
            vst3::kResultOk);
  EXPECT_EQ(connects, 1);
  view.reset();
  xcb_disconnect(c);
}

INSTANTIATE_TEST_SUITE_P(Bundles, QuietLoad, testing::ValuesIn(integration::bundleCases()),
                         integration::BundleName());

}  // namespace
