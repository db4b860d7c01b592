// The edit controller, the program list and the unit face of the delay, as a
// host sees them through the built bundle.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "host/com.h"
#include "host/component_handler.h"
#include "host/driver.h"
#include "host/memory_stream.h"
#include "host/module.h"
#include "support/utf16.h"
#include "vst3/component_interfaces.h"
#include "vst3/controller_interfaces.h"

namespace {

using host::ComPtr;

class BundleTest : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    support::Error err = host::Module::Load(CORVEL_BUNDLE_DIR, &module_);
    ASSERT_FALSE(err) << err.message();
  }
  static void TearDownTestSuite() { module_.reset(); }

  struct instance {
    ComPtr<vst3::IComponent> component;
    ComPtr<vst3::IEditController> controller;
    const vst3::IEditControllerVtbl* c() const { return controller->vtbl; }
    vst3::IEditController* ctl() const { return controller.get(); }
  };

  static instance create(const char* className) {
    instance inst;
    const host::ClassInfo* cls = module_->findClass(className);
    EXPECT_NE(cls, nullptr) << className;
    if (!cls) return inst;
    vst3::IPluginFactory* f = module_->factory();
    void* obj = nullptr;
    EXPECT_EQ(f->vtbl->createInstance(f, cls->cid.data(), vst3::IComponent_iid.bytes, &obj),
              vst3::kResultOk);
    inst.component = ComPtr<vst3::IComponent>(static_cast<vst3::IComponent*>(obj));
    if (!inst.component) return inst;
    EXPECT_EQ(inst.component->vtbl->initialize(inst.component.get(), nullptr), vst3::kResultOk);
    inst.controller =
        ComPtr<vst3::IEditController>::query(inst.component.get(), vst3::IEditController_iid);
    EXPECT_TRUE(inst.controller);
    return inst;
  }

  static std::string text(const instance& inst, uint32_t id, double value) {
    vst3::String128 s{};
    EXPECT_EQ(inst.c()->getParamStringByValue(inst.ctl(), id, value, s), vst3::kResultOk);
    return support::takeUTF16(s);
  }
  // (result, value) of getParamValueByString; value starts at -7.
  static std::pair<vst3::tresult, double> parse(const instance& inst, uint32_t id,
                                                const std::string& s) {
    std::u16string units = support::toUTF16(s);
    units.push_back(0);
    double v = -7;
    vst3::tresult r = inst.c()->getParamValueByString(inst.ctl(), id, units.data(), &v);
    return {r, v};
  }
  static std::vector<uint8_t> componentState(const instance& inst) {
    auto s = host::MemoryStream::create();
    EXPECT_EQ(inst.component->vtbl->getState(inst.component.get(), s->stream()), vst3::kResultOk);
    return s->data();
  }

  static inline std::unique_ptr<host::Module> module_;
};

