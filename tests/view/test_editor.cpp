/*
 * Supplies the plug-in classes, scripted editors and hand-driven run loop that the view tests work
 * with. A test stores a maker, createView leads to editorProcessor::CreateEditor, and that runs
 * the maker; the editor then writes what it is asked into a log the test holds. The maker and the
 * record of host calls are process-wide, so the fixture resets them around each test. Reference
 * counts taken in SetUp are compared again in TearDown, which is how a leaked reference shows up.
 */
#include "tests/view/test_editor.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <mutex>

#include "bridge/component_object.h"
#include "bridge/factory_object.h"
#include "bridge/plug_view.h"
#include "framework/bus/configuration.h"
#include "framework/param/builder.h"
#include "framework/process/base_processor.h"
#include "support/format.h"
#include "tarnic/format_layer/core_entries.h"
#include "tarnic/instances/class_registry.h"
#include "tarnic/view/view_handles.h"
#include "vst3/factory_interfaces.h"

namespace viewtest {
namespace {

// Not used up by a call: the same maker serves each CreateEditor until setEditorMaker replaces it.
editorMaker nextEditor;
std::vector<std::string> observed;

// Leaves buses, parameters and activation to base_ and adds a record of view calls. It is no
// EditorProvider, so registered on its own it gives the class without an editor.
class viewProcessor : public tarnic::Processor, public tarnic::HostCallObserver {
 public:
  viewProcessor()
      : base_(bus::NewBuilder().WithStereoInput("In").WithStereoOutput("Out").MustBuild()) {
    // The default 25 in the range 0 to 100 is 0.25 normalized, the value the parameter test
    // expects. The registry gets a plain pointer; gain_ keeps ownership.
    gain_ = param::New(0, "Gain").Range(0, 100).Default(25).Build();
    base_.Parameters()->Add(gain_.get());
  }
  bus::Configuration* GetBuses() override { return base_.GetBuses(); }
  param::Registry* GetParameters() override { return base_.GetParameters(); }
  int32_t GetLatencySamples() override { return 0; }
  int32_t GetTailSamples() override { return 0; }
  support::Error Initialize(double rate, int32_t block) override {
    return base_.Initialize(rate, block);
  }
  void ProcessAudio(process::Context&) override {}
  support::Error SetActive(bool active) override { return base_.SetActive(active); }
  void ObserveHostCall(const tarnic::HostCall& call) override {
    // Keeps calls such as IPlugView.removed and IEditController.createView and drops the rest, so
    // that tests can compare the whole list.
    if (call.Method.find("View") != std::string::npos) observed.push_back(call.Method);
  }

 private:
  process::BaseProcessor base_;
  std::unique_ptr<param::Parameter> gain_;
};

class editorProcessor final : public viewProcessor, public tarnic::EditorProvider {
 public:
  std::shared_ptr<tarnic::EditorView> CreateEditor(const tarnic::EditorContext& ctx) override {
    // Calling an empty std::function throws, so a cleared maker has to be turned into a null
    // editor here.
    return nextEditor ? nextEditor(ctx) : nullptr;
  }
};

template <class P>
class testPlugin final : public tarnic::Plugin {
 public:
  // The right-hand assignment runs first: the string moves into Name and is then copied to ID.
  explicit testPlugin(std::string id) { info_.ID = info_.Name = std::move(id); }
  tarnic::Info GetInfo() const override { return info_; }
  std::unique_ptr<tarnic::Processor> CreateProcessor() override { return std::make_unique<P>(); }

