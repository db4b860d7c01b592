// The desktop's scale (the server's "Xft.dpi" resource) when the host gave
// none before attach, and the host's scale winning over it. The resource
// lives on the shared server's root window: every test removes it again.
#include <gtest/gtest.h>
#include <xcb/xcb.h>

#include <string_view>
#include <vector>

#include "tests/editorkit/kit_fixture.h"

namespace kittest {
namespace {

using Sizes = std::vector<tarnic::EditorSize>;

class DesktopScaleTest : public KitTest {
 protected:
  void TearDown() override { clearResources(); }

  void setResources(std::string_view text) {
    xcb_change_property(host.conn(), XCB_PROP_MODE_REPLACE, host.root(),
                        XCB_ATOM_RESOURCE_MANAGER, XCB_ATOM_STRING, 8,
                        static_cast<uint32_t>(text.size()), text.data());
    host.sync();
  }
  void clearResources() {
    if (!host.ok()) return;
    xcb_delete_property(host.conn(), host.root(), XCB_ATOM_RESOURCE_MANAGER);
    host.sync();
  }
};

TEST_F(DesktopScaleTest, ADesktopAtTwiceTheDpiOpensTheEditorAtTwiceTheSizeAndPaintsAtScaleTwo) {
  setResources("Xft.dpi:\t192\n");
  // What a host asks before attach is the logical size; attach then asks
  // for the scaled one through the host's resize.
  EXPECT_EQ(view->InitialSize(), (tarnic::EditorSize{440, 190}));
  ASSERT_FALSE(attach());
  EXPECT_EQ(fake.resizes, (Sizes{{880, 380}}));
  EXPECT_EQ(view->InitialSize(), (tarnic::EditorSize{880, 380}));
  EXPECT_EQ(geometryOf(child()).width, 880);
  EXPECT_EQ(geometryOf(child()).height, 380);
  ASSERT_FALSE(content->paints.empty());
  EXPECT_EQ(content->paints.back().width, 880);
  EXPECT_EQ(content->paints.back().scaleX, 2);
  EXPECT_EQ(content->paints.back().scaleY, 2);

  // A host scale arriving later still wins.
  ASSERT_FALSE(scalable().SetScaleFactor(1));
  EXPECT_EQ(fake.resizes, (Sizes{{880, 380}, {440, 190}}));
  EXPECT_EQ(geometryOf(child()).width, 440);
  EXPECT_EQ(content->paints.back().scaleX, 1);

  // And keeps winning at the next attach.
  view->Remove();
  ASSERT_FALSE(attach());
  EXPECT_EQ(fake.resizes.size(), 2u);
  EXPECT_EQ(geometryOf(child()).width, 440);
}

TEST_F(DesktopScaleTest, AHostScaleGivenBeforeAttachWins) {
  setResources("Xft.dpi:\t192\n");
  for (float factor : {1.f, 1.5f}) {
    SCOPED_TRACE(factor);
    fake.resizes.clear();
    make();
    ASSERT_FALSE(scalable().SetScaleFactor(factor));
    const int32_t width = factor == 1 ? 440 : 660;
    ASSERT_FALSE(attach());
    EXPECT_EQ(geometryOf(child()).width, width);
    EXPECT_EQ(view->InitialSize().Width, width);
    ASSERT_FALSE(content->paints.empty());
    EXPECT_EQ(content->paints.back().scaleX, factor);
    view->Remove();
  }
}

TEST_F(DesktopScaleTest, NoUsableResourceOrNoScalingOpensAtScaleOneAndFarDpisAreClamped) {
  struct tc {
    const char* resources;  // null: none set
    bool scalable;
    int32_t width;
  };
  const std::vector<tc> cases = {
      {nullptr, true, 440},
      {"Xft.antialias:\t1\n", true, 440},
      {"Xft.dpi:\tlarge\n", true, 440},
      {"Xft.dpi:\t96\n", true, 440},
      {"Xft.dpi:\t192\n", false, 440},
      {"Xft.dpi:\t4800\n", true, 3520},
      {"Xft.dpi:\t12\n", true, 220},
  };
  for (const tc& c : cases) {
    SCOPED_TRACE(c.resources ? c.resources : "(none)");
    clearResources();
    if (c.resources) setResources(c.resources);
    fake.resizes.clear();
    editorkit::Options o = panelOptions();
    o.Scalable = c.scalable;
    make(o);
    ASSERT_FALSE(attach());
    EXPECT_EQ(geometryOf(child()).width, c.width);
    EXPECT_EQ(fake.resizes.size(), c.width == 440 ? 0u : 1u);
    view->Remove();
  }
}

}  // namespace
}  // namespace kittest
