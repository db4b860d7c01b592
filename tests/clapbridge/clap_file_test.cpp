// The built .clap files as a host finds them: loaded by the test host,
// their descriptors read, an instance run through the life cycle and a
// block processed, and nothing exported but clap_entry.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "clap/ext/params.h"
#include "host/clap/clap_host.h"
#include "host/clap/clap_instance.h"
#include "host/clap/clap_module.h"

namespace {

// Runs a table of built modules through one parameterised test: a row gives a path and what the
// host must read from that file. The test loads the module, compares its descriptors and exported
// names with the row, then creates the first class and takes it through activate, start, one
// block, stop and deactivate. A failed load or creation ends the test at once, since the later
// steps need the object it fills in.
struct FileCase {
  const char* path;
  const char* firstId;
  size_t classes;
  uint32_t parameters;
  std::vector<std::string> features;
};

class ClapFile : public testing::TestWithParam<FileCase> {};

TEST_P(ClapFile, LoadsRunsAndExportsOnlyTheEntry) {
  const FileCase& c = GetParam();
  std::unique_ptr<host::ClapModule> module;
  support::Error err = host::ClapModule::Load(c.path, &module);
  ASSERT_FALSE(err) << err.message();
  ASSERT_EQ(module->descriptors().size(), c.classes);
  EXPECT_EQ(module->descriptors()[0].id, c.firstId);
  EXPECT_EQ(module->descriptors()[0].features, c.features);
  EXPECT_NE(module->symbol("clap_entry"), nullptr);
  for (const char* hidden : {"GetPluginFactory", "ModuleEntry", "CoreCreateHandle"}) {
    EXPECT_EQ(module->symbol(hidden), nullptr) << hidden;
  }

  // Locals go in reverse order, so the instance is destroyed before the host it was given and
  // before the module whose code it runs.
  host::ClapHost h;
  std::unique_ptr<host::ClapInstance> in;
  err = host::ClapInstance::Create(*module, c.firstId, h, &in);
  ASSERT_FALSE(err) << err.message();
  const auto* params = in->extension<clap::plugin_params>(clap::EXT_PARAMS);
  ASSERT_NE(params, nullptr);
  EXPECT_EQ(params->count(in->plugin()), c.parameters);
  // These calls yield something that is true on failure, hence ASSERT_FALSE on a step that has to
  // succeed.
  ASSERT_FALSE(in->Activate(48000, 1, 256));
  ASSERT_FALSE(in->StartProcessing());
  std::vector<float> l(256, 0.25f), r(256, -0.25f), ol(256), orr(256);
  float* ins[2] = {l.data(), r.data()};
  float* outs[2] = {ol.data(), orr.data()};
  host::ClapProcessCall call;
  call.frames = 256;
  call.inputs = ins;
  call.outputs = outs;
  host::ClapProcessResult result;
  ASSERT_FALSE(in->Process(call, &result));
  EXPECT_NE(result.status, clap::PROCESS_ERROR);
  ASSERT_FALSE(in->StopProcessing());
  ASSERT_FALSE(in->Deactivate());
  EXPECT_TRUE(h.logLines().empty());
}

INSTANTIATE_TEST_SUITE_P(Files, ClapFile,
                         testing::Values(FileCase{CORVEL_CLAP_FILE, "com.orvanelabs.corvel-line", 2, 6,
                                                  {"audio-effect", "delay", "stereo"}},
                                         FileCase{EXAMPLE_GAIN_CLAP_FILE, "dev.tarnic.examples.gain",
                                                  1, 2, {"audio-effect", "utility", "stereo"}}));

}  // namespace
