/*
 * Turns the factory and class records of a loaded module into one JSON document. The order of the
 * writer calls in describe is the order of the members in the text, and subCategories adds its
 * array to the same writer, inside the class object that is open at that moment.
 */
#include "tools/moduleinfo/module_description.h"

#include "tools/moduleinfo/json_text.h"
#include "vst3/factory_interfaces.h"

namespace moduleinfo {

namespace {

void subCategories(JsonWriter& json, std::string_view text) {
  json.beginArray("Sub Categories");
  size_t start = 0;
  // "Fx|Delay" gives "Fx" from 0 to 2, then "Delay" from 3 to 8; start becomes 9, past the length
  // of 8, and the loop ends.
  while (start <= text.size()) {
    size_t bar = text.find('|', start);
    if (bar == std::string_view::npos) bar = text.size();
    // Empty parts are skipped, so "a||b" gives two entries and an empty text gives an empty array.
    if (bar > start) json.string({}, text.substr(start, bar - start));
    start = bar + 1;
  }
  json.endArray();
}

}  // namespace

std::string describe(const host::Module& module, std::string_view name) {
  const host::FactoryInfo& f = module.factoryInfo();
  JsonWriter json;
  json.beginObject();
  json.string("Name", name);
  // front() needs at least one class, so a module without classes gets an empty version.
  json.string("Version", module.classes().empty() ? "" : module.classes().front().version);
  json.beginObject("Factory Info");
  json.string("Vendor", f.vendor);
  json.string("URL", f.url);
  json.string("E-Mail", f.email);
  json.beginObject("Flags");
  // The mask leaves either zero or the flag's bit, which converts to false or true.
  json.boolean("Unicode", f.flags & vst3::PFactoryInfo::kUnicode);
  json.boolean("Classes Discardable", f.flags & vst3::PFactoryInfo::kClassesDiscardable);
  json.boolean("Component Non Discardable", f.flags & vst3::PFactoryInfo::kComponentNonDiscardable);
  json.endObject();
  json.endObject();
  json.beginArray("Classes");
  for (const host::ClassInfo& c : module.classes()) {
    json.beginObject();
    json.string("CID", host::cidHex(c.cid));
    json.string("Category", c.category);
    json.string("Name", c.name);
    // Without an extended record the factory's vendor is all there is.
    json.string("Vendor", c.extendedFrom ? c.vendor : f.vendor);
    json.string("Version", c.version);
    json.string("SDKVersion", c.sdkVersion);
    // Without an extended record the member is left out altogether, not written as an empty array.
    if (c.extendedFrom) subCategories(json, c.subCategories);
    json.integer("Class Flags", c.classFlags);
    json.integer("Cardinality", c.cardinality);
    json.endObject();
  }
  json.endArray();
  json.endObject();
  return json.text();
}

}  // namespace moduleinfo
