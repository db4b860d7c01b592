// The CLIPBOARD selection against a real peer (xclip).
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "x_host.h"

namespace {

using native::Event;
using xhost::Host;
using xhost::Process;
using xhost::Recorder;
using xhost::reply;

std::string xclipOut(const std::string& target = "") {
  std::vector<std::string> argv = {"xclip", "-o", "-selection", "clipboard"};
  if (!target.empty()) argv.insert(argv.end(), {"-t", target});
  return xhost::run(argv).value_or("<xclip did not finish>");
}

struct clipFixture {
  Host host;
  Recorder rec;
  std::unique_ptr<native::Window> w;
  xcb_atom_t clipboard = 0;

  bool open() {
    clipboard = host.atom("CLIPBOARD");
    w = xhost::open(host.makeParent(50, 50), rec, {50, 50});
    return w != nullptr;
  }
  xcb_window_t owner() {
    xcb_connection_t* x = host.conn();
    reply<xcb_get_selection_owner_reply_t> r(
        xcb_get_selection_owner_reply(x, xcb_get_selection_owner(x, clipboard), nullptr));
    return r ? r->owner : 0;
  }
  // xclip serving `text` in the foreground until killed.
  Process offer(const std::string& text, const std::string& target = "") {
    const xcb_window_t before = owner();
    std::vector<std::string> argv = {"xclip", "-i", "-selection", "clipboard", "-quiet"};
    if (!target.empty()) argv.insert(argv.end(), {"-t", target});
    Process p = Process::start(argv, text);
    EXPECT_TRUE(xhost::waitFor([&] { return owner() != before && owner() != 0; }))
        << "xclip did not take the selection";
    return p;
  }
  std::optional<Event> paste() {
    rec.take();
    w->RequestClipboardText();
    if (!xhost::pumpUntil(*w, rec, [](auto& ev) { return xhost::hasKind(ev, native::EventPaste); }))
      return std::nullopt;
    for (auto& e : rec.events)
      if (e.Kind == native::EventPaste) return e;
    return std::nullopt;
  }
};

TEST(Clipboard, CopiedTextIsServedToOtherClientsAlsoAfterTheWindowCloses) {
  REQUIRE_X_DISPLAY();
  clipFixture f;
  ASSERT_TRUE(f.open());
  ASSERT_FALSE(f.w->SetClipboardText("abc \xE2\x9C\x93"));
  EXPECT_EQ(xclipOut(), "abc \xE2\x9C\x93");
  f.w->Close();
  f.w.reset();
  EXPECT_EQ(xclipOut(), "abc \xE2\x9C\x93");
  EXPECT_EQ(xhost::servingThreads(), 1);
}

TEST(Clipboard, TargetsAndTheLatin1Forms) {
  REQUIRE_X_DISPLAY();
  clipFixture f;
  ASSERT_TRUE(f.open());
  ASSERT_FALSE(
      f.w->SetClipboardText("fa\xC3\xA7"
                            "ade \xE2\x82\xAC"));  // façade €
  EXPECT_EQ(xclipOut("TARGETS"), "TARGETS\nUTF8_STRING\nSTRING\nTEXT\n");
  EXPECT_EQ(xclipOut("UTF8_STRING"),
            "fa\xC3\xA7"
            "ade \xE2\x82\xAC");
  EXPECT_EQ(xclipOut("STRING"),
            "fa\xE7"
            "ade ?");
  EXPECT_EQ(xclipOut("TEXT"),
            "fa\xC3\xA7"
            "ade \xE2\x82\xAC");
  EXPECT_EQ(xclipOut("image/png"), "");
  // Without a character beyond Latin-1, TEXT is Latin-1 too.
  ASSERT_FALSE(
      f.w->SetClipboardText("fa\xC3\xA7"
                            "ade"));
  EXPECT_EQ(xclipOut("TEXT"),
            "fa\xE7"
            "ade");
}

TEST(Clipboard, Latin1EndsAtUPlus00FF) {
  REQUIRE_X_DISPLAY();
  clipFixture f;
  ASSERT_TRUE(f.open());
  struct tc {
    const char* name;
    std::string text, string, textTarget;
  };
  const tc cases[] = {
      {"U+00FF", "\xC3\xBF", "\xFF", "\xFF"},
      {"U+0100", "\xC4\x80", "?", "\xC4\x80"},
      {"both", "\xC3\xBF\xC4\x80", "\xFF?", "\xC3\xBF\xC4\x80"},
  };
  for (const tc& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_FALSE(f.w->SetClipboardText(c.text));
    EXPECT_EQ(xclipOut("STRING"), c.string);
    EXPECT_EQ(xclipOut("TEXT"), c.textTarget);
  }
}

TEST(Clipboard, AnswersAreWholeEventsWithNothingAfterTheirFields) {
  REQUIRE_X_DISPLAY();
  clipFixture f;
  ASSERT_TRUE(f.open());
  ASSERT_FALSE(f.w->SetClipboardText("private"));
  xcb_connection_t* x = f.host.conn();
  const xcb_window_t asker = f.host.makeParent(1, 1);
  const xcb_atom_t into = f.host.atom("H19_INTO");
  // Served targets and refused ones take different paths on the owner's
  // thread, leaving different stack contents behind.
  for (const char* target : {"UTF8_STRING", "TARGETS", "STRING", "image/png", "TEXT"}) {
    SCOPED_TRACE(target);
    xcb_convert_selection(x, asker, f.clipboard, f.host.atom(target), into, XCB_CURRENT_TIME);
    f.host.sync();
    auto ev = f.host.waitEvent([&](const xcb_generic_event_t& e) {
      return (e.response_type & 0x7F) == XCB_SELECTION_NOTIFY &&
             reinterpret_cast<const xcb_selection_notify_event_t&>(e).requestor == asker;
    });
    ASSERT_TRUE(ev);
    EXPECT_NE(ev->response_type & 0x80, 0) << "not sent by the owner";
    // The 32 bytes as the server passed them on: a SelectionNotify fills 24.
    unsigned char wire[32];
    std::memcpy(wire, &*ev, sizeof wire);
    for (size_t i = sizeof(xcb_selection_notify_event_t); i < sizeof wire; ++i)
      EXPECT_EQ(wire[i], 0) << "byte " << i;
  }
}

TEST(Clipboard, AForkedChildsExitLeavesTheParentsClipboardServing) {
  REQUIRE_X_DISPLAY();
  clipFixture f;
  ASSERT_TRUE(f.open());
  ASSERT_FALSE(f.w->SetClipboardText("kept by the parent"));
  ASSERT_EQ(xclipOut(), "kept by the parent");
  std::fflush(nullptr);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  // A normal exit: static destructors and atexit handlers run in the child.
  if (child == 0) std::exit(0);
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "child status " << status;
  EXPECT_EQ(xclipOut(), "kept by the parent");
  EXPECT_EQ(xhost::servingThreads(), 1);
  // And the parent's next copy still goes through its owner.
  ASSERT_FALSE(f.w->SetClipboardText("later"));
  EXPECT_EQ(xclipOut(), "later");
}

TEST(Clipboard, OversizeAndEmptyTextAreRefusedAndTheOldTextStays) {
  REQUIRE_X_DISPLAY();
  clipFixture f;
  ASSERT_TRUE(f.open());
  ASSERT_FALSE(f.w->SetClipboardText("keep"));
  for (const std::string& bad : {std::string(65537, 'x'), std::string()}) {
    EXPECT_EQ(f.w->SetClipboardText(bad).message(), "native: clipboard text empty or too long");
  }
  EXPECT_EQ(xclipOut(), "keep");
  const std::string largest(65536, 'y');
  ASSERT_FALSE(f.w->SetClipboardText(largest));
  EXPECT_EQ(xclipOut(), largest);
}

TEST(Clipboard, PasteArrivesFromAUtf8OwnerAndFromAStringOnlyOwner) {
  REQUIRE_X_DISPLAY();
  clipFixture f;
  ASSERT_TRUE(f.open());
  {
    Process xclip = f.offer("h\xC3\xA9llo \xE2\x9C\x93");
    auto e = f.paste();
    ASSERT_TRUE(e);
    EXPECT_TRUE(e->Ok);
    EXPECT_EQ(e->Text, "h\xC3\xA9llo \xE2\x9C\x93");
  }
  {
    // Answers the UTF8_STRING request with its STRING data; Latin-1 é
    // arrives as U+00E9.
    Process xclip = f.offer("\xE9t\xE9", "STRING");
    auto e = f.paste();
    ASSERT_TRUE(e);
    EXPECT_TRUE(e->Ok);
    EXPECT_EQ(e->Text, "\xC3\xA9t\xC3\xA9");
  }
}

TEST(Clipboard, OwnerRefusingUtf8IsAskedForLatin1Next) {
  REQUIRE_X_DISPLAY();
  clipFixture f;
  ASSERT_TRUE(f.open());
  xcb_connection_t* x = f.host.conn();
  const xcb_window_t mine = f.host.makeParent(1, 1);
  xcb_set_selection_owner(x, mine, f.clipboard, XCB_CURRENT_TIME);
  f.host.sync();
  ASSERT_EQ(f.owner(), mine);
  const xcb_atom_t utf8 = f.host.atom("UTF8_STRING");
  std::vector<xcb_atom_t> asked;
  f.rec.take();
  f.w->RequestClipboardText();
  // The host serves the selection itself, knowing only STRING.
  ASSERT_TRUE(xhost::waitFor([&] {
    for (auto& e : f.host.drain()) {
      if ((e->response_type & 0x7F) != XCB_SELECTION_REQUEST) continue;
      auto& r = reinterpret_cast<const xcb_selection_request_event_t&>(*e);
      asked.push_back(r.target);
      xcb_selection_notify_event_t n = {};
      n.response_type = XCB_SELECTION_NOTIFY;
      n.time = r.time;
      n.requestor = r.requestor;
      n.selection = r.selection;
      n.target = r.target;
      if (r.target == XCB_ATOM_STRING) {
        xcb_change_property(x, XCB_PROP_MODE_REPLACE, r.requestor, r.property, XCB_ATOM_STRING, 8,
                            3, "\xE9t\xE9");
        n.property = r.property;
      }
      native::sendEvent(x, r.requestor, 0, n);
      f.host.sync();
    }
    f.w->Pump(256);
    return xhost::hasKind(f.rec.events, native::EventPaste);
  }));
  EXPECT_EQ(asked, (std::vector<xcb_atom_t>{utf8, XCB_ATOM_STRING}));
  ASSERT_EQ(f.rec.events.back().Kind, native::EventPaste);
  EXPECT_TRUE(f.rec.events.back().Ok);
  EXPECT_EQ(f.rec.events.back().Text, "\xC3\xA9t\xC3\xA9");
}

TEST(Clipboard, PasteWithNobodyOwningTheClipboardFails) {
  REQUIRE_X_DISPLAY();
  clipFixture f;
  ASSERT_TRUE(f.open());
  xcb_set_selection_owner(f.host.conn(), XCB_NONE, f.clipboard, XCB_CURRENT_TIME);
  f.host.sync();
  ASSERT_EQ(f.owner(), 0u);
  auto e = f.paste();
  ASSERT_TRUE(e);
  EXPECT_FALSE(e->Ok);
  EXPECT_EQ(e->Text, "");
}

TEST(Clipboard, PasteOfOurOwnCopy) {
  REQUIRE_X_DISPLAY();
  clipFixture f;
  ASSERT_TRUE(f.open());
  ASSERT_FALSE(f.w->SetClipboardText("inside"));
  auto e = f.paste();
  ASSERT_TRUE(e);
  EXPECT_TRUE(e->Ok);
  EXPECT_EQ(e->Text, "inside");
  // A second paste while the first is answered: only one answer each.
  f.rec.take();
  f.w->RequestClipboardText();
  f.w->RequestClipboardText();
  ASSERT_TRUE(xhost::pumpUntil(*f.w, f.rec,
                               [](auto& ev) { return xhost::hasKind(ev, native::EventPaste); }));
  f.w->Pump(256);
  int pastes = 0;
  for (auto& p : f.rec.events) pastes += p.Kind == native::EventPaste;
  EXPECT_EQ(pastes, 1);
}

TEST(Clipboard, CopyAfterAnotherClientTookTheSelectionStartsANewOwner) {
  REQUIRE_X_DISPLAY();
  clipFixture f;
  ASSERT_TRUE(f.open());
  ASSERT_FALSE(f.w->SetClipboardText("one"));
  {
    Process xclip = f.offer("two");
    EXPECT_EQ(xclipOut(), "two");
  }
  ASSERT_FALSE(f.w->SetClipboardText("three"));
  EXPECT_EQ(xclipOut(), "three");
  // The retired owner's thread was joined; only the new one serves.
  EXPECT_EQ(xhost::servingThreads(), 1);
}

}  // namespace