TEST_F(BundleTest, HostPanelRoundOverEveryParameter) {
  struct Param {
    uint32_t id;
    const char* title;
    const char* shortTitle;
    const char* units;
    int32_t steps;
    double defaultValue;
    int32_t flags;
  };
  const Param params[] = {
      {0, "Delay Length", "Length", "Samples", 44100, 0.01, 1},
      {1, "Feedback", "FB", "%", 0, 0, 1},
      {2, "Invert Feedback", "Invert", "", 1, 0, 1},
      {3, "Dry Mix", "Dry Mix", "%", 0, 0, 1},
      {4, "Wet Mix", "Wet Mix", "%", 0, 1, 1},
      {5, "Program", "Program", "", 2, 0, 1 | 8 | 0x8000},
  };
  instance inst = create("Corvel (Host Panel)");
  ASSERT_TRUE(inst.controller);
  ASSERT_EQ(inst.c()->getParameterCount(inst.ctl()), 6);
  for (int32_t i = 0; i < 6; ++i) {
    const Param& want = params[i];
    SCOPED_TRACE(want.title);
    vst3::ParameterInfo info{};
    ASSERT_EQ(inst.c()->getParameterInfo(inst.ctl(), i, &info), vst3::kResultOk);
    EXPECT_EQ(info.id, want.id);
    EXPECT_EQ(support::takeUTF16(info.title), want.title);
    EXPECT_EQ(support::takeUTF16(info.shortTitle), want.shortTitle);
    EXPECT_EQ(support::takeUTF16(info.units), want.units);
    EXPECT_EQ(info.stepCount, want.steps);
    EXPECT_EQ(info.defaultNormalizedValue, want.defaultValue);
    EXPECT_EQ(info.unitId, 0);
    EXPECT_EQ(info.flags, want.flags);
    EXPECT_EQ(inst.c()->getParamNormalized(inst.ctl(), want.id), want.defaultValue);
  }
  vst3::ParameterInfo info{};
  EXPECT_EQ(inst.c()->getParameterInfo(inst.ctl(), 6, &info), vst3::kResultFalse);
  EXPECT_EQ(inst.c()->getParameterInfo(inst.ctl(), -1, &info), vst3::kResultFalse);

  struct Text {
    uint32_t id;
    double normalized;
    const char* shown;
  };
  const Text texts[] = {
      {0, 0.01, "441"}, {0, 1, "44100"},    {1, 0.5, "50.00"}, {2, 1, "1"},
      {2, 0, "0"},      {3, 0.25, "25.00"}, {4, 1, "100.00"},  {5, 0.5, "Init"},
  };
  for (const Text& t : texts) EXPECT_EQ(text(inst, t.id, t.normalized), t.shown) << t.id;
  vst3::String128 s{};
  EXPECT_EQ(inst.c()->getParamStringByValue(inst.ctl(), 99, 0.5, s), vst3::kResultFalse);
  EXPECT_EQ(inst.c()->getParamStringByValue(inst.ctl(), 1, 0.5, nullptr), vst3::kInvalidArgument);

  struct Parse {
    uint32_t id;
    const char* text;
    vst3::tresult result;
    double value;  // -7: untouched
  };
  const Parse parses[] = {
      {0, "441", 0, 0.01},   {1, "50", 0, 0.5},  {2, "1", 0, 1},
      {3, "12.5", 0, 0.125}, {5, "init", 0, 0},  {1, "abc", 1, -7},
      {1, " 50", 1, -7},     {5, "Hard", 1, -7}, {99, "1", 1, -7},
  };
  for (const Parse& p : parses) {
    auto [r, v] = parse(inst, p.id, p.text);
    EXPECT_EQ(r, p.result) << p.id << " " << p.text;
    EXPECT_EQ(v, p.value) << p.id << " " << p.text;
  }

  EXPECT_EQ(inst.c()->normalizedParamToPlain(inst.ctl(), 0, 0.5), 22050);
  EXPECT_EQ(inst.c()->normalizedParamToPlain(inst.ctl(), 5, 1), 2);
  EXPECT_EQ(inst.c()->plainParamToNormalized(inst.ctl(), 0, 441), 0.01);
  EXPECT_EQ(inst.c()->plainParamToNormalized(inst.ctl(), 1, 25), 0.25);
  EXPECT_EQ(inst.c()->normalizedParamToPlain(inst.ctl(), 99, 0.3), 0.3);
  EXPECT_EQ(inst.c()->plainParamToNormalized(inst.ctl(), 99, 42), 42);

  struct Set {
    uint32_t id;
    double value;
    vst3::tresult result;
    double after;
  };
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const Set sets[] = {
      {1, 0.25, 0, 0.25}, {1, 1.5, 0, 1},     {1, nan, 1, 1},
      {1, -2, 0, 0},      {3, 0.75, 0, 0.75}, {99, 0.5, 1, 0},
  };
  for (const Set& t : sets) {
    EXPECT_EQ(inst.c()->setParamNormalized(inst.ctl(), t.id, t.value), t.result) << t.id;
    EXPECT_EQ(inst.c()->getParamNormalized(inst.ctl(), t.id), t.after) << t.id;
  }
}

