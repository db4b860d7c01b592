#include "lv2ui/lv2ui_instance.h"

#include <lv2/atom/atom.h>
#include <lv2/core/lv2.h>
#include <lv2/options/options.h>
#include <lv2/urid/urid.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <string_view>

#include "lv2bridge/lv2_features.h"
#include "support/format.h"
#include "tarnic/api/editor_window.h"
#include "tarnic/component/component_impl.h"
#include "tarnic/format_layer/core_errors.h"
#include "tarnic/instances/handles.h"
#include "tarnic/view/view_bridge.h"
#include "tarnic/view/view_host.h"

namespace lv2ui {
namespace {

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
  if (const LV2_Feature* parent = lv2bridge::findFeature(features, LV2_UI__parent)) {
    out.parent = reinterpret_cast<uintptr_t>(parent->data);
  }
  out.resize = static_cast<const LV2UI_Resize*>(lv2bridge::featureData(features, LV2_UI__resize));
  if (out.resize && !out.resize->ui_resize) out.resize = nullptr;
  out.touch = static_cast<const LV2UI_Touch*>(lv2bridge::featureData(features, LV2_UI__touch));
  if (out.touch && !out.touch->touch) out.touch = nullptr;
  out.scale = scaleOption(
      static_cast<const LV2_Options_Option*>(
          lv2bridge::featureData(features, LV2_OPTIONS__options)),
      static_cast<const LV2_URID_Map*>(lv2bridge::featureData(features, LV2_URID__map)));
  return out;
}

// The bridge's host side: the LV2 host's resize and our idle-driven timers.
class uiInstance::viewHost final : public tarnic::editorViewHost {
 public:
  explicit viewHost(std::weak_ptr<uiInstance> ui) : ui_(std::move(ui)) {}
  support::Error requestResize(tarnic::EditorSize size) override {
    std::shared_ptr<uiInstance> ui = ui_.lock();
    if (!ui) return tarnic::ErrNotImplemented();
    return ui->requestResize(size);
  }
  bool startTimer(tarnic::Handle tick, uint64_t, uintptr_t& timer) override {
    std::shared_ptr<uiInstance> ui = ui_.lock();
    if (!ui) return false;
    ui->startTimer(tick);
    timer = tick;
    return true;
  }
  void stopTimer(uintptr_t timer) override {
    if (std::shared_ptr<uiInstance> ui = ui_.lock()) ui->stopTimer(timer);
  }

 private:
  std::weak_ptr<uiInstance> ui_;
};

std::shared_ptr<uiInstance> uiInstance::create(int32_t classIndex, LV2UI_Write_Function write,
                                               LV2UI_Controller controller,
                                               const hostFeatures& features) {
  std::shared_ptr<uiInstance> ui(new uiInstance);
  ui->write_ = write;
  ui->controller_ = controller;
  ui->features_ = features;
  // The instance keeps the sink for its life, which ends in our destructor.
  ui->core_ = tarnic::CoreCreateHandle(classIndex, ui.get());
  if (ui->core_ == 0) return nullptr;
  tarnic::componentImpl* c = tarnic::implOf(tarnic::getComponent(ui->core_));
  if (!c) return nullptr;
  ui->ports_ = portMap(*c->processor);
  std::weak_ptr<uiInstance> weak = ui;
  ui->bridge_ = tarnic::newEditorViewBridge(*c, [&](tarnic::EditorSize size) {
    ui->size_ = size;
    return std::make_unique<viewHost>(weak);
  });
  if (!ui->bridge_) return nullptr;
  return ui;
}

uiInstance::~uiInstance() {
  close();
  bridge_.reset();
  if (core_ != 0) tarnic::CoreReleaseComponent(core_);
}

bool uiInstance::open() {
  if (closed_ || attached_ || features_.parent == 0) return false;
  std::shared_ptr<uiInstance> hold = shared_from_this();
  if (features_.scale) {
    if (auto* scalable = dynamic_cast<tarnic::ScalableEditor*>(bridge_->view.get())) {
      // Out of the editor's range: it keeps its own scale.
      (void)scalable->SetScaleFactor(*features_.scale);
    }
  }
  resizeAsked_ = false;
  if (!bridge_->attach(tarnic::PlatformX11EmbedWindowID, features_.parent)) return false;
  attached_ = true;
  if (closed_) return false;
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
  // Gestures the removal ends still reach the host; nothing goes after.
  std::shared_ptr<tarnic::editorViewBridge> bridge = bridge_;
  if (bridge) bridge->destroy();
  attached_ = false;
  timers_.clear();
  muted_ = true;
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
  std::shared_ptr<uiInstance> hold = shared_from_this();
  // A tick may stop timers or start others: each due one is looked up again.
  const std::vector<tarnic::Handle> due = timers_;
  for (tarnic::Handle tick : due) {
    if (closed_) break;
    if (std::find(timers_.begin(), timers_.end(), tick) != timers_.end()) {
      tarnic::CorePlugViewTimerTick(tick);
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
  std::shared_ptr<uiInstance> hold = shared_from_this();
  if (bridge_->view->Resize(size)) return 1;
  size_ = size;
  return 0;
}

uintptr_t uiInstance::widget() const {
  auto* windowed = dynamic_cast<tarnic::NativeWindowEditor*>(bridge_->view.get());
  return windowed && attached_ ? windowed->WindowID() : 0;
}

int uiInstance::setVisible(bool visible) {
  if (closed_ || gone_ || !attached_) return 1;
  auto* embedded = dynamic_cast<tarnic::EmbeddedEditor*>(bridge_->view.get());
  if (!embedded) return 1;
  return (visible ? embedded->Show() : embedded->Hide()) ? 1 : 0;
}

support::Error uiInstance::requestResize(tarnic::EditorSize size) {
  if (closed_ || !features_.resize) return tarnic::ErrNotImplemented();
  if (size.Width <= 0 || size.Height <= 0) return tarnic::ErrInvalidArgument();
  std::shared_ptr<uiInstance> hold = shared_from_this();
  resizeAsked_ = true;
  const int result = features_.resize->ui_resize(features_.resize->handle, size.Width, size.Height);
  if (result != 0) return support::errorf("host ui_resize returned %d", result);
  if (closed_) return tarnic::ErrNotImplemented();
  // An LV2 host that agrees calls nothing back: the agreed size is the new
  // one (unless the host gave it through our resize interface meanwhile).
  if (size_ == size) return {};
  if (support::Error err = bridge_->view->Resize(size)) return err;
  size_ = size;
  return {};
}

void uiInstance::stopTimer(tarnic::Handle tick) {
  auto it = std::find(timers_.begin(), timers_.end(), tick);
  if (it != timers_.end()) timers_.erase(it);
}

void uiInstance::PerformEdit(uint32_t id, double normalized) {
  const std::optional<uint32_t> port = ports_.portOf(id);
  if (muted_ || !port || !write_) return;
  const auto plain =
      static_cast<float>(tarnic::CoreEditControllerNormalizedParamToPlain(core_, id, normalized));
  std::shared_ptr<uiInstance> hold = weak_from_this().lock();
  write_(controller_, *port, sizeof plain, 0, &plain);
}

void uiInstance::touch(uint32_t id, bool grabbed) {
  const std::optional<uint32_t> port = ports_.portOf(id);
  if (muted_ || !port || !features_.touch) return;
  std::shared_ptr<uiInstance> hold = weak_from_this().lock();
  features_.touch->touch(features_.touch->handle, *port, grabbed);
}

}  // namespace lv2ui
