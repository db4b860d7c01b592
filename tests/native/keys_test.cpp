// Keys through real X input: the keysym rules, characters, and forwarding
// of unused keys to the host.
#include <gtest/gtest.h>

#include <algorithm>

#include "x_host.h"

namespace {

using native::Event;
using xhost::Host;
using xhost::Recorder;

constexpr uint32_t kShiftL = 0xFFE1, kControlL = 0xFFE3, kCapsLock = 0xFFE5, kNumLock = 0xFF7F;
// Both keysyms sit on one physical key. Tests press it by kKPHome, and Num Lock and Shift decide
// which of the two is reported.
constexpr uint32_t kKP7 = 0xFFB7, kKPHome = 0xFF95;

// Turns server-side auto-repeat off while a test holds keys, so a slow run
// never sees repeats the test did not make.
struct noAutoRepeat {
  // Borrowed from the host, which must outlive this object because the destructor still sends on
  // it.
  xcb_connection_t* c;
  explicit noAutoRepeat(xcb_connection_t* conn) : c(conn) { set(XCB_AUTO_REPEAT_MODE_OFF); }
  ~noAutoRepeat() { set(XCB_AUTO_REPEAT_MODE_DEFAULT); }
  void set(uint32_t mode) {
    xcb_change_keyboard_control(c, XCB_KB_AUTO_REPEAT_MODE, &mode);
    // Nothing waits for a reply here, so without the flush the request could sit in the buffer
    // while a key is already held down.
    xcb_flush(c);
  }
};

struct keyFixture {
  Host host;
  // Must come after `host`: it is built from the host's connection, and reverse destruction
  // restores the repeat mode while that connection is still open.
  noAutoRepeat repeat{host.conn()};
  Recorder rec;
  std::unique_ptr<native::Window> w;
  xcb_window_t parent = 0;

