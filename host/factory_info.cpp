#include "host/factory_info.h"

#include <cstring>

#include "support/format.h"

namespace host {

std::string fieldText(const char* field, size_t n) {
  const void* end = std::memchr(field, 0, n);
  return std::string(field, end ? static_cast<const char*>(end) - field : n);
}

std::string cidHex(const std::array<uint8_t, 16>& cid) {
  static const char digits[] = "0123456789ABCDEF";
  std::string out;
  for (uint8_t b : cid) {
    out += digits[b >> 4];
    out += digits[b & 15];
  }
  return out;
}

support::Error readFactoryInfo(vst3::IPluginFactory* factory, FactoryInfo* out) {
  vst3::PFactoryInfo info{};
  vst3::tresult r = factory->vtbl->getFactoryInfo(factory, &info);
  if (r != vst3::kResultOk) return support::errorf("host: getFactoryInfo failed with result %d", r);
  out->vendor = fieldText(info.vendor, sizeof info.vendor);
  out->url = fieldText(info.url, sizeof info.url);
  out->email = fieldText(info.email, sizeof info.email);
  out->flags = info.flags;
  return {};
}

support::Error readClasses(vst3::IPluginFactory* factory, std::vector<ClassInfo>* out) {
  out->clear();
  int32_t count = factory->vtbl->countClasses(factory);
  if (count < 0) return support::errorf("host: countClasses gave %d", count);
  for (int32_t i = 0; i < count; ++i) {
    vst3::PClassInfo info{};
    vst3::tresult r = factory->vtbl->getClassInfo(factory, i, &info);
    if (r != vst3::kResultOk) {
      return support::errorf("host: getClassInfo(%d) failed with result %d", i, r);
    }
    ClassInfo c;
    std::memcpy(c.cid.data(), info.cid, c.cid.size());
    c.cardinality = info.cardinality;
    c.category = fieldText(info.category, sizeof info.category);
    c.name = fieldText(info.name, sizeof info.name);
    out->push_back(std::move(c));
  }
  return {};
}

}  // namespace host