TEST_F(BundleTest, MainClassShowsTheSwitchAsOnOff) {
  instance inst = create("Corvel");
  ASSERT_TRUE(inst.controller);
  EXPECT_EQ(text(inst, 2, 1), "On");
  EXPECT_EQ(text(inst, 2, 0), "Off");
  EXPECT_EQ(parse(inst, 2, " YES "), std::make_pair(vst3::kResultOk, 1.0));
  EXPECT_EQ(parse(inst, 2, "2").first, vst3::kResultFalse);
}

// The fault: "nan" and the infinities parsed as 0 or 1, a non-finite
// setParamNormalized and a text call with nowhere to write answered
// success while doing nothing.
TEST_F(BundleTest, NonFiniteTextsAndValuesAndMissingBuffersAreNotASuccess) {
  const char* spellings[] = {
      "nan",       "NaN",   "-nan",  "+nan",     "nan(1)",       "inf",
      "-inf",      "+inf",  "INF",   "infinity", "Infinity",     "-Infinity",
      "+infinity", " inf ", "inf %", "nan %",    "-inf Samples",
  };
  const double inf = std::numeric_limits<double>::infinity();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  for (const char* cls : {"Corvel", "Corvel (Host Panel)"}) {
    SCOPED_TRACE(cls);
    instance inst = create(cls);
    ASSERT_TRUE(inst.controller);
    for (uint32_t id = 0; id < 6; ++id) {
      for (const char* s : spellings) {
        EXPECT_EQ(parse(inst, id, s), std::make_pair(vst3::kResultFalse, -7.0))
            << "id " << id << " \"" << s << "\"";
      }
      EXPECT_EQ(inst.c()->getParamStringByValue(inst.ctl(), id, 0.5, nullptr),
                vst3::kInvalidArgument)
          << id;
    }

    struct Set {
      uint32_t id;
      double value;
    };
    const Set sets[] = {{0, nan}, {1, inf}, {3, -inf}, {4, -nan}, {5, nan}, {5, inf}};
    for (const Set& t : sets) {
      const double before = inst.c()->getParamNormalized(inst.ctl(), t.id);
      EXPECT_EQ(inst.c()->setParamNormalized(inst.ctl(), t.id, t.value), vst3::kResultFalse)
          << t.id << " " << t.value;
      EXPECT_EQ(inst.c()->getParamNormalized(inst.ctl(), t.id), before) << t.id;
    }
  }
}

TEST_F(BundleTest, HandlerIsHeldOnceAndReleasedOnReplaceAndFinalRelease) {
  auto a = host::ComponentHandler::create();
  auto b = host::ComponentHandler::create();
  {
    instance inst = create("Corvel");
    ASSERT_TRUE(inst.controller);
    ASSERT_EQ(inst.c()->setComponentHandler(inst.ctl(), a->handler()), vst3::kResultOk);
    EXPECT_EQ(a->refCount(), 2u);
    ASSERT_EQ(inst.c()->setComponentHandler(inst.ctl(), b->handler()), vst3::kResultOk);
    EXPECT_EQ(a->refCount(), 1u);
    EXPECT_EQ(b->refCount(), 2u);
    // The same handler again keeps one reference.
    ASSERT_EQ(inst.c()->setComponentHandler(inst.ctl(), b->handler()), vst3::kResultOk);
    EXPECT_EQ(b->refCount(), 2u);
    EXPECT_EQ(inst.component->vtbl->terminate(inst.component.get()), vst3::kResultOk);
    EXPECT_EQ(b->refCount(), 2u);  // terminate is not the final release
  }
  EXPECT_EQ(a->refCount(), 1u);
  EXPECT_EQ(b->refCount(), 1u);
  EXPECT_TRUE(a->calls().empty());
  EXPECT_TRUE(b->calls().empty());  // the host's own changes are not echoed

  instance inst = create("Corvel");
  ASSERT_EQ(inst.c()->setComponentHandler(inst.ctl(), a->handler()), vst3::kResultOk);
  ASSERT_EQ(inst.c()->setComponentHandler(inst.ctl(), nullptr), vst3::kResultOk);
  EXPECT_EQ(a->refCount(), 1u);
}