  // `parentMask` selects the events the host listens for on the parent, which decides the
  // forwarding path under test.
  bool open(uint32_t parentMask = 0) {
    parent = host.makeParent(200, 100, parentMask);
    w = xhost::open(parent, rec, {200, 100});
    if (!w) return false;
    host.motion(50, 50);
    w->Focus();
    // Focus has arrived once FocusIn has.
    xhost::pumpUntil(*w, rec, [](auto& ev) { return xhost::hasKind(ev, native::EventFocusIn); });
    rec.take();
    return true;
  }
  // Lock state lives in the server and outlasts the test. Doing this in the destructor also covers
  // a test that an ASSERT ends early, and the body runs before `host` is destroyed.
  ~keyFixture() {
    host.setLock(kCapsLock, XCB_MOD_MASK_LOCK, false);
    host.setLock(kNumLock, XCB_MOD_MASK_2, false);
  }
  // Presses and releases `keysym`'s key with `mods` keys held; the key-down.
  Event tap(uint32_t keysym, std::initializer_list<uint32_t> mods = {}) {
    w->Pump(256);  // leaves out earlier keys (the lock toggles)
    rec.take();
    for (uint32_t m : mods) host.key(host.keycodeOf(m), true);
    const uint8_t code = host.keycodeOf(keysym);
    host.key(code, true);
    host.key(code, false);
    for (uint32_t m : mods) host.key(host.keycodeOf(m), false);
    // Downs of the modifiers, the key's down and up, the modifiers' ups.
    const size_t ups = mods.size() + 1;
    auto count = [](const std::vector<Event>& ev, native::EventKind k) {
      return size_t(
          std::count_if(ev.begin(), ev.end(), [k](const Event& e) { return e.Kind == k; }));
    };
    // Waits until the key and each modifier are up again, so nothing of this tap is left for the
    // next one. With Shift held that is two key-ups.
    xhost::pumpUntil(*w, rec, [&](auto& ev) { return count(ev, native::EventKeyUp) == ups; });
    Event down;
    size_t downs = 0;
    for (auto& e : rec.events) {
      // The modifiers go down first, so the key's own down has the index mods.size(): with one
      // modifier, index 0 is the modifier and index 1 the key. Other kinds of event do not advance
      // the counter. If the down is missing, a default Event is returned.
      if (e.Kind == native::EventKeyDown && downs++ == mods.size()) down = e;
    }
    rec.take();
    return down;
  }
};

TEST(Keys, CapsLockShiftAndNumLockFollowTheKeysymRules) {
  REQUIRE_X_DISPLAY();
  keyFixture f;
  ASSERT_TRUE(f.open());
  ASSERT_NE(f.host.keycodeOf(kKP7), 0);

  Event e = f.tap('a');
  EXPECT_EQ(e.RawKey, uint32_t('a'));
  EXPECT_EQ(e.Rune, 'a');
  EXPECT_EQ(e.Key, native::KeyNone);

  f.host.setLock(kCapsLock, XCB_MOD_MASK_LOCK, true);
  e = f.tap('a');
  EXPECT_EQ(e.RawKey, uint32_t('A'));
  EXPECT_EQ(e.Rune, 'A');
  EXPECT_EQ(e.Mods, native::ModCapsLock);
  // Shift does not undo Caps Lock: the result stays 'A'.
  e = f.tap('a', {kShiftL});
  EXPECT_EQ(e.RawKey, uint32_t('A'));
  EXPECT_EQ(e.Rune, 'A');
  EXPECT_EQ(e.Mods, native::ModCapsLock | native::ModShift);
  f.host.setLock(kCapsLock, XCB_MOD_MASK_LOCK, false);

  e = f.tap(kKPHome);
  EXPECT_EQ(e.RawKey, kKPHome);
  EXPECT_EQ(e.Key, native::KeyHome);
  EXPECT_EQ(e.Rune, 0);
  f.host.setLock(kNumLock, XCB_MOD_MASK_2, true);
  e = f.tap(kKPHome);
  EXPECT_EQ(e.RawKey, kKP7);
  EXPECT_EQ(e.Rune, '7');
  EXPECT_EQ(e.Key, native::KeyNone);
  // On the keypad Shift does undo Num Lock, so the key is Home again and has no character.
  e = f.tap(kKPHome, {kShiftL});
  EXPECT_EQ(e.RawKey, kKPHome);
  EXPECT_EQ(e.Key, native::KeyHome);
  EXPECT_EQ(e.Rune, 0);
}

TEST(Keys, ControlRemovesTheCharacterButKeepsTheKeysym) {
  REQUIRE_X_DISPLAY();
  keyFixture f;
  ASSERT_TRUE(f.open());
  Event e = f.tap('c', {kControlL});
  EXPECT_EQ(e.RawKey, uint32_t('c'));
  EXPECT_EQ(e.Rune, 0);
  EXPECT_EQ(e.Mods, native::ModControl);
  e = f.tap(0xFF0D);  // Return
  EXPECT_EQ(e.Key, native::KeyEnter);
  EXPECT_EQ(e.Rune, 0);
}

// The host's view of forwarding: key events sent to its window.
struct sentKey {
  bool press;
  uint8_t code;
  // Kept because the forwarding tests use the time to tell which press or release a forwarded
  // event stands for, and to send it back unchanged.
  xcb_timestamp_t time;
  xcb_window_t event, child;
};

// Collects until `want` key events are there or the wait gives up, so the result may be shorter or
// longer and callers check its size. Other events drained on the way are dropped.
std::vector<sentKey> sentKeys(Host& host, size_t want) {
  std::vector<sentKey> out;
  xhost::waitFor([&] {
    for (auto& e : host.drain()) {
      const uint8_t t = e->response_type;
      // The 0x80 bit marks events made by SendEvent, so real key events that reach the parent are
      // not counted as forwarded.
      if (t == (XCB_KEY_PRESS | 0x80) || t == (XCB_KEY_RELEASE | 0x80)) {
        auto& k = reinterpret_cast<const xcb_key_press_event_t&>(*e);
        out.push_back({t == (XCB_KEY_PRESS | 0x80), k.detail, k.time, k.event, k.child});
      }
    }
    return out.size() >= want;
  });
  return out;
}

// Sends a key event to `to` as a host passing keys down would.
void sendKey(Host& host, xcb_window_t to, bool press, uint8_t code, xcb_timestamp_t time) {
  xcb_key_press_event_t k = {};
  k.response_type = press ? XCB_KEY_PRESS : XCB_KEY_RELEASE;
  k.detail = code;
  // The caller picks the time, since an echo repeats the time of a forwarded event while a
  // simulated repeat has a later one.
  k.time = time;
  k.root = host.root();
  k.event = to;
  k.same_screen = 1;
  xcb_send_event(host.conn(), 0, to, 0, reinterpret_cast<const char*>(&k));
  host.sync();
}

TEST(KeyForwarding, UnusedKeyGoesToTheListeningParentThroughRepeatsAndItsEchoesAreIgnored) {
  REQUIRE_X_DISPLAY();
  keyFixture f;
  ASSERT_TRUE(f.open(XCB_EVENT_MASK_KEY_PRESS | XCB_EVENT_MASK_KEY_RELEASE));
  // Key-ups are reported as used here, yet their releases are expected at the parent: the unused
  // press decides for the whole hold.
  f.rec.used = [](const Event& e) { return e.Kind != native::EventKeyDown; };
  const xcb_window_t child = xhost::childOf(*f.w);
  const uint8_t code = f.host.keycodeOf('x');

  f.host.key(code, true);
  ASSERT_TRUE(xhost::pumpUntil(*f.w, f.rec,
                               [](auto& ev) { return xhost::hasKind(ev, native::EventKeyDown); }));
  auto sent = sentKeys(f.host, 1);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_TRUE(sent[0].press);
  EXPECT_EQ(sent[0].code, code);
  EXPECT_EQ(sent[0].event, f.parent);
  EXPECT_EQ(sent[0].child, child);
  // The time of the real press is the base for the echo, which reuses it, and for the repeats at
  // 30 and 60 ms after it.
  const xcb_timestamp_t t0 = sent[0].time;

  // The host passes the forwarded press back down: ignored.
  f.rec.take();
  sendKey(f.host, child, true, code, t0);
  // Two auto-repeat pairs: release and press at one time.
  for (xcb_timestamp_t t : {t0 + 30, t0 + 60}) {
    sendKey(f.host, child, false, code, t);
    sendKey(f.host, child, true, code, t);
  }
  f.host.key(code, false);
  // Three key-ups are one from each repeat pair and one from the real release. The matching
  // key-downs are two, so a third would be the echo.
  ASSERT_TRUE(xhost::pumpUntil(*f.w, f.rec, [](auto& ev) {
    return std::count_if(ev.begin(), ev.end(),
                         [](auto& e) { return e.Kind == native::EventKeyUp; }) == 3;
  }));
  EXPECT_EQ(std::count_if(f.rec.events.begin(), f.rec.events.end(),
                          [](auto& e) { return e.Kind == native::EventKeyDown; }),
            2)
      << "the echo reached the content";
  sent = sentKeys(f.host, 5);
  ASSERT_EQ(sent.size(), 5u);
  // The first pair gives entries 0 and 1, the second 2 and 3, and the real release entry 4. So
  // entry 0 has the time t0 + 30 and entry 3 has t0 + 60.
  const bool wantPress[] = {false, true, false, true, false};
  for (size_t i = 0; i < 5; ++i) {
    EXPECT_EQ(sent[i].press, wantPress[i]) << i;
    EXPECT_EQ(sent[i].code, code);
  }
  EXPECT_EQ(sent[0].time, t0 + 30);
  EXPECT_EQ(sent[3].time, t0 + 60);

  // Echoes of all of them are ignored too.
  f.rec.take();
  // Times and codes go back exactly as they were forwarded, both presses and releases.
  for (auto& s : sent) sendKey(f.host, child, s.press, s.code, s.time);
  f.w->Pump(256);
  EXPECT_FALSE(xhost::hasKind(f.rec.events, native::EventKeyDown));
  EXPECT_FALSE(xhost::hasKind(f.rec.events, native::EventKeyUp));
}

TEST(KeyForwarding, KeyUsedAtItsFirstPressIsNeverForwarded) {
  REQUIRE_X_DISPLAY();
  keyFixture f;
  ASSERT_TRUE(f.open(XCB_EVENT_MASK_KEY_PRESS | XCB_EVENT_MASK_KEY_RELEASE));
  int presses = 0;
  // Used at the first press only; its repeats would not be.
  f.rec.used = [&](const Event& e) { return e.Kind == native::EventKeyDown && presses++ == 0; };
  const xcb_window_t child = xhost::childOf(*f.w);
  const uint8_t used = f.host.keycodeOf('u');
  const uint8_t marker = f.host.keycodeOf('m');
  f.host.key(used, true);
  ASSERT_TRUE(xhost::pumpUntil(*f.w, f.rec,
                               [](auto& ev) { return xhost::hasKind(ev, native::EventKeyDown); }));
  // Release and press share this time, which makes them an auto-repeat pair and not a new press.
  const xcb_timestamp_t t0 = 1000;
  sendKey(f.host, child, false, used, t0);
  sendKey(f.host, child, true, used, t0);
  f.host.key(used, false);
  // A key nobody uses, as a marker: it must be the first thing forwarded.
  f.host.key(marker, true);
  f.host.key(marker, false);
  // The three key-ups are the repeat's release, the real release of `used` and the marker's
  // release.
  ASSERT_TRUE(xhost::pumpUntil(*f.w, f.rec, [](auto& ev) {
    return std::count_if(ev.begin(), ev.end(),
                         [](auto& e) { return e.Kind == native::EventKeyUp; }) == 3;
  }));
  auto sent = sentKeys(f.host, 2);
  ASSERT_EQ(sent.size(), 2u);
  // Forwarding keeps the order of the keys, so the marker in first place shows that nothing of
  // `used` went out before it.
  EXPECT_EQ(sent[0].code, marker);
  EXPECT_TRUE(sent[0].press);
  EXPECT_EQ(sent[1].code, marker);
  EXPECT_FALSE(sent[1].press);
}

TEST(KeyForwarding, WithoutAListeningAncestorTheImmediateParentsOwnerGetsTheKey) {
  REQUIRE_X_DISPLAY();
  keyFixture f;
  // With mask 0 the host selects no key events on the parent. It still gets the forwarded ones,
  // because it created that window and SendEvent without a mask goes to the creator.
  ASSERT_TRUE(f.open(0));
  f.rec.used = [](const Event&) { return false; };
  const uint8_t code = f.host.keycodeOf('z');
  f.host.key(code, true);
  f.host.key(code, false);
  ASSERT_TRUE(xhost::pumpUntil(*f.w, f.rec,
                               [](auto& ev) { return xhost::hasKind(ev, native::EventKeyUp); }));
  auto sent = sentKeys(f.host, 2);
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(sent[0].event, f.parent);
  EXPECT_EQ(sent[0].child, xhost::childOf(*f.w));
  EXPECT_TRUE(sent[0].press);
  EXPECT_FALSE(sent[1].press);
}

}  // namespace
