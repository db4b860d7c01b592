/*
 * Holds the one table the parameterized tests run over, pairing paths from build macros with the
 * literal values each factory must report.
 */
#include "tests/integration/bundles.h"

namespace integration {

const std::vector<BundleCase>& bundleCases() {
  // Built on the first call, so suites registered during static initialization can already use it.
  static const std::vector<BundleCase> cases = {
      {"CorvelLine",
       CORVEL_BUNDLE_DIR,
       CORVEL_BUNDLE_LIBRARY,
       "Orvane Labs",
       "https://orvanelabs.com",
       "1.0.0",
       {{"Corvel", "6013A048FF934877A5D2C82FA8E696CF", "Fx|Delay"},
        {"Corvel (Host Panel)", "B5A388FA8368458FBC39F6A5AA2F0202", "Fx|Delay"}}},
      {"ExampleGain",
       EXAMPLE_GAIN_BUNDLE_DIR,
       EXAMPLE_GAIN_BUNDLE_LIBRARY,
       "Tarnic",
       "https://tarnic.dev",
       "1.0.0",
       {{"Example Gain", "DEE128D65A8E4B06935B54D54FD35BFE", "Fx|Tools"}}},
  };
  return cases;
}

}  // namespace integration