TEST_F(BundleTest, ControllerStateIsACopyOfTheComponentState) {
  instance inst = create("Corvel");
  ASSERT_TRUE(inst.controller);
  ASSERT_EQ(inst.c()->setParamNormalized(inst.ctl(), 1, 0.4), vst3::kResultOk);
  const std::vector<uint8_t> saved = componentState(inst);
  auto ctlState = host::MemoryStream::create();
  ASSERT_EQ(inst.c()->getState(inst.ctl(), ctlState->stream()), vst3::kResultOk);
  EXPECT_EQ(ctlState->data(), saved);
  EXPECT_FALSE(saved.empty());

  ASSERT_EQ(inst.c()->setParamNormalized(inst.ctl(), 1, 0.9), vst3::kResultOk);
  auto in = host::MemoryStream::create(saved);
  ASSERT_EQ(inst.c()->setState(inst.ctl(), in->stream()), vst3::kResultOk);
  EXPECT_EQ(inst.c()->getParamNormalized(inst.ctl(), 1), 0.4);

  ASSERT_EQ(inst.c()->setParamNormalized(inst.ctl(), 1, 0.9), vst3::kResultOk);
  auto again = host::MemoryStream::create(saved);
  ASSERT_EQ(inst.c()->setComponentState(inst.ctl(), again->stream()), vst3::kResultOk);
  EXPECT_EQ(inst.c()->getParamNormalized(inst.ctl(), 1), 0.4);

  EXPECT_EQ(inst.c()->getState(inst.ctl(), nullptr), vst3::kResultFalse);
  EXPECT_EQ(inst.c()->setState(inst.ctl(), nullptr), vst3::kResultFalse);
  auto junk = host::MemoryStream::create(std::vector<uint8_t>{'n', 'o', 'p', 'e'});
  EXPECT_EQ(inst.c()->setState(inst.ctl(), junk->stream()), vst3::kResultFalse);
}

TEST_F(BundleTest, ProgramListAndUnitAsTheHostSeesThem) {
  instance inst = create("Corvel");
  ASSERT_TRUE(inst.controller);
  EXPECT_FALSE(ComPtr<vst3::IMidiMapping>::query(inst.component.get(), vst3::IMidiMapping_iid));
  auto units = ComPtr<vst3::IUnitInfo>::query(inst.component.get(), vst3::IUnitInfo_iid);
  ASSERT_TRUE(units);
  auto* u = units->vtbl;
  void* self = units.get();

  EXPECT_EQ(u->getUnitCount(self), 1);
  vst3::UnitInfo unit;
  std::memset(&unit, 0x5A, sizeof unit);
  ASSERT_EQ(u->getUnitInfo(self, 0, &unit), vst3::kResultOk);
  EXPECT_EQ(unit.id, 0);
  EXPECT_EQ(unit.parentUnitId, -1);
  EXPECT_EQ(support::takeUTF16(unit.name), "Corvel");
  EXPECT_EQ(unit.programListId, 0);
  EXPECT_EQ(u->getUnitInfo(self, 1, &unit), vst3::kInvalidArgument);
  EXPECT_EQ(u->getSelectedUnit(self), 0);
  EXPECT_EQ(u->selectUnit(self, 0), vst3::kResultOk);
  EXPECT_EQ(u->selectUnit(self, 5), vst3::kInvalidArgument);

  EXPECT_EQ(u->getProgramListCount(self), 1);
  vst3::ProgramListInfo list;
  std::memset(&list, 0x5A, sizeof list);
  ASSERT_EQ(u->getProgramListInfo(self, 0, &list), vst3::kResultOk);
  EXPECT_EQ(list.id, 0);
  EXPECT_EQ(list.programCount, 3);
  EXPECT_EQ(support::takeUTF16(list.name), "Corvel");
  EXPECT_EQ(list.name[6], 0);
  EXPECT_EQ(list.name[127], 0);  // cleared, not left as it was
  EXPECT_EQ(u->getProgramListInfo(self, 1, &list), vst3::kInvalidArgument);

  struct Name {
    int32_t listId, index;
    vst3::tresult result;
  };
  const Name names[] = {{0, 0, 0}, {0, 2, 0}, {1, 0, 1}, {0, 3, 1}, {0, -1, 1}, {-1, 0, 1}};
  for (const Name& n : names) {
    vst3::String128 name{};
    EXPECT_EQ(u->getProgramName(self, n.listId, n.index, name), n.result)
        << n.listId << "/" << n.index;
    if (n.result == 0) {
      EXPECT_EQ(support::takeUTF16(name), "Init");
    }
  }
  EXPECT_EQ(u->getProgramName(self, 0, 0, nullptr), vst3::kInvalidArgument);
}

