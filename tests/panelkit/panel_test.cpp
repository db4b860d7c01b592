// The panel's value access: reading through the host or a local parameter,
// writing as exactly one gesture per discrete change, and attach/detach.
#include <gtest/gtest.h>

#include "tests/panelkit/panel_fixture.h"
#include "tests/panelkit/synthetic_events.h"

namespace {

using editortest::begin;
using editortest::end;
using editortest::ParamCall;
using editortest::perform;
using panelkit::Controls;
using panelkit::Dial;
using panelkit::Switch;
using paneltest::Fixture;

TEST(PanelTest, SettingTheCurrentValueSendsNothing) {
  Fixture f;
  auto p = f.panel(Controls(Dial{.Common = {.ID = paneltest::kMix}}));
  p->Attach(&f.window);
  panelkit::widget& w = *p->widgets().at(0);
  EXPECT_EQ(p->value(w), 0.5);
  p->set(w, 0.5);
  EXPECT_TRUE(f.params->calls.empty());
  EXPECT_EQ(f.window.invalidates, 0);
}

TEST(PanelTest, ADiscreteChangeIsBeginOnePerformAndEnd) {
  Fixture f;
  auto p = f.panel(Controls(Dial{.Common = {.ID = paneltest::kMix, .Step = 0.25}},
                            Switch{.Common = {.ID = paneltest::kInvert}}));
  p->Attach(&f.window);
  p->set(*p->widgets().at(0), 0.8);  // snapped to 0.75
  p->set(*p->widgets().at(1), 1);
  p->set(*p->widgets().at(0), 0.7);  // snaps to what it already is
  const std::vector<ParamCall> want = {
      begin(paneltest::kMix),    perform(paneltest::kMix, 0.75),   end(paneltest::kMix),
      begin(paneltest::kInvert), perform(paneltest::kInvert, 1.0), end(paneltest::kInvert),
  };
  EXPECT_EQ(f.params->calls, want);
  EXPECT_EQ(f.window.invalidates, 2);
  EXPECT_EQ(p->value(*p->widgets().at(0)), 0.75);
  EXPECT_FALSE(p->drag().Active());
}

TEST(PanelTest, ARefusedBeginChangesNothing) {
  Fixture f;
  f.params->refuseBegin[paneltest::kMix] = support::newError("no");
  auto p = f.panel(Controls(Dial{.Common = {.ID = paneltest::kMix}}));
  p->Attach(&f.window);
  p->set(*p->widgets().at(0), 0.9);
  EXPECT_EQ(f.params->calls, (std::vector<ParamCall>{begin(paneltest::kMix)}));
  EXPECT_EQ(p->value(*p->widgets().at(0)), 0.5);
  EXPECT_EQ(f.window.invalidates, 0);

  // An id the host does not know: not even a begin-edit.
  f.params->calls.clear();
  f.params->values.erase(paneltest::kTime);
  auto q = f.panel(Controls(Dial{.Common = {.ID = paneltest::kTime}}));
  EXPECT_EQ(q->value(*q->widgets().at(0)), 0);
  q->set(*q->widgets().at(0), 0.3);
  EXPECT_TRUE(f.params->calls.empty());
}

TEST(PanelTest, EditAndLocalKeepValuesAwayFromTheHost) {
  Fixture f;
  std::vector<double> edits;
  auto local = param::New(50, "Zoom").Range(0, 4).Steps(4).Build();
  auto p = f.panel(Controls(
      Dial{.Common = {.ID = paneltest::kMix, .Edit = [&](double v) { edits.push_back(v); }}},
      Dial{.Common = {.ID = 50, .Local = local.get()}}));
  p->Attach(&f.window);
  p->set(*p->widgets().at(0), 0.2);
  p->set(*p->widgets().at(1), 0.6);  // snapped to a quarter
  EXPECT_EQ(edits, std::vector<double>{0.2});
  EXPECT_EQ(local->GetNormalized(), 0.5);
  EXPECT_EQ(p->value(*p->widgets().at(1)), 0.5);
  EXPECT_TRUE(f.params->calls.empty());
  EXPECT_EQ(f.window.invalidates, 2);
}

TEST(PanelTest, TheDisplayTransformAppliesToEveryRead) {
  Fixture f;
  auto p = f.panel(
      Controls(Dial{.Common = {.ID = paneltest::kMix, .Value = [](double v) { return 1 - v; }}}));
  panelkit::widget& w = *p->widgets().at(0);
  f.params->values[paneltest::kMix] = 0.25;
  EXPECT_EQ(p->value(w), 0.75);
  p->set(w, 0.75);  // what it shows already
  EXPECT_TRUE(f.params->calls.empty());
}

// A host that closes the editor from inside begin-edit: the gesture it saw
// opened is closed, and nothing is sent or repainted after the detach.
TEST(PanelTest, DetachDuringBeginEditStopsTheChange) {
  Fixture f;
  auto p = f.panel(Controls(Dial{.Common = {.ID = paneltest::kMix}}));
  p->Attach(&f.window);
  f.params->onBegin = [&] { p->Detach(); };
  p->set(*p->widgets().at(0), 0.9);
  EXPECT_EQ(f.params->calls,
            (std::vector<ParamCall>{begin(paneltest::kMix), end(paneltest::kMix)}));
  EXPECT_EQ(f.window.invalidates, 0);
  EXPECT_EQ(p->window(), nullptr);
}

TEST(PanelTest, AttachAndDetachResetTheSessionState) {
  Fixture f;
  int attached = 0, detached = 0;
  panelkit::NewResult r = f.build({.Title = "T",
                                   .Controls = Controls(Dial{.Common = {.ID = paneltest::kMix}}),
                                   .OnAttach = [&] { ++attached; },
                                   .OnDetach = [&] { ++detached; }});
  ASSERT_FALSE(r.Err);
  panelkit::Panel& p = *r.Panel;
  panelkit::widget* w = p.widgets().at(0).get();
  const panelkit::Clock::time_point t{std::chrono::seconds(100)};
  p.setClock([&] { return t; });  // every press at the same moment

  p.MarkPainted();
  ASSERT_EQ(p.painted().size(), 1u);
  const editorkit::Session unattached = p.session();
  p.Attach(&f.window);
  EXPECT_EQ(attached, 1);
  EXPECT_FALSE(unattached.Current());
  EXPECT_TRUE(p.painted().empty());  // the next tick repaints

  // A knob held in an open gesture, focused, its press the click on record.
  f.params->values[paneltest::kMix] = 0.2;
  p.Event(paneltest::press(0, 0));
  ASSERT_EQ(p.held(), w);
  ASSERT_EQ(p.focused(), w);
  ASSERT_TRUE(p.drag().Active());

  const editorkit::Session first = p.session();
  p.Detach();
  EXPECT_EQ(detached, 1);
  EXPECT_FALSE(first.Current());
  EXPECT_EQ(p.window(), nullptr);
  EXPECT_EQ(p.held(), nullptr);
  EXPECT_EQ(p.focused(), nullptr);
  EXPECT_EQ(f.window.releases, 1);
  EXPECT_EQ(f.params->calls,
            (std::vector<ParamCall>{begin(paneltest::kMix), end(paneltest::kMix)}));

  // The click record went: the same press again is no double-click (which
  // would reset the dial to its default), it holds the knob.
  p.Attach(&f.window);
  p.Event(paneltest::press(0, 0));
  EXPECT_EQ(p.held(), w);
  p.Event(paneltest::release(0, 0));
  EXPECT_EQ(f.params->calls,
            (std::vector<ParamCall>{begin(paneltest::kMix), end(paneltest::kMix),
                                    begin(paneltest::kMix), end(paneltest::kMix)}));

  // Tab focus and an entry with a changed text.
  p.Event(paneltest::key(native::KeyTab));
  p.Event(paneltest::key(native::KeyEnter));
  p.Event(paneltest::typed('1'));
  p.Event(paneltest::typed('2'));
  ASSERT_TRUE(p.tabbed());
  ASSERT_TRUE(p.entry().has_value());
  ASSERT_EQ(p.entry()->text, U"12");
  p.Detach();
  EXPECT_EQ(detached, 2);
  EXPECT_FALSE(p.entry().has_value());
  EXPECT_EQ(p.focused(), nullptr);
  EXPECT_FALSE(p.tabbed());
  EXPECT_EQ(f.params->calls.size(), 4u);
  EXPECT_EQ(f.params->values[paneltest::kMix], 0.2);  // the entry was not applied

  // Detached: values still read, writes reach the host, nothing repaints.
  const int invalidates = f.window.invalidates;
  p.set(*w, 0.1);
  EXPECT_EQ(f.window.invalidates, invalidates);
}

TEST(PanelTest, TheClockCanBeReplaced) {
  Fixture f;
  auto p = f.panel(Controls(Dial{.Common = {.ID = paneltest::kMix}}));
  const panelkit::Clock::time_point t0{std::chrono::milliseconds(5000)};
  p->setClock([&] { return t0; });
  EXPECT_EQ(p->now(), t0);
}

}  // namespace
