/*
 * Describes one delay product with two classes built from the same type. A single flag tells them
 * apart: it decides the suffixes in the class information and is handed to every processor the
 * class creates.
 */
#include "plugins/corvel-line/product.h"

#include "plugins/corvel-line/processor.h"

namespace corvelline {

tarnic::Info effect::GetInfo() const {
  tarnic::Info info;
  info.ID = std::string(kIDPrefix) + ".corvel-line";
  info.Name = kName;
  info.Version = "1.0.0";
  info.Vendor = kVendor;
  info.Category = "Fx";
  info.SubCategories = "Fx|Delay";
  if (hostPanel) {
    // Keeps the two class ids distinct.
    info.ID += ".host-panel";
    info.Name += " (Host Panel)";
  }
  return info;
}

std::unique_ptr<tarnic::Processor> effect::CreateProcessor() { return NewProcessor(hostPanel); }

Product corvelLineProduct() {
  Product p;
  p.Name = "Corvel Line";
  p.Factory = tarnic::FactoryInfo{kVendor, kVendorURL, ""};
  p.Classes = {std::make_shared<effect>(false), std::make_shared<effect>(true)};
  return p;
}

}  // namespace corvelline