TEST_F(BundleTest, ProgramSwitchAndBankSurviveAStateRoundTrip) {
  instance first = create("Corvel");
  ASSERT_TRUE(first.controller);
  auto* c = first.c();
  ASSERT_EQ(c->setParamNormalized(first.ctl(), 1, 0.3), vst3::kResultOk);  // program 0's feedback
  // Processing is off: program 1 (all zero) is loaded at once.
  ASSERT_EQ(c->setParamNormalized(first.ctl(), 5, 0.5), vst3::kResultOk);
  EXPECT_EQ(c->getParamNormalized(first.ctl(), 5), 0.5);
  EXPECT_EQ(c->getParamNormalized(first.ctl(), 4), 0);
  EXPECT_EQ(c->getParamNormalized(first.ctl(), 1), 0);
  ASSERT_EQ(c->setParamNormalized(first.ctl(), 3, 0.6), vst3::kResultOk);  // program 1's dry mix
  const std::vector<uint8_t> saved = componentState(first);

  instance second = create("Corvel");
  ASSERT_TRUE(second.controller);
  auto in = host::MemoryStream::create(saved);
  ASSERT_EQ(second.component->vtbl->setState(second.component.get(), in->stream()),
            vst3::kResultOk);
  EXPECT_EQ(second.c()->getParamNormalized(second.ctl(), 5), 0.5);
  EXPECT_EQ(second.c()->getParamNormalized(second.ctl(), 3), 0.6);
  // Back to program 0 brings its values back from the restored bank.
  ASSERT_EQ(second.c()->setParamNormalized(second.ctl(), 5, 0), vst3::kResultOk);
  EXPECT_EQ(second.c()->getParamNormalized(second.ctl(), 1), 0.3);
  EXPECT_EQ(second.c()->getParamNormalized(second.ctl(), 4), 1);
  EXPECT_EQ(second.c()->getParamNormalized(second.ctl(), 3), 0);
}

TEST_F(BundleTest, WhileProcessingTheSwitchWaitsForTheNextProcess) {
  const host::ClassInfo* cls = module_->findClass("Corvel");
  ASSERT_NE(cls, nullptr);
  host::Driver driver(module_->factory());
  ASSERT_FALSE(driver.start(cls->cid.data(), {}));
  auto* ctl = driver.controller();
  // Full dry signal under program 0, so a late switch would let the input through.
  ASSERT_EQ(ctl->vtbl->setParamNormalized(ctl, 3, 1), vst3::kResultOk);
  ASSERT_EQ(ctl->vtbl->setParamNormalized(ctl, 5, 0.5), vst3::kResultOk);
  EXPECT_EQ(ctl->vtbl->getParamNormalized(ctl, 5), 0);
  EXPECT_EQ(ctl->vtbl->getParamNormalized(ctl, 4), 1);

  // Program 1 silences the output (dry and wet 0) before the block's audio.
  for (int32_t i = 0; i < 64; ++i) {
    driver.buffer(vst3::kInput, 0, 0)[i] = 1;
    driver.buffer(vst3::kInput, 0, 1)[i] = 1;
  }
  ASSERT_EQ(driver.process(64), vst3::kResultOk);
  EXPECT_EQ(ctl->vtbl->getParamNormalized(ctl, 5), 0.5);
  EXPECT_EQ(ctl->vtbl->getParamNormalized(ctl, 4), 0);
  for (int32_t i = 0; i < 64; ++i) ASSERT_EQ(driver.buffer(vst3::kOutput, 0, 0)[i], 0) << i;
  EXPECT_FALSE(driver.stop());
}

}  // namespace
