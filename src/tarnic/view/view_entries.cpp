// The core's plug view entries. Each runs under the fatal-error guard and
// holds the view bridge for the length of the call, so a host that releases
// the view from inside (through resizeView) cannot free it under us.
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>

#include "support/format.h"
#include "tarnic/component/component_impl.h"
#include "tarnic/format_layer/core_entries.h"
#include "tarnic/instances/guard.h"
#include "tarnic/instances/handles.h"
#include "tarnic/view/view_bridge.h"
#include "tarnic/view/view_handles.h"

namespace tarnic {
namespace {

// Also stands for a true answer, since kResultOk and kResultTrue are both 0.
constexpr vst3::tresult ok = vst3::kResultOk;
// A refusal or an editor error, kept apart from invalid, which reports arguments the entry rejects
// itself.
constexpr vst3::tresult fail = vst3::kResultFalse;
constexpr vst3::tresult invalid = vst3::kInvalidArgument;

// Looks the handle up and takes a share of the bridge under the map's lock. An unknown handle, or
// one that names a timer tick, panics, so callers use the result without a null check.
std::shared_ptr<editorViewBridge> bridgeOf(Handle v) {
  std::shared_ptr<editorViewBridge> b = viewBridgeOf(v);
  if (!b) panic(support::errorf("tarnic: no view under handle %d", v));
  return b;
}

// The rect the VST3 host last agreed; a handle made by another format's
// layer has none.
vst3::ViewRect& rectOf(const editorViewBridge& b) {
  // The reference points into the host object the bridge owns, so it is valid only while the
  // caller holds the bridge. That object stays in place after destroy().
  vst3ViewHost* host = b.vst3Host();
  if (!host) panic(support::errorf("tarnic: view has no VST3 host"));
  return host->rect;
}

// The editor's optional capability, or null.
template <class Capability>
Capability* capability(const editorViewBridge& b) {
  // A cross-cast from the editor's base to an optional interface. The pointer is borrowed from the
  // bridge's view and must not outlive it.
  return dynamic_cast<Capability*>(b.view.get());
}

// Takes 64 bits so that callers can test a sum or difference of two int32 edges before narrowing
// it.
bool fitsInt32(int64_t v) {
  return v >= std::numeric_limits<int32_t>::min() && v <= std::numeric_limits<int32_t>::max();
}

}  // namespace

std::shared_ptr<editorViewBridge> newEditorViewBridge(
    componentImpl& c, const std::function<std::unique_ptr<editorViewHost>(EditorSize)>& host) {
  auto* provider = dynamic_cast<EditorProvider*>(c.processor.get());
  if (!provider) return nullptr;
  // Must be owned by a shared_ptr before context() runs, because the context's actions capture
  // weak_from_this(). No host is connected yet, so a resize or timer request made inside
  // CreateEditor gets ErrNotImplemented.
  auto bridge = std::make_shared<editorViewBridge>(c);
  std::shared_ptr<EditorView> view = provider->CreateEditor(bridge->context());
  if (!view) return nullptr;
  // From a 0, 0 origin any positive int32 size has representable edges.
  const EditorSize size = view->InitialSize();
  if (size.Width < 1 || size.Height < 1) return nullptr;
  bridge->view = std::move(view);
  // Called only after the size has passed, so the factory never sees a size below 1 x 1. Every
  // early return drops the bridge, and with it the bridge's share of the editor.
  std::unique_ptr<editorViewHost> h = host(size);
  if (!h) return nullptr;
  bridge->connect(std::move(h));
  return bridge;
}

bool hasEditor(componentImpl& c) {
  return newEditorViewBridge(c, [](EditorSize) -> std::unique_ptr<editorViewHost> {
           // A placeholder host with no native view, needed only because a null one would read as
           // "no editor". The bridge and its host are gone when the comparison ends.
           return std::make_unique<vst3ViewHost>(nullptr, EditorSize{1, 1});
         }) != nullptr;
}

// Returns 0 for no view, which no real handle can equal because they start at 1. The map holds the
// bridge from registration until CorePlugViewDestroy.
Handle CoreEditControllerCreateView(Handle h, vst3::IPlugView* native, uint8_t* scalable) {
  return recoverPanic("CoreEditControllerCreateView", [&]() -> Handle {
    componentImpl* c = implOf(getComponent(h));
    if (!c) return 0;
    c->trace("IEditController.createView");
    std::shared_ptr<editorViewBridge> bridge =
        newEditorViewBridge(*c, [native](EditorSize size) -> std::unique_ptr<editorViewHost> {
          return std::make_unique<vst3ViewHost>(native, size);
        });
    if (!bridge) return 0;
    // Written only when the editor scales, so the caller must clear the flag beforehand.
    if (scalable && capability<ScalableEditor>(*bridge)) *scalable = 1;
    return registerViewBridge(std::move(bridge));
  });
}

void CorePlugViewDestroy(Handle v) {
  recoverPanic("CorePlugViewDestroy", [&] {
    std::shared_ptr<editorViewBridge> b = bridgeOf(v);
    // The slot is freed however the removal ends.
    struct forget {
      Handle v;
      // Declared after b, so it runs first: the slot goes while b still holds the bridge, whose
      // own destructor then runs outside the map operation.
      ~forget() { deleteViewHandle(v); }
    } slot{v};
    b->destroy();
  });
}

vst3::tresult CorePlugViewSupportsPlatform(Handle v, const char* type) {
  return recoverPanicResult("CorePlugViewSupportsPlatform", [&]() -> vst3::tresult {
    std::shared_ptr<editorViewBridge> b = bridgeOf(v);
    if (!type) return fail;
    return b->view->SupportsPlatform(type) ? ok : fail;
  });
}

vst3::tresult CorePlugViewAttach(Handle v, void* parent, const char* type) {
  return recoverPanicResult("CorePlugViewAttach", [&]() -> vst3::tresult {
    std::shared_ptr<editorViewBridge> b = bridgeOf(v);
    if (!parent || !type) return invalid;
    // A false from attach covers an editor already attached, an unsupported platform and a failed
    // Attach alike.
    return b->attach(type, reinterpret_cast<uintptr_t>(parent)) ? ok : fail;
  });
}

vst3::tresult CorePlugViewRemove(Handle v) {
  return recoverPanicResult("CorePlugViewRemove",
                            [&]() -> vst3::tresult { return bridgeOf(v)->remove() ? ok : fail; });
}

vst3::tresult CorePlugViewGetSize(Handle v, vst3::ViewRect* rect) {
  return recoverPanicResult("CorePlugViewGetSize", [&]() -> vst3::tresult {
    std::shared_ptr<editorViewBridge> b = bridgeOf(v);
    if (!rect) return invalid;
    *rect = rectOf(*b);
    return ok;
  });
}

vst3::tresult CorePlugViewResize(Handle v, vst3::ViewRect* rect) {
  return recoverPanicResult("CorePlugViewResize", [&]() -> vst3::tresult {
    std::shared_ptr<editorViewBridge> b = bridgeOf(v);
    if (!rect) return invalid;
    // Copied up front, so the rect stored at the end is the one that was checked, whatever happens
    // to the host's struct during the editor call.
    const vst3::ViewRect wanted = *rect;
    // Widened first because the edges can be further apart than int32 holds: left -2147483648 and
    // right 2147483647 give 4294967295, which is refused.
    const int64_t width = int64_t{wanted.right} - wanted.left;
    const int64_t height = int64_t{wanted.bottom} - wanted.top;
    if (width <= 0 || height <= 0 || !fitsInt32(width) || !fitsInt32(height)) return invalid;
    // Fetched before the editor is called, so a view without a VST3 host panics with its editor
    // untouched.
    vst3::ViewRect& agreed = rectOf(*b);
    // A set error means the editor refused; the agreed rect then keeps its old value.
    if (b->view->Resize({static_cast<int32_t>(width), static_cast<int32_t>(height)})) return fail;
    agreed = wanted;
    return ok;
  });
}

vst3::tresult CorePlugViewCanResize(Handle v) {
  return recoverPanicResult("CorePlugViewCanResize", [&]() -> vst3::tresult {
    return capability<ResizableEditor>(*bridgeOf(v)) ? vst3::kResultTrue : fail;
  });
}

vst3::tresult CorePlugViewConstrainSize(Handle v, vst3::ViewRect* rect) {
  return recoverPanicResult("CorePlugViewConstrainSize", [&]() -> vst3::tresult {
    std::shared_ptr<editorViewBridge> b = bridgeOf(v);
    if (!rect) return invalid;
    const int64_t width = int64_t{rect->right} - rect->left;
    const int64_t height = int64_t{rect->bottom} - rect->top;
    // Only the range is checked here. Unlike in CorePlugViewResize, a zero or negative size goes
    // on to the editor to be constrained.
    if (!fitsInt32(width) || !fitsInt32(height)) return invalid;
    auto* resizable = capability<ResizableEditor>(*b);
    if (!resizable) return fail;
    const EditorSize c =
        resizable->ConstrainSize({static_cast<int32_t>(width), static_cast<int32_t>(height)});
    // The top left corner stays put and the far edges move: left 100 and right 500 ask for 400,
    // and an answer of 300 gives right 400.
    const int64_t right = int64_t{rect->left} + c.Width;
    const int64_t bottom = int64_t{rect->top} + c.Height;
    // Tested before either edge is written, so a failed call leaves the host's rect unchanged.
    if (c.Width < 1 || c.Height < 1 || !fitsInt32(right) || !fitsInt32(bottom)) return fail;
    rect->right = static_cast<int32_t>(right);
    rect->bottom = static_cast<int32_t>(bottom);
    return ok;
  });
}

// Takes a tick handle, not a view handle. Both kinds share one map, and a view handle passed here
// finds no action and is ignored.
void CorePlugViewTimerTick(Handle id) {
  recoverPanic("CorePlugViewTimerTick", [&] {
    // A stopped timer's handle is gone; a tick the host still delivers for
    // it is late, not a fault.
    std::shared_ptr<editorTickAction> action = tickActionOf(id);
    if (!action) return;
    // Both held for the tick: it may stop its own timer or have the host
    // release the view.
    std::shared_ptr<editorViewBridge> b = action->bridge.lock();
    if (b) action->tick();
  });
}

vst3::tresult CorePlugViewWheel(Handle v, float distance) {
  return recoverPanicResult("CorePlugViewWheel", [&]() -> vst3::tresult {
    std::shared_ptr<editorViewBridge> b = bridgeOf(v);
    auto* input = capability<EditorInput>(*b);
    // Input counts only while fully attached; during Attach or Remove it is refused without
    // reaching the editor.
    if (b->attachment != editorAttached || !input) return fail;
    return input->OnWheel(distance) ? ok : fail;
  });
}

vst3::tresult CorePlugViewKey(Handle v, char16_t key, int16_t code, int16_t modifiers, bool down) {
  return recoverPanicResult("CorePlugViewKey", [&]() -> vst3::tresult {
    std::shared_ptr<editorViewBridge> b = bridgeOf(v);
    auto* input = capability<EditorInput>(*b);
    if (b->attachment != editorAttached || !input) return fail;
    // False from the editor means the key was not used, and the host is told so through
    // kResultFalse.
    return input->OnKey({static_cast<uint16_t>(key), code, modifiers}, down) ? ok : fail;
  });
}

vst3::tresult CorePlugViewFocus(Handle v, bool focused) {
  return recoverPanicResult("CorePlugViewFocus", [&]() -> vst3::tresult {
    std::shared_ptr<editorViewBridge> b = bridgeOf(v);
    auto* input = capability<EditorInput>(*b);
    if (b->attachment != editorAttached || !input) return fail;
    input->OnFocus(focused);
    return ok;
  });
}

vst3::tresult CorePlugViewScale(Handle v, float factor) {
  return recoverPanicResult("CorePlugViewScale", [&]() -> vst3::tresult {
    std::shared_ptr<editorViewBridge> b = bridgeOf(v);
    // The finite test is needed for NaN, which would pass the comparison with 0. There is no
    // attachment check, so a factor may arrive before the editor is attached.
    if (!std::isfinite(factor) || factor <= 0) return invalid;
    auto* scalable = capability<ScalableEditor>(*b);
    if (!scalable) return fail;
    // SetScaleFactor returns an error, so a set value means failure, the reverse of the bool
    // results above.
    return scalable->SetScaleFactor(factor) ? fail : ok;
  });
}

}  // namespace tarnic
