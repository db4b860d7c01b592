// The core entries behind the factory object and the final release.
#include <cstdio>
#include <cstring>
#include <iterator>

#include "support/format.h"
#include "support/strcopy.h"
#include "support/utf16.h"
#include "tarnic/api/version.h"
#include "tarnic/format_layer/core_entries.h"
#include "tarnic/instances/class_registry.h"
#include "tarnic/instances/guard.h"
#include "tarnic/instances/handles.h"
#include "vst3/factory_interfaces.h"

namespace tarnic {

namespace {

void writeStderr(const std::string& text) { std::fwrite(text.data(), 1, text.size(), stderr); }

// Bounds-checked lookup for the extended records. With three classes published, 0 to 2 give an
// entry while -1 and 3 give null. The result points into the published list, so callers neither
// copy nor free it.
const factoryClass* classAt(int32_t index) {
  const factoryClassList* list = factoryClasses();
  if (!list || index < 0 || size_t(index) >= list->size()) return nullptr;
  return &(*list)[size_t(index)];
}

// The texts both extended records carry, whatever their encoding.
struct extendedTexts {
  std::string subCategories;
  std::string vendor;
  std::string version;
};

// Fills gaps in the registered info: an empty SubCategories falls back to Category, and an empty
// Vendor to the factory's vendor, read at query time and not at registration. Version has no
// fallback. With Category "Fx" and no SubCategories, the record shows "Fx".
extendedTexts extendedOf(const factoryClass& cls) {
  const Info& info = cls.info;
  return {info.SubCategories.empty() ? info.Category : info.SubCategories,
          info.Vendor.empty() ? globalFactoryInfo().Vendor : info.Vendor, info.Version};
}

}  // namespace

// Each text is cut to its fixed field size, so a long vendor or URL arrives shortened and no error
// is reported. flags may be null.
void CoreGetFactoryInfo(char* vendor, char* url, char* email, int32_t* flags) {
  recoverPanic("CoreGetFactoryInfo", [&] {
    const FactoryInfo& info = globalFactoryInfo();
    support::copyTruncated(vendor, vst3::PFactoryInfo::kNameSize, info.Vendor);
    support::copyTruncated(url, vst3::PFactoryInfo::kURLSize, info.URL);
    support::copyTruncated(email, vst3::PFactoryInfo::kEmailSize, info.Email);
    if (flags) *flags = vst3::PFactoryInfo::kUnicode;
  });
}

// Gives zero until a registration has succeeded, and also after a fatal error.
int32_t CoreCountClasses() {
  return recoverPanic("CoreCountClasses", [] {
    const factoryClassList* list = factoryClasses();
    return list ? int32_t(list->size()) : int32_t(0);
  });
}

// An index outside the list gives kResultFalse and leaves the outputs untouched. cid and
// cardinality may each be null.
vst3::tresult CoreGetClassInfo(int32_t index, uint8_t* cid, int32_t* cardinality, char* category,
                               char* name) {
  return recoverPanicResult("CoreGetClassInfo", [&]() -> vst3::tresult {
    const factoryClassList* list = factoryClasses();
    if (!list || index < 0 || size_t(index) >= list->size()) return vst3::kResultFalse;
    const factoryClass& cls = (*list)[size_t(index)];
    if (cid) std::memcpy(cid, cls.cid.data(), cls.cid.size());
    if (cardinality) *cardinality = vst3::PClassInfo::kManyInstances;
    // The category is the same constant for every class; the plug-in's own Category shows up only
    // in the extended records, as the fallback for sub-categories.
    support::copyTruncated(category, vst3::PClassInfo::kCategorySize, vst3::kVstAudioEffectClass);
    support::copyTruncated(name, vst3::PClassInfo::kNameSize, cls.name);
    return vst3::kResultOk;
  });
}

vst3::tresult CoreGetClassInfo2(int32_t index, vst3::PClassInfo2* info) {
  return recoverPanicResult("CoreGetClassInfo2", [&]() -> vst3::tresult {
    const factoryClass* cls = classAt(index);
    // Both checks come before the first write, so a kResultFalse from here leaves the record
    // unchanged.
    if (!cls || !info) return vst3::kResultFalse;
    const extendedTexts texts = extendedOf(*cls);
    std::memcpy(info->cid, cls->cid.data(), cls->cid.size());
    info->cardinality = vst3::PClassInfo::kManyInstances;
    support::copyTruncated(info->category, sizeof info->category, vst3::kVstAudioEffectClass);
    support::copyTruncated(info->name, sizeof info->name, cls->name);
    info->classFlags = 0;
    support::copyTruncated(info->subCategories, sizeof info->subCategories, texts.subCategories);
    support::copyTruncated(info->vendor, sizeof info->vendor, texts.vendor);
    support::copyTruncated(info->version, sizeof info->version, texts.version);
    support::copyTruncated(info->sdkVersion, sizeof info->sdkVersion, kSDKVersionText);
    return vst3::kResultOk;
  });
}

vst3::tresult CoreGetClassInfoUnicode(int32_t index, vst3::PClassInfoW* info) {
  return recoverPanicResult("CoreGetClassInfoUnicode", [&]() -> vst3::tresult {
    const factoryClass* cls = classAt(index);
    if (!cls || !info) return vst3::kResultFalse;
    const extendedTexts texts = extendedOf(*cls);
    std::memcpy(info->cid, cls->cid.data(), cls->cid.size());
    info->cardinality = vst3::PClassInfo::kManyInstances;
    support::copyTruncated(info->category, sizeof info->category, vst3::kVstAudioEffectClass);
    // UTF-16 fields are limited by std::size, which counts code units. For a field of 64 units
    // sizeof would give 128 bytes, and a long text could run past the end.
    support::putUTF16(info->name, std::size(info->name), cls->name);
    info->classFlags = 0;
    // Sub-categories stay 8-bit in the Unicode record too.
    support::copyTruncated(info->subCategories, sizeof info->subCategories, texts.subCategories);
    support::putUTF16(info->vendor, std::size(info->vendor), texts.vendor);
    support::putUTF16(info->version, std::size(info->version), texts.version);
    support::putUTF16(info->sdkVersion, std::size(info->sdkVersion), kSDKVersionText);
    return vst3::kResultOk;
  });
}

// Ends an instance in a fixed order: out of the table, Terminate, release of the host's handler,
// destruction. Handle 0, or one for which the table gives back no wrapper, ends the call quietly.
void CoreReleaseComponent(Handle handle) {
  recoverPanic("CoreReleaseComponent", [&] {
    if (handle == 0) return;
    // Ownership moves from the table to this local, which keeps the wrapper alive through
    // termination and destroys it when the body ends.
    std::unique_ptr<componentWrapper> wrapper = unregisterComponent(handle);
    if (!wrapper) return;

    // The handler is released whatever termination gives, even a fatal error.
    struct handlerRelease {
      // The reference stays valid because releaseHandler is declared after wrapper and is
      // therefore destroyed before it, also while an exception unwinds the body.
      componentWrapper& w;
      ~handlerRelease() { setComponentHandler(w, nullptr); }
    } releaseHandler{*wrapper};

    if (wrapper->component) {
      // An error returned here is only logged, since this entry has no result to carry it and the
      // teardown goes on regardless.
      if (support::Error err = wrapper->component->Terminate()) {
        writeStderr(support::format("tarnic: terminate component on final release: %v\n", err));
      }
    }
  });
}

}  // namespace tarnic
