// A ParamDrag over the wrapper's host-side parameters reaches the host's
// component handler, through the real component object of the core.
#include "editorkit/host_params.h"

#include <gtest/gtest.h>

#include "editorkit/editorkit_errors.h"
#include "editorkit/param_drag.h"
#include "host/component_handler.h"
#include "tests/controller/test_processor.h"

namespace {

using host::HandlerCall;
using Kind = HandlerCall::Kind;

TEST(HostParamsTest, GesturesReachTheHostsComponentHandler) {
  controllertest::instance inst(controllertest::fullClassID());
  auto handler = host::ComponentHandler::create();
  void* ctl = inst.controller.get();
  ASSERT_EQ(inst.controller->vtbl->setComponentHandler(ctl, handler->handler()), vst3::kResultOk);

  editorkit::ParamDrag drag(editorkit::NewHostParams(tarnic::EditorParameters(inst.handle())));
  EXPECT_EQ(drag.params()->Normalized(0), std::make_pair(0.25, true));  // "Gain" 25 of 0..100
  ASSERT_FALSE(drag.Begin(0, 0, 0));
  drag.Set(0.75);
  drag.End();
  EXPECT_TRUE(support::is(drag.Begin(77, 0, 0), editorkit::ErrUnknownParameter()));

  const std::vector<HandlerCall> want = {
      {Kind::BeginEdit, 0, 0, 0, {}},
      {Kind::PerformEdit, 0, 0.75, 0, {}},
      {Kind::EndEdit, 0, 0, 0, {}},
  };
  EXPECT_EQ(handler->calls(), want);
  EXPECT_EQ(inst.controller->vtbl->getParamNormalized(ctl, 0), 0.75);

  // An editor that outlives its instance only sees unknown ids.
  inst.controller.reset();
  inst.component.reset();
  EXPECT_TRUE(support::is(drag.Begin(0, 0, 0), editorkit::ErrUnknownParameter()));
  EXPECT_EQ(handler->calls().size(), want.size());
}

}  // namespace
