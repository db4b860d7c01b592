#include "lv2ui/lv2ui_instance.h"

#include <lv2/atom/atom.h>
#include <lv2/core/lv2.h>
#include <lv2/options/options.h>
#include <lv2/urid/urid.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string_view>

#include "support/format.h"
#include "tarnic/api/editor_window.h"
#include "tarnic/api/plugin.h"
#include "tarnic/component/component_impl.h"
#include "tarnic/format_layer/core_errors.h"
#include "tarnic/instances/handles.h"

namespace lv2ui {
namespace {

const void* featureData(const LV2_Feature* const* features, const char* uri) {
  if (!features) return nullptr;
  for (const LV2_Feature* const* f = features; *f; ++f) {
    if ((*f)->URI && std::strcmp((*f)->URI, uri) == 0) return (*f)->data;
  }
  return nullptr;
}

bool hasFeature(const LV2_Feature* const* features, const char* uri) {
  if (!features) return false;
  for (const LV2_Feature* const* f = features; *f; ++f) {
    if ((*f)->URI && std::strcmp((*f)->URI, uri) == 0) return true;
  }
  return false;
}

// ui:scaleFactor among the host's options, as a float or a double.
std::optional<float> scaleOption(const LV2_Options_Option* options, const LV2_URID_Map* map) {
  if (!options || !map || !map->map) return std::nullopt;
  const LV2_URID key = map->map(map->handle, LV2_UI__scaleFactor);
  const LV2_URID floatType = map->map(map->handle, LV2_ATOM__Float);
  const LV2_URID doubleType = map->map(map->handle, LV2_ATOM__Double);
  for (const LV2_Options_Option* o = options; o->key != 0 || o->value != nullptr; ++o) {
    if (o->key != key || !o->value || o->context != LV2_OPTIONS_INSTANCE) continue;
    double v = 0;
    if (o->type == floatType && o->size == sizeof(float)) {
      float f;
      std::memcpy(&f, o->value, sizeof f);
      v = f;
    } else if (o->type == doubleType && o->size == sizeof(double)) {
      std::memcpy(&v, o->value, sizeof v);
    } else {
      continue;
    }
    // A factor the editor could not be told of is no factor at all.
    if (std::isfinite(v) && v > 0 && v <= std::numeric_limits<float>::max()) {
      return static_cast<float>(v);
    }
  }
  return std::nullopt;
}

}  // namespace

hostFeatures readFeatures(const LV2_Feature* const* features) {
  hostFeatures out;
  // The parent's data is the window id itself; a null id is still an id
  // the host meant, but no window to embed into.
  if (hasFeature(features, LV2_UI__parent)) {
    out.parent = reinterpret_cast<uintptr_t>(featureData(features, LV2_UI__parent));
  }
  out.resize = static_cast<const LV2UI_Resize*>(featureData(features, LV2_UI__resize));
  if (out.resize && !out.resize->ui_resize) out.resize = nullptr;
  out.touch = static_cast<const LV2UI_Touch*>(featureData(features, LV2_UI__touch));
  if (out.touch && !out.touch->touch) out.touch = nullptr;
  out.scale = scaleOption(
      static_cast<const LV2_Options_Option*>(featureData(features, LV2_OPTIONS__options)),
      static_cast<const LV2_URID_Map*>(featureData(features, LV2_URID__map)));
  return out;
}

// The component handler's table: gestures to the host, the rest ignored.
struct editCalls {
  static uiInstance* owner(void* self) { return static_cast<editHandler*>(self)->owner; }
  static vst3::tresult queryInterface(void* self, const uint8_t* iid, void** obj) {
    if (!obj) return vst3::kInvalidArgument;
    if (iid && (std::memcmp(iid, vst3::IComponentHandler_iid.bytes, 16) == 0 ||
                std::memcmp(iid, vst3::FUnknown_iid.bytes, 16) == 0)) {
      addRef(self);
      *obj = self;
      return vst3::kResultOk;
    }
    *obj = nullptr;
    return vst3::kNoInterface;
  }
  // The handler lives as long as its UI instance, which takes it back from
  // the core before it goes; the count only keeps the protocol.
  static uint32_t addRef(void* self) { return ++static_cast<editHandler*>(self)->refs; }
  static uint32_t release(void* self) {
    auto* h = static_cast<editHandler*>(self);
    return h->refs > 0 ? --h->refs : 0;
  }
  static vst3::tresult beginEdit(void* self, vst3::ParamID id) {
    owner(self)->sendTouch(id, true);
    return vst3::kResultOk;
  }
  static vst3::tresult performEdit(void* self, vst3::ParamID id, vst3::ParamValue value) {
    owner(self)->sendEdit(id, value);
    return vst3::kResultOk;
  }
  static vst3::tresult endEdit(void* self, vst3::ParamID id) {
    owner(self)->sendTouch(id, false);
    return vst3::kResultOk;
  }
  static vst3::tresult restartComponent(void*, int32_t) { return vst3::kResultOk; }
  static constexpr vst3::IComponentHandlerVtbl table{queryInterface, addRef,  release,
                                                     beginEdit,      performEdit, endEdit,
                                                     restartComponent};
};

std::shared_ptr<uiInstance> uiInstance::create(int32_t classIndex, LV2UI_Write_Function write,
                                               LV2UI_Controller controller,
                                               const hostFeatures& features) {
  std::shared_ptr<uiInstance> ui(new uiInstance);
  ui->core_ = tarnic::CoreCreateHandle(classIndex);
  if (ui->core_ == 0) return nullptr;
  tarnic::componentImpl* c = tarnic::implOf(tarnic::getComponent(ui->core_));
  if (!c) return nullptr;
  auto* provider = dynamic_cast<tarnic::EditorProvider*>(c->processor.get());
  if (!provider) return nullptr;
  ui->write_ = write;
  ui->controller_ = controller;
  ui->features_ = features;
  ui->ports_ = portMap(*c);
  ui->handler_.face.vtbl = &editCalls::table;
  ui->handler_.owner = ui.get();
  ui->view_ = provider->CreateEditor(ui->context());
  if (!ui->view_) return nullptr;
  ui->size_ = ui->view_->InitialSize();
  if (ui->size_.Width < 1 || ui->size_.Height < 1) return nullptr;
  tarnic::CoreEditControllerSetComponentHandler(ui->core_, &ui->handler_.face);
  return ui;
}

uiInstance::~uiInstance() {
  close();
  view_.reset();
  if (core_ != 0) tarnic::CoreReleaseComponent(core_);
}

tarnic::EditorContext uiInstance::context() {
  std::weak_ptr<uiInstance> weak = weak_from_this();
  tarnic::EditorContext ctx;
  ctx.Parameters = tarnic::EditorParameters(core_);
  ctx.resize = [weak](tarnic::EditorSize size) -> support::Error {
    std::shared_ptr<uiInstance> ui = weak.lock();
    if (!ui) return tarnic::ErrNotImplemented();
    return ui->requestResize(size);
  };
  ctx.startTimer = [weak](std::chrono::nanoseconds interval, tarnic::EditorTick tick)
      -> std::pair<tarnic::EditorTimerStop, support::Error> {
    if (!tick || interval.count() <= 0) return {nullptr, tarnic::ErrInvalidArgument()};
    std::shared_ptr<uiInstance> ui = weak.lock();
    if (!ui) return {nullptr, tarnic::ErrNotImplemented()};
    return ui->startTimer(std::move(tick));
  };
  // LV2 has no dirty mark for a UI: the host sees the port writes.
  ctx.markDirty = []() -> support::Error { return tarnic::ErrNotImplemented(); };
  return ctx;
}

bool uiInstance::open() {
  if (closed_ || attached_ || features_.parent == 0) return false;
  if (!view_->SupportsPlatform(tarnic::PlatformX11EmbedWindowID)) return false;
  if (features_.scale) {
    if (auto* scalable = dynamic_cast<tarnic::ScalableEditor*>(view_.get())) {
      // Out of the editor's range: it keeps its own scale.
      (void)scalable->SetScaleFactor(*features_.scale);
    }
  }
  std::shared_ptr<uiInstance> hold = weak_from_this().lock();
  attaching_ = true;
  resizeAsked_ = false;
  const support::Error err = view_->Attach(tarnic::PlatformX11EmbedWindowID, features_.parent);
  attaching_ = false;
  if (err || closed_) {
    timers_.clear();
    if (!err) view_->Remove();
    return false;
  }
  attached_ = true;
  // The host learns the size it must give the parent; an editor that asked
  // for its size while attaching has told it already.
  if (!resizeAsked_ && features_.resize) {
    features_.resize->ui_resize(features_.resize->handle, size_.Width, size_.Height);
  }
  return !closed_;
}

void uiInstance::close() {
  if (closed_) return;
  closed_ = true;
  std::shared_ptr<tarnic::EditorView> view = view_;
  if (attached_) {
    attached_ = false;
    timers_.clear();
    view->Remove();
  }
  timers_.clear();
  // Gestures the removal ended have reached the host; nothing more goes.
  if (core_ != 0) tarnic::CoreEditControllerSetComponentHandler(core_, nullptr);
}

void uiInstance::portEvent(uint32_t port, uint32_t size, uint32_t format, const void* buffer) {
  if (closed_ || format != 0 || size != sizeof(float) || !buffer) return;
  const std::optional<uint32_t> id = ports_.idOf(port);
  if (!id) return;
  float plain;
  std::memcpy(&plain, buffer, sizeof plain);
  if (!std::isfinite(plain)) return;
  const double normalized = tarnic::CoreEditControllerPlainParamToNormalized(core_, *id, plain);
  // The editor's next tick sees the new value and repaints.
  tarnic::CoreEditControllerSetParamNormalized(core_, *id, normalized);
}

int uiInstance::idle() {
  if (closed_ || gone_) return 1;
  if (!attached_) return 0;
  std::shared_ptr<uiInstance> hold = weak_from_this().lock();
  std::vector<uint64_t> due;
  due.reserve(timers_.size());
  for (const timer& t : timers_) due.push_back(t.id);
  for (uint64_t id : due) {
    if (closed_) break;
    for (const timer& t : timers_) {
      if (t.id != id) continue;
      // Held for the tick, which may stop its own timer.
      std::shared_ptr<tarnic::EditorTick> tick = t.tick;
      (*tick)();
      break;
    }
  }
  // The editor stops its timer when its window goes (the parent destroyed
  // under it): the UI is closed then.
  if (!closed_ && timers_.empty()) {
    attached_ = false;
    gone_ = true;
  }
  return closed_ || gone_ ? 1 : 0;
}

int uiInstance::hostResized(int width, int height) {
  if (closed_ || width < 1 || height < 1) return 1;
  const tarnic::EditorSize size{width, height};
  if (size == size_) return 0;
  std::shared_ptr<uiInstance> hold = weak_from_this().lock();
  if (view_->Resize(size)) return 1;
  size_ = size;
  return 0;
}

uintptr_t uiInstance::widget() const {
  auto* embedded = dynamic_cast<tarnic::EmbeddedEditor*>(view_.get());
  return embedded && attached_ ? embedded->WindowID() : 0;
}

support::Error uiInstance::requestResize(tarnic::EditorSize size) {
  if (closed_ || !features_.resize) return tarnic::ErrNotImplemented();
  if (size.Width <= 0 || size.Height <= 0) return tarnic::ErrInvalidArgument();
  std::shared_ptr<uiInstance> hold = weak_from_this().lock();
  resizeAsked_ = true;
  const int result = features_.resize->ui_resize(features_.resize->handle, size.Width, size.Height);
  if (result != 0) return support::errorf("host ui_resize returned %d", result);
  if (closed_) return tarnic::ErrNotImplemented();
  // LV2 has no size callback to the UI after an agreed resize: the agreed
  // size is the new one.
  if (support::Error err = view_->Resize(size)) return err;
  size_ = size;
  return {};
}

std::pair<tarnic::EditorTimerStop, support::Error> uiInstance::startTimer(tarnic::EditorTick tick) {
  if (closed_ || (!attaching_ && !attached_)) return {nullptr, tarnic::ErrNotImplemented()};
  const uint64_t id = nextTimer_++;
  timers_.push_back({id, std::make_shared<tarnic::EditorTick>(std::move(tick))});
  std::weak_ptr<uiInstance> weak = weak_from_this();
  tarnic::EditorTimerStop stop = [weak, id] {
    if (std::shared_ptr<uiInstance> ui = weak.lock()) ui->stopTimer(id);
  };
  return {std::move(stop), {}};
}

void uiInstance::stopTimer(uint64_t id) {
  for (auto it = timers_.begin(); it != timers_.end(); ++it) {
    if (it->id == id) {
      timers_.erase(it);
      return;
    }
  }
}

void uiInstance::sendEdit(uint32_t id, double normalized) {
  const std::optional<uint32_t> port = ports_.portOf(id);
  if (!port || !write_) return;
  const auto plain =
      static_cast<float>(tarnic::CoreEditControllerNormalizedParamToPlain(core_, id, normalized));
  std::shared_ptr<uiInstance> hold = weak_from_this().lock();
  write_(controller_, *port, sizeof plain, 0, &plain);
}

void uiInstance::sendTouch(uint32_t id, bool grabbed) {
  const std::optional<uint32_t> port = ports_.portOf(id);
  if (!port || !features_.touch) return;
  std::shared_ptr<uiInstance> hold = weak_from_this().lock();
  features_.touch->touch(features_.touch->handle, *port, grabbed);
}

}  // namespace lv2ui
