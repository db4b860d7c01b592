/*
 * Calls the host's COM-style objects through their vtables, as a plug-in would, and checks what
 * they record, answer and count as references. Each successful queryInterface adds a reference
 * that the test has to release, and the closing refCount of 1 shows the balance.
 */
#include <vector>

#include <gtest/gtest.h>

#include "host/component_handler.h"
#include "host/host_application.h"
#include "support/utf16.h"

namespace host {
namespace {

using Kind = HandlerCall::Kind;

TEST(ComponentHandler, RecordsEveryCallInOrder) {
  ObjectRef<ComponentHandler> h = ComponentHandler::create();
  vst3::IComponentHandler* h1 = h->handler();
  void* obj = nullptr;
  ASSERT_EQ(h1->vtbl->queryInterface(h1, vst3::IComponentHandler2_iid.bytes, &obj),
            vst3::kResultOk);
  auto* h2 = static_cast<vst3::IComponentHandler2*>(obj);

  h2->vtbl->startGroupEdit(h2);
  h1->vtbl->beginEdit(h1, 4);
  h1->vtbl->performEdit(h1, 4, 0.25);
  h1->vtbl->endEdit(h1, 4);
  h2->vtbl->finishGroupEdit(h2);
  h1->vtbl->restartComponent(h1, vst3::kLatencyChanged | vst3::kParamValuesChanged);
  h2->vtbl->setDirty(h2, 1);
  h2->vtbl->requestOpenEditor(h2, "editor");

  // Fields a call does not use stay zero or empty; restart flags and the dirty state share one
  // integer field.
  std::vector<HandlerCall> expected = {
      {Kind::StartGroupEdit, 0, 0, 0, ""},
      {Kind::BeginEdit, 4, 0, 0, ""},
      {Kind::PerformEdit, 4, 0.25, 0, ""},
      {Kind::EndEdit, 4, 0, 0, ""},
      {Kind::FinishGroupEdit, 0, 0, 0, ""},
      {Kind::RestartComponent, 0, 0, vst3::kLatencyChanged | vst3::kParamValuesChanged, ""},
      {Kind::SetDirty, 0, 0, 1, ""},
      {Kind::RequestOpenEditor, 0, 0, 0, "editor"},
  };
  EXPECT_EQ(h->calls(), expected);

  // Both faces belong to one object with one count.
  EXPECT_EQ(h->refCount(), 2u);
  // Asking the second interface for the first must give back the very pointer h1 and takes the
  // count from 2 to 3.
  ASSERT_EQ(h2->vtbl->queryInterface(h2, vst3::IComponentHandler_iid.bytes, &obj), vst3::kResultOk);
  EXPECT_EQ(obj, h1);
  EXPECT_EQ(h->refCount(), 3u);
  // One release for each queryInterface above, leaving the reference held by h.
  h1->vtbl->release(h1);
  h2->vtbl->release(h2);
  EXPECT_EQ(h->refCount(), 1u);
  h->clear();
  EXPECT_TRUE(h->calls().empty());
}

TEST(HostApplication, NamesItself) {
  ObjectRef<HostApplication> app = HostApplication::create();
  vst3::FUnknown* context = app->unknown();
  void* obj = nullptr;
  ASSERT_EQ(context->vtbl->queryInterface(context, vst3::IHostApplication_iid.bytes, &obj),
            vst3::kResultOk);
  auto* ha = static_cast<vst3::IHostApplication*>(obj);
  vst3::String128 name{};
  ASSERT_EQ(ha->vtbl->getName(ha, name), vst3::kResultOk);
  EXPECT_EQ(support::takeUTF16(name), "corvel-host");
  // Gives back the reference from queryInterface; app still holds its own.
  ha->vtbl->release(ha);
  EXPECT_EQ(app->refCount(), 1u);
}

}  // namespace
}  // namespace host