 private:
  tarnic::Info info_;
};

std::array<uint8_t, 16> editorID, noEditorID;

// Runs once per process, however many instances are made. The ASSERT only leaves the lambda, which
// counts as a normal return, so a failed registration is reported once and not tried again.
void registerClasses() {
  static std::once_flag once;
  std::call_once(once, [] {
    auto editor = std::make_shared<testPlugin<editorProcessor>>("test.view.editor");
    auto plain = std::make_shared<testPlugin<viewProcessor>>("test.view.no-editor");
    editorID = editor->GetInfo().UID();
    noEditorID = plain->GetInfo().UID();
    support::Error err = tarnic::RegisterClasses({editor, plain});
    ASSERT_FALSE(err) << err.message();
  });
}

// Registration comes before the first request for the factory, whichever helper a test happens to
// call first.
vst3::IPluginFactory* factory() {
  registerClasses();
  static vst3::IPluginFactory* f = tarnic::tarnicGetPluginFactory();
  return f;
}

}  // namespace

// Takes void* so that it serves any interface pointer; the object must begin with a vtable pointer
// whose first slots are those of FUnknown.
void addRef(void* object) {
  auto* u = static_cast<vst3::FUnknown*>(object);
  u->vtbl->addRef(u);
}
void release(void* object) {
  auto* u = static_cast<vst3::FUnknown*>(object);
  u->vtbl->release(u);
}

// --- editors ---

plainEditor::plainEditor(const tarnic::EditorContext& c, tarnic::EditorSize size, callLog l)
    : ctx(c), initial(size), log(std::move(l)) {}

// Logs and stores the parent before running the hook, so an attach that fails or throws still
// leaves its entry.
support::Error plainEditor::Attach(tarnic::EditorPlatform platform, uintptr_t p) {
  log->push_back(support::format("Attach %s", platform));
  parent = p;
  return onAttach ? onAttach(*this) : support::Error();
}

tarnic::EditorSize plainEditor::InitialSize() { return initial; }

void plainEditor::Remove() {
  log->push_back("Remove");
  if (onRemove) onRemove(*this);
}

// Logs refused sizes too; only the returned error tells them apart.
support::Error plainEditor::Resize(tarnic::EditorSize size) {
  log->push_back(support::format("Resize %dx%d", size.Width, size.Height));
  return resizeError;
}

bool plainEditor::SupportsPlatform(tarnic::EditorPlatform platform) {
  return platform == tarnic::PlatformX11EmbedWindowID;
}

// The callback holds a bare this, so the timer must be stopped before the editor is destroyed.
// Callers may ignore the returned stop function when they want to see the view stop the timer
// itself.
tarnic::EditorTimerStop plainEditor::startCountingTimer(std::chrono::nanoseconds interval) {
  auto [stop, err] = ctx.StartTimer(interval, [this] {
    ++ticks;
    if (onTick) onTick(*this);
  });
  EXPECT_FALSE(err) << err.message();
  return stop;
}

void fullEditor::OnFocus(bool focused) { log->push_back(focused ? "Focus on" : "Focus off"); }

bool fullEditor::OnKey(tarnic::EditorKey key, bool down) {
  keys.push_back(key);
  log->push_back(down ? "KeyDown" : "KeyUp");
  return key.Character != 0;
}

bool fullEditor::OnWheel(float distance) {
  log->push_back(support::format("Wheel %v", distance));
  return true;
}

// Raises each side on its own: 5 x 5 becomes 200 x 100, while 500 x 300 stays as it is.
tarnic::EditorSize fullEditor::ConstrainSize(tarnic::EditorSize size) {
  return {std::max(size.Width, 200), std::max(size.Height, 100)};
}

support::Error fullEditor::SetScaleFactor(float factor) {
  // Recorded before the limit is checked, so a refused 8 still appears in scales; exactly 4 is
  // accepted.
  scales.push_back(factor);
  if (factor > 4) return support::newError("test: too large");
  return {};
}

// --- classes and instances ---

const std::array<uint8_t, 16>& editorClassID() {
  registerClasses();
  return editorID;
}
const std::array<uint8_t, 16>& noEditorClassID() {
  registerClasses();
  return noEditorID;
}

void setEditorMaker(editorMaker maker) { nextEditor = std::move(maker); }
std::vector<std::string> observedCalls() { return observed; }
void clearObservedCalls() { observed.clear(); }

// A constructor cannot use ASSERT, which returns a value-less result from the function, so
// failures are EXPECTs and a null component ends the setup early.
instance::instance(const std::array<uint8_t, 16>& cid) {
  vst3::IPluginFactory* f = factory();
  void* obj = nullptr;
  EXPECT_EQ(f->vtbl->createInstance(f, cid.data(), vst3::IComponent_iid.bytes, &obj),
            vst3::kResultOk);
  component = host::ComPtr<vst3::IComponent>(static_cast<vst3::IComponent*>(obj));
  if (!component) return;
  EXPECT_EQ(component->vtbl->initialize(component.get(), nullptr), vst3::kResultOk);
  controller =
      host::ComPtr<vst3::IEditController>::query(component.get(), vst3::IEditController_iid);
}

host::ComPtr<vst3::IPlugView> instance::createView(const char* name) const {
  return host::ComPtr<vst3::IPlugView>(controller->vtbl->createView(controller.get(), name));
}

// The count can only be read from what release returns: at 2, addRef makes it 3 and release
// answers 2 again.
uint32_t instance::references() const {
  component->vtbl->addRef(component.get());
  return component->vtbl->release(component.get());
}

// The cast holds only for the main IPlugView face of a view from this library; the scale face has
// another address.
uintptr_t coreViewOf(vst3::IPlugView* view) {
  return reinterpret_cast<bridge::PlugView*>(view)->coreView;
}

uintptr_t tickHandleOf(vst3::ITimerHandler* timer) {
  return reinterpret_cast<bridge::PlugViewTimer*>(timer)->id;
}

// --- recording run loop ---

const vst3::IRunLoopVtbl recordingLoop::kVtbl = {
    &F::queryOwn<vst3::IRunLoop_iid>,
    &F::addRefSlot,
    &F::releaseSlot,
    &recordingLoop::registerEventHandler,
    &recordingLoop::unregisterEventHandler,
    &recordingLoop::registerTimer,
    &recordingLoop::unregisterTimer,
};

recordingLoop::recordingLoop() : face_{&kVtbl, this} {}
recordingLoop::~recordingLoop() {
  // Each entry still registered owns one reference on its handler, given back here.
  for (const registration& r : timers) viewtest::release(r.handler);
}

host::ObjectRef<recordingLoop> recordingLoop::create() {
  return host::ObjectRef<recordingLoop>(new recordingLoop);
}

void recordingLoop::fireAll() {
  std::vector<registration> now = timers;
  for (const registration& r : now) {
    // A tick may unregister a timer later in the snapshot, and its handler may then be gone;
    // entries no longer in the live list are skipped. Timers added during the round wait for the
    // next one.
    if (std::none_of(timers.begin(), timers.end(),
                     [&](const registration& t) { return t.handler == r.handler; })) {
      continue;
    }
    // If the tick unregisters its own timer, the list's reference goes at once; this extra one
    // keeps the handler alive until onTimer returns.
    if (holdDuringTick) viewtest::addRef(r.handler);
    r.handler->vtbl->onTimer(r.handler);
    if (holdDuringTick) viewtest::release(r.handler);
  }
}

// The caller owns the added reference and must release it.
vst3::ITimerHandler* recordingLoop::keepLast() {
  if (timers.empty()) return nullptr;
  viewtest::addRef(timers.back().handler);
  return timers.back().handler;
}

vst3::tresult recordingLoop::registerEventHandler(void*, vst3::IEventHandler*,
                                                  vst3::FileDescriptor) {
  return vst3::kNotImplemented;
}
vst3::tresult recordingLoop::unregisterEventHandler(void*, vst3::IEventHandler*) {
  return vst3::kNotImplemented;
}

vst3::tresult recordingLoop::registerTimer(void* self, vst3::ITimerHandler* h,
                                           vst3::TimerInterval ms) {
  recordingLoop* l = F::from(self);
  // Counted before the refusal, so registerCalls includes refused attempts.
  ++l->registerCalls;
  if (l->refuse) return vst3::kResultFalse;
  viewtest::addRef(h);
  l->timers.push_back({h, ms});
  return vst3::kResultOk;
}

vst3::tresult recordingLoop::unregisterTimer(void* self, vst3::ITimerHandler* h) {
  recordingLoop* l = F::from(self);
  ++l->unregisterCalls;
  auto it = std::find_if(l->timers.begin(), l->timers.end(),
                         [h](const registration& r) { return r.handler == h; });
  if (it == l->timers.end()) return vst3::kResultFalse;
  // The entry goes before the release, which may destroy the handler, so the list never points at
  // a dead one.
  l->timers.erase(it);
  viewtest::release(h);
  return vst3::kResultOk;
}

// --- fixture ---

void ViewTest::SetUp() {
  clearObservedCalls();
  // The fixture's instance already exists here, so this baseline includes its component and
  // controller references.
  instanceRefs_ = inst.references();
}

void ViewTest::TearDown() {
  // The maker captures the fixture, which is about to be destroyed, so it must not stay behind in
  // the global.
  setEditorMaker(nullptr);
  EXPECT_EQ(tarnic::liveViewHandleCount(), 0u);
  EXPECT_TRUE(loop->timers.empty());
  EXPECT_EQ(inst.references(), instanceRefs_);
  EXPECT_EQ(frame->refCount(), 1u);
  EXPECT_EQ(loop->refCount(), 2u);  // ours and the frame's
}

host::ComPtr<vst3::IPlugView> ViewTest::open() {
  host::ComPtr<vst3::IPlugView> v = inst.createView();
  EXPECT_TRUE(v);
  return v;
}

host::ComPtr<vst3::IPlugView> ViewTest::openAttached() {
  host::ComPtr<vst3::IPlugView> v = open();
  if (!v) return v;
  // The frame comes first because an editor may start a timer inside Attach, and the run loop is
  // reached through the frame.
  EXPECT_EQ(setFrame(v.get()), vst3::kResultOk);
  EXPECT_EQ(attach(v.get()), vst3::kResultOk);
  return v;
}

// The window id travels as the pointer's value; it is not the address of anything.
vst3::tresult attachX11(vst3::IPlugView* v) {
  return v->vtbl->attached(v, reinterpret_cast<void*>(kParent),
                           vst3::kPlatformTypeX11EmbedWindowID);
}

}  // namespace viewtest
