/*
 * Queries a plug-in factory and copies its fixed-size records into strings and plain values.
 * readClasses() takes the basic record of each class and lets readExtended() add the richest extra
 * record the factory can deliver. The fieldText() overloads do the text conversion for both.
 */
#include "host/factory_info.h"

#include <cstring>
#include <iterator>

#include "support/format.h"
#include "support/utf16.h"

namespace host {

// Without a zero byte the whole field is taken: "abc" filling a 3-byte field gives all three
// characters.
std::string fieldText(const char* field, size_t n) {
  const void* end = std::memchr(field, 0, n);
  return std::string(field, end ? static_cast<const char*>(end) - field : n);
}

std::string fieldText(const char16_t* field, size_t n) {
  size_t len = 0;
  while (len < n && field[len] != 0) ++len;
  return support::fromUTF16(std::u16string_view(field, len));
}

// The high half of each byte comes first, so 0x4F becomes "4F".
std::string cidHex(const std::array<uint8_t, 16>& cid) {
  static const char digits[] = "0123456789ABCDEF";
  std::string out;
  for (uint8_t b : cid) {
    out += digits[b >> 4];
    out += digits[b & 15];
  }
  return out;
}

// On failure out is left unchanged, as it is written only after the call succeeds.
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

namespace {

// An extended factory face, or null; the caller releases it.
template <class Face>
Face* queryFace(vst3::IPluginFactory* factory, const vst3::Iid& iid) {
  void* obj = nullptr;
  if (factory->vtbl->queryInterface(factory, iid.bytes, &obj) != vst3::kResultOk) return nullptr;
  return static_cast<Face*>(obj);
}

// A factory that answers an extended face but fails its record still loads:
// the record falls back to the next simpler one, down to none.
void readExtended(vst3::IPluginFactory3* f3, vst3::IPluginFactory2* f2, int32_t index,
                  ClassInfo& c) {
  if (f3) {
    vst3::PClassInfoW w{};
    if (f3->vtbl->getClassInfoUnicode(f3, index, &w) == vst3::kResultOk) {
      c.extendedFrom = 3;
      c.classFlags = w.classFlags;
      c.subCategories = fieldText(w.subCategories, sizeof w.subCategories);
      // UTF-16 fields need the number of units, which std::size gives; sizeof would count bytes,
      // twice as many, and read past the field. subCategories is 8-bit even in this record, hence
      // sizeof there.
      c.vendor = fieldText(w.vendor, std::size(w.vendor));
      c.version = fieldText(w.version, std::size(w.version));
      c.sdkVersion = fieldText(w.sdkVersion, std::size(w.sdkVersion));
      return;
    }
    // IPluginFactory3 extends IPluginFactory2: the same object answers both.
    f2 = reinterpret_cast<vst3::IPluginFactory2*>(f3);
  }
  if (f2) {
    vst3::PClassInfo2 info{};
    if (f2->vtbl->getClassInfo2(f2, index, &info) == vst3::kResultOk) {
      c.extendedFrom = 2;
      c.classFlags = info.classFlags;
      c.subCategories = fieldText(info.subCategories, sizeof info.subCategories);
      c.vendor = fieldText(info.vendor, sizeof info.vendor);
      c.version = fieldText(info.version, sizeof info.version);
      c.sdkVersion = fieldText(info.sdkVersion, sizeof info.sdkVersion);
    }
  }
}

}  // namespace

// Any failing class ends the read, and out then holds the classes before it. Failing extended
// records are not errors.
support::Error readClasses(vst3::IPluginFactory* factory, std::vector<ClassInfo>* out) {
  out->clear();
  auto* f3 = queryFace<vst3::IPluginFactory3>(factory, vst3::IPluginFactory3_iid);
  // Asked for only when the newer interface is absent, since that one can serve the older call
  // too.
  auto* f2 = f3 ? nullptr : queryFace<vst3::IPluginFactory2>(factory, vst3::IPluginFactory2_iid);
  // Gives back the references from queryFace() on every way out, including the error returns in
  // the loop.
  struct releaser {
    vst3::IPluginFactory3* f3;
    vst3::IPluginFactory2* f2;
    ~releaser() {
      if (f3) f3->vtbl->release(f3);
      if (f2) f2->vtbl->release(f2);
    }
  } release{f3, f2};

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
    // Runs after the basic fields are set and leaves them alone, so name and category come from
    // the basic record.
    readExtended(f3, f2, i, c);
    out->push_back(std::move(c));
  }
  return {};
}

}  // namespace host
