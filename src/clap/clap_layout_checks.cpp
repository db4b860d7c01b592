// Compile-time pins of every record size, alignment and field offset of our
// CLAP declarations against the measured Linux x86-64 figures. A wrong
// declaration fails the build here instead of crashing a host.
#include <cstddef>
#include <cstdint>
#include <type_traits>

#include "clap/clap_base.h"
#include "clap/clap_plugin.h"
#include "clap/entry.h"
#include "clap/events.h"
#include "clap/ext/audio_ports.h"
#include "clap/ext/gui.h"
#include "clap/ext/latency.h"
#include "clap/ext/log.h"
#include "clap/ext/params.h"
#include "clap/ext/posix_fd_support.h"
#include "clap/ext/preset_load.h"
#include "clap/ext/state.h"
#include "clap/ext/tail.h"
#include "clap/ext/thread_check.h"
#include "clap/ext/timer_support.h"
#include "clap/process.h"
#include "clap/stream.h"

namespace clap {
namespace {

// Every record is plain C layout that either side may copy byte for byte.
#define PIN_RECORD(type, size, align)                                                  \
  static_assert(sizeof(type) == (size) && alignof(type) == (align), #type " size");    \
  static_assert(std::is_standard_layout_v<type> && std::is_trivially_copyable_v<type>, \
                #type " is plain data")
// Size is checked beside offset because padding can hide a wrong type. Widening
// event_param_value::key from 2 to 4 bytes would leave value at 48, and only the size test would
// fail. offsetof relies on the standard layout that PIN_RECORD asserts.
#define PIN_FIELD(type, field, offset, size)                                        \
  static_assert(offsetof(type, field) == (offset) && sizeof(type::field) == (size), \
                #type "::" #field " offset")

// Scalars.
PIN_RECORD(bool, 1, 1);
// Four-byte alignment matters as much as size: it lets an id sit directly behind another 32-bit
// field without padding.
PIN_RECORD(clap::id, 4, 4);
PIN_RECORD(process_status, 4, 4);
PIN_RECORD(beattime, 8, 8);
PIN_RECORD(sectime, 8, 8);
PIN_RECORD(param_info_flags, 4, 4);
PIN_RECORD(param_rescan_flags, 4, 4);
PIN_RECORD(param_clear_flags, 4, 4);
PIN_RECORD(posix_fd_flags, 4, 4);
PIN_RECORD(log_severity, 4, 4);
// unsigned long has 8 bytes on Linux x86-64 but 4 on 64-bit Windows, so this figure holds for the
// platform named above.
PIN_RECORD(xwnd, 8, 8);
PIN_RECORD(hwnd, 8, 8);
// A signed type and its unsigned twin have equal size and alignment, so the pins above cannot tell
// them apart.
static_assert(std::is_unsigned_v<xwnd> && std::is_signed_v<process_status> &&
                  std::is_signed_v<log_severity> && std::is_signed_v<beattime>,
              "scalar signedness");

// Three 32-bit numbers without padding. With 12 bytes and alignment 4, a pointer placed after a
// version starts at 16, which explains the gap in the entry, the descriptor and the host record.
PIN_RECORD(clap::version, 12, 4);
PIN_FIELD(clap::version, major, 0, 4);
PIN_FIELD(clap::version, minor, 4, 4);
PIN_FIELD(clap::version, revision, 8, 4);

// Entry, factory, descriptor.
PIN_RECORD(plugin_entry, 40, 8);
PIN_FIELD(plugin_entry, clap_version, 0, 12);
// The version ends at 12 and the pointer needs a multiple of 8, so bytes 12 to 15 are padding;
// three pointers from 16 give the total of 40.
PIN_FIELD(plugin_entry, init, 16, 8);
PIN_FIELD(plugin_entry, deinit, 24, 8);
PIN_FIELD(plugin_entry, get_factory, 32, 8);

// Three function pointers and no data member: 3 * 8 = 24.
PIN_RECORD(plugin_factory, 24, 8);
PIN_FIELD(plugin_factory, get_plugin_count, 0, 8);
PIN_FIELD(plugin_factory, get_plugin_descriptor, 8, 8);
PIN_FIELD(plugin_factory, create_plugin, 16, 8);

// The version takes 16 bytes with its padding, and nine pointers follow: 16 + 9 * 8 = 88.
PIN_RECORD(plugin_descriptor, 88, 8);
PIN_FIELD(plugin_descriptor, clap_version, 0, 12);
PIN_FIELD(plugin_descriptor, id, 16, 8);
PIN_FIELD(plugin_descriptor, name, 24, 8);
PIN_FIELD(plugin_descriptor, vendor, 32, 8);
PIN_FIELD(plugin_descriptor, url, 40, 8);
PIN_FIELD(plugin_descriptor, manual_url, 48, 8);
PIN_FIELD(plugin_descriptor, support_url, 56, 8);
// An 8-byte field distinct from the 12-byte clap_version at the start. Its name equals that of the
// record type, which is why the type is written clap::version elsewhere.
PIN_FIELD(plugin_descriptor, version, 64, 8);
PIN_FIELD(plugin_descriptor, description, 72, 8);
PIN_FIELD(plugin_descriptor, features, 80, 8);

// Instance and host.
PIN_RECORD(plugin, 96, 8);
// Twelve pointers fill the 96 bytes, so the order of the fields is the whole contract of this
// record.
PIN_FIELD(plugin, desc, 0, 8);
PIN_FIELD(plugin, plugin_data, 8, 8);
PIN_FIELD(plugin, init, 16, 8);
PIN_FIELD(plugin, destroy, 24, 8);
PIN_FIELD(plugin, activate, 32, 8);
// deactivate and stop_processing have the same signature, so exchanging them would satisfy
// PIN_CALL; only the offsets 40 and 56 tell them apart.
PIN_FIELD(plugin, deactivate, 40, 8);
PIN_FIELD(plugin, start_processing, 48, 8);
PIN_FIELD(plugin, stop_processing, 56, 8);
PIN_FIELD(plugin, reset, 64, 8);
PIN_FIELD(plugin, process, 72, 8);
PIN_FIELD(plugin, get_extension, 80, 8);
PIN_FIELD(plugin, on_main_thread, 88, 8);

// Like the descriptor, a padded version and nine pointers make 16 + 72 = 88.
PIN_RECORD(host, 88, 8);
PIN_FIELD(host, clap_version, 0, 12);
PIN_FIELD(host, host_data, 16, 8);
PIN_FIELD(host, name, 24, 8);
PIN_FIELD(host, vendor, 32, 8);
PIN_FIELD(host, url, 40, 8);
PIN_FIELD(host, version, 48, 8);
PIN_FIELD(host, get_extension, 56, 8);
// The three request functions share one signature, so their offsets are what keeps a restart from
// being taken for a callback request.
PIN_FIELD(host, request_restart, 64, 8);
PIN_FIELD(host, request_process, 72, 8);
PIN_FIELD(host, request_callback, 80, 8);

// Processing.
PIN_RECORD(clap::process, 64, 8);
PIN_FIELD(clap::process, steady_time, 0, 8);
// Four bytes of padding follow this 32-bit count, because transport must start at a multiple of 8.
PIN_FIELD(clap::process, frames_count, 8, 4);
PIN_FIELD(clap::process, transport, 16, 8);
PIN_FIELD(clap::process, audio_inputs, 24, 8);
PIN_FIELD(clap::process, audio_outputs, 32, 8);
// The two counts stand side by side and fill one 8-byte slot, so in_events follows at 48 without
// padding.
PIN_FIELD(clap::process, audio_inputs_count, 40, 4);
PIN_FIELD(clap::process, audio_outputs_count, 44, 4);
PIN_FIELD(clap::process, in_events, 48, 8);
PIN_FIELD(clap::process, out_events, 56, 8);

// Two sample pointers, two 32-bit numbers and a 64-bit mask: 16 + 8 + 8 = 32, with no padding.
PIN_RECORD(audio_buffer, 32, 8);
PIN_FIELD(audio_buffer, data32, 0, 8);
PIN_FIELD(audio_buffer, data64, 8, 8);
PIN_FIELD(audio_buffer, channel_count, 16, 4);
PIN_FIELD(audio_buffer, latency, 20, 4);
// Eight bytes give the mask 64 bits.
PIN_FIELD(audio_buffer, constant_mask, 24, 8);

// Events and lists.
PIN_RECORD(event_header, 16, 4);
// The members add up to 4 + 4 + 2 + 2 + 4 = 16 without padding. A reader can look at the header
// alone, with size in front, before it knows which event follows.
PIN_FIELD(event_header, size, 0, 4);
PIN_FIELD(event_header, time, 4, 4);
PIN_FIELD(event_header, space_id, 8, 2);
PIN_FIELD(event_header, type, 10, 2);
PIN_FIELD(event_header, flags, 12, 4);

PIN_RECORD(event_param_value, 56, 8);
// The header is at offset 0 in each event record pinned here, which is what allows a pointer to
// the header to be converted to the full event once its type is known.
PIN_FIELD(event_param_value, header, 0, 16);
PIN_FIELD(event_param_value, param_id, 16, 4);
// The pointer needs alignment 8, so bytes 20 to 23 after param_id are padding.
PIN_FIELD(event_param_value, cookie, 24, 8);
PIN_FIELD(event_param_value, note_id, 32, 4);
PIN_FIELD(event_param_value, port_index, 36, 2);
PIN_FIELD(event_param_value, channel, 38, 2);
// Key ends at 42 and the 8-byte value starts at 48, leaving six bytes of padding between them.
PIN_FIELD(event_param_value, key, 40, 2);
PIN_FIELD(event_param_value, value, 48, 8);

// Nothing here is wider than 4 bytes, so the record stays at 16 + 4 = 20 with alignment 4, unlike
// the value event, whose pointer and 8-byte value force 8.
PIN_RECORD(event_param_gesture, 20, 4);
PIN_FIELD(event_param_gesture, header, 0, 16);
PIN_FIELD(event_param_gesture, param_id, 16, 4);

PIN_RECORD(event_transport, 104, 8);
PIN_FIELD(event_transport, header, 0, 16);
// This is a second flags field, separate from header.flags at 12. Four bytes of padding follow it,
// up to 24.
PIN_FIELD(event_transport, flags, 16, 4);
PIN_FIELD(event_transport, song_pos_beats, 24, 8);
PIN_FIELD(event_transport, song_pos_seconds, 32, 8);
PIN_FIELD(event_transport, tempo, 40, 8);
PIN_FIELD(event_transport, tempo_inc, 48, 8);
PIN_FIELD(event_transport, loop_start_beats, 56, 8);
PIN_FIELD(event_transport, loop_end_beats, 64, 8);
PIN_FIELD(event_transport, loop_start_seconds, 72, 8);
PIN_FIELD(event_transport, loop_end_seconds, 80, 8);
PIN_FIELD(event_transport, bar_start, 88, 8);
// The tail packs exactly: 96 + 4 + 2 + 2 = 104, already a multiple of 8, so no padding ends the
// record.
PIN_FIELD(event_transport, bar_number, 96, 4);
PIN_FIELD(event_transport, tsig_num, 100, 2);
PIN_FIELD(event_transport, tsig_denom, 102, 2);

PIN_RECORD(input_events, 24, 8);
// ctx belongs to whoever made the list. The functions receive the list record itself and reach
// their own state through this field.
PIN_FIELD(input_events, ctx, 0, 8);
PIN_FIELD(input_events, size, 8, 8);
PIN_FIELD(input_events, get, 16, 8);

PIN_RECORD(output_events, 16, 8);
// Same idea as the input list, but with try_push as the only function, hence 16 bytes instead of
// 24.
PIN_FIELD(output_events, ctx, 0, 8);
PIN_FIELD(output_events, try_push, 8, 8);

// Streams.
PIN_RECORD(istream, 16, 8);
PIN_FIELD(istream, ctx, 0, 8);
PIN_FIELD(istream, read, 8, 8);
// Identical in shape to istream, so size and offsets cannot tell the two apart; the signature pins
// further down do.
PIN_RECORD(ostream, 16, 8);
PIN_FIELD(ostream, ctx, 0, 8);
PIN_FIELD(ostream, write, 8, 8);

// audio-ports.
PIN_RECORD(plugin_audio_ports, 16, 8);
// The extension tables of the plug-in hold functions only and no ctx. State is reached through the
// plug-in record passed as first argument.
PIN_FIELD(plugin_audio_ports, count, 0, 8);
PIN_FIELD(plugin_audio_ports, get, 8, 8);

// The last field ends at 284, and alignment 8 rounds the size up to 288. An array of these records
// depends on that tail padding.
PIN_RECORD(audio_port_info, 288, 8);
PIN_FIELD(audio_port_info, id, 0, 4);
// The text is stored inside the record, not pointed to: 4 + 256 puts flags at 260, so NAME_SIZE is
// part of this layout.
PIN_FIELD(audio_port_info, name, 4, 256);
PIN_FIELD(audio_port_info, flags, 260, 4);
PIN_FIELD(audio_port_info, channel_count, 264, 4);
// channel_count ends at 268, and four bytes of padding bring the pointer to 272.
PIN_FIELD(audio_port_info, port_type, 272, 8);
PIN_FIELD(audio_port_info, in_place_pair, 280, 4);

PIN_RECORD(host_audio_ports, 16, 8);
PIN_FIELD(host_audio_ports, is_rescan_flag_supported, 0, 8);
PIN_FIELD(host_audio_ports, rescan, 8, 8);

// params.
PIN_RECORD(plugin_params, 48, 8);
// Six function pointers, 6 * 8 = 48.
PIN_FIELD(plugin_params, count, 0, 8);
PIN_FIELD(plugin_params, get_info, 8, 8);
PIN_FIELD(plugin_params, get_value, 16, 8);
PIN_FIELD(plugin_params, value_to_text, 24, 8);
PIN_FIELD(plugin_params, text_to_value, 32, 8);
PIN_FIELD(plugin_params, flush, 40, 8);

// Id, flags and cookie take 16 bytes, the two texts 256 and 1024, the three numbers 24: together
// 1320.
PIN_RECORD(param_info, 1320, 8);
PIN_FIELD(param_info, id, 0, 4);
PIN_FIELD(param_info, flags, 4, 4);
PIN_FIELD(param_info, cookie, 8, 8);
PIN_FIELD(param_info, name, 16, 256);
// The longer capacity, PATH_SIZE, applies here: 272 + 1024 = 1296, which is where min_value
// starts.
PIN_FIELD(param_info, module, 272, 1024);
PIN_FIELD(param_info, min_value, 1296, 8);
PIN_FIELD(param_info, max_value, 1304, 8);
PIN_FIELD(param_info, default_value, 1312, 8);

PIN_RECORD(host_params, 24, 8);
PIN_FIELD(host_params, rescan, 0, 8);
PIN_FIELD(host_params, clear, 8, 8);
PIN_FIELD(host_params, request_flush, 16, 8);

// state.
PIN_RECORD(plugin_state, 16, 8);
// Save and load differ only in the stream type they take, so their order here is checked together
// with the signatures below.
PIN_FIELD(plugin_state, save, 0, 8);
PIN_FIELD(plugin_state, load, 8, 8);
PIN_RECORD(host_state, 8, 8);
PIN_FIELD(host_state, mark_dirty, 0, 8);

// latency and tail.
PIN_RECORD(plugin_latency, 8, 8);
// The latency and tail tables have the same size, offset and signature. Only the id text used to
// ask for the extension distinguishes them.
PIN_FIELD(plugin_latency, get, 0, 8);
PIN_RECORD(host_latency, 8, 8);
PIN_FIELD(host_latency, changed, 0, 8);
PIN_RECORD(plugin_tail, 8, 8);
PIN_FIELD(plugin_tail, get, 0, 8);
PIN_RECORD(host_tail, 8, 8);
PIN_FIELD(host_tail, changed, 0, 8);

// gui.
PIN_RECORD(window, 16, 8);
// Names the window system and so decides which of the members below may be read.
PIN_FIELD(window, api, 0, 8);
// The five members share offset 8 because they form a union. Each is 8 bytes wide, so the record
// stays at 16 whichever one is in use.
PIN_FIELD(window, x11, 8, 8);
PIN_FIELD(window, cocoa, 8, 8);
PIN_FIELD(window, uikit, 8, 8);
PIN_FIELD(window, win32, 8, 8);
PIN_FIELD(window, ptr, 8, 8);

PIN_RECORD(gui_resize_hints, 12, 4);
// Each bool takes one byte, at 0, 1 and 2; one byte of padding follows before the 32-bit ratio at
// 4.
PIN_FIELD(gui_resize_hints, can_resize_horizontally, 0, 1);
PIN_FIELD(gui_resize_hints, can_resize_vertically, 1, 1);
PIN_FIELD(gui_resize_hints, preserve_aspect_ratio, 2, 1);
PIN_FIELD(gui_resize_hints, aspect_ratio_width, 4, 4);
PIN_FIELD(gui_resize_hints, aspect_ratio_height, 8, 4);

// Fifteen function pointers, 15 * 8 = 120. Several share a signature, show and hide among them, so
// only the offsets fix their order.
PIN_RECORD(plugin_gui, 120, 8);
PIN_FIELD(plugin_gui, is_api_supported, 0, 8);
PIN_FIELD(plugin_gui, get_preferred_api, 8, 8);
PIN_FIELD(plugin_gui, create, 16, 8);
PIN_FIELD(plugin_gui, destroy, 24, 8);
PIN_FIELD(plugin_gui, set_scale, 32, 8);
PIN_FIELD(plugin_gui, get_size, 40, 8);
PIN_FIELD(plugin_gui, can_resize, 48, 8);
PIN_FIELD(plugin_gui, get_resize_hints, 56, 8);
PIN_FIELD(plugin_gui, adjust_size, 64, 8);
PIN_FIELD(plugin_gui, set_size, 72, 8);
PIN_FIELD(plugin_gui, set_parent, 80, 8);
PIN_FIELD(plugin_gui, set_transient, 88, 8);
PIN_FIELD(plugin_gui, suggest_title, 96, 8);
PIN_FIELD(plugin_gui, show, 104, 8);
PIN_FIELD(plugin_gui, hide, 112, 8);

// Five functions that the host offers to the plug-in, the opposite direction to plugin_gui.
PIN_RECORD(host_gui, 40, 8);
PIN_FIELD(host_gui, resize_hints_changed, 0, 8);
PIN_FIELD(host_gui, request_resize, 8, 8);
PIN_FIELD(host_gui, request_show, 16, 8);
PIN_FIELD(host_gui, request_hide, 24, 8);
PIN_FIELD(host_gui, closed, 32, 8);

// timer-support and posix-fd-support.
PIN_RECORD(plugin_timer_support, 8, 8);
PIN_FIELD(plugin_timer_support, on_timer, 0, 8);
// Registration is on the host's side and the callback on the plug-in's, so timers need both
// tables.
PIN_RECORD(host_timer_support, 16, 8);
PIN_FIELD(host_timer_support, register_timer, 0, 8);
PIN_FIELD(host_timer_support, unregister_timer, 8, 8);

PIN_RECORD(plugin_posix_fd_support, 8, 8);
PIN_FIELD(plugin_posix_fd_support, on_fd, 0, 8);
PIN_RECORD(host_posix_fd_support, 24, 8);
// Three functions, one more than for timers, because the watched flags of a descriptor can be
// changed without registering it again.
PIN_FIELD(host_posix_fd_support, register_fd, 0, 8);
PIN_FIELD(host_posix_fd_support, modify_fd, 8, 8);
PIN_FIELD(host_posix_fd_support, unregister_fd, 16, 8);

// thread-check and log.
PIN_RECORD(host_thread_check, 16, 8);
// Both functions take the host and return bool, so an exchange would show up only in these
// offsets.
PIN_FIELD(host_thread_check, is_main_thread, 0, 8);
PIN_FIELD(host_thread_check, is_audio_thread, 8, 8);
PIN_RECORD(host_log, 8, 8);
PIN_FIELD(host_log, log, 0, 8);

// preset-load.
PIN_RECORD(plugin_preset_load, 8, 8);
PIN_FIELD(plugin_preset_load, from_location, 0, 8);
PIN_RECORD(host_preset_load, 16, 8);
// on_error comes before loaded; with 8 bytes each they could be swapped without changing the size.
PIN_FIELD(host_preset_load, on_error, 0, 8);
PIN_FIELD(host_preset_load, loaded, 8, 8);

// Every function field's signature, written again from the measured
// signatures: a parameter of the wrong type (a float for a double, a
// missing const) keeps sizes and offsets and still breaks every call.
#define PIN_CALL(type, field, ret, ...)                                      \
  static_assert(std::is_same_v<decltype(type::field), ret (*)(__VA_ARGS__)>, \
                #type "::" #field " signature")

// Arguments after the return type become the parameter list, so this line expands to bool
// (*)(const char*).
PIN_CALL(plugin_entry, init, bool, const char*);
// The last void is the parameter list, not a type of argument: void (*)(void) takes nothing.
PIN_CALL(plugin_entry, deinit, void);
// The result is an untyped pointer whose real type depends on the id passed, so the caller must
// cast it to match the id it asked for.
PIN_CALL(plugin_entry, get_factory, const void*, const char*);
PIN_CALL(plugin_factory, get_plugin_count, uint32_t, const plugin_factory*);
PIN_CALL(plugin_factory, get_plugin_descriptor, const plugin_descriptor*, const plugin_factory*,
         uint32_t);
PIN_CALL(plugin_factory, create_plugin, const plugin*, const plugin_factory*, const host*,
         const char*);
PIN_CALL(plugin, init, bool, const plugin*);
PIN_CALL(plugin, destroy, void, const plugin*);
// On x86-64 Linux floating-point and integer arguments travel in different registers. A float here
// would keep the record's size yet make the callee read wrong bits.
PIN_CALL(plugin, activate, bool, const plugin*, double, uint32_t, uint32_t);
PIN_CALL(plugin, deactivate, void, const plugin*);
PIN_CALL(plugin, start_processing, bool, const plugin*);
PIN_CALL(plugin, stop_processing, void, const plugin*);
PIN_CALL(plugin, reset, void, const plugin*);
// Here process names the record clap::process; the field of the same name is looked up only inside
// plugin.
PIN_CALL(plugin, process, process_status, const plugin*, const process*);
PIN_CALL(plugin, get_extension, const void*, const plugin*, const char*);
PIN_CALL(plugin, on_main_thread, void, const plugin*);
PIN_CALL(host, get_extension, const void*, const host*, const char*);
PIN_CALL(host, request_restart, void, const host*);
PIN_CALL(host, request_process, void, const host*);
PIN_CALL(host, request_callback, void, const host*);
// The first argument is the list, not the plug-in, since lists and streams are objects with their
// own ctx.
PIN_CALL(input_events, size, uint32_t, const input_events*);
PIN_CALL(input_events, get, const event_header*, const input_events*, uint32_t);
PIN_CALL(output_events, try_push, bool, const output_events*, const event_header*);
PIN_CALL(plugin_audio_ports, count, uint32_t, const plugin*, bool);
PIN_CALL(plugin_audio_ports, get, bool, const plugin*, uint32_t, bool, audio_port_info*);
// The rescan flags travel as plain uint32_t, the type pinned for the AUDIO_PORTS_RESCAN constants.
PIN_CALL(host_audio_ports, is_rescan_flag_supported, bool, const host*, uint32_t);
PIN_CALL(host_audio_ports, rescan, void, const host*, uint32_t);
PIN_CALL(plugin_params, count, uint32_t, const plugin*);
PIN_CALL(plugin_params, get_info, bool, const plugin*, uint32_t, param_info*);
// bool reports success and the value comes back through the pointer, so a failure needs no
// reserved number.
PIN_CALL(plugin_params, get_value, bool, const plugin*, id, double*);
// The value is passed as a double by value, followed by the caller's buffer and its capacity in
// bytes.
PIN_CALL(plugin_params, value_to_text, bool, const plugin*, id, double, char*, uint32_t);
PIN_CALL(plugin_params, text_to_value, bool, const plugin*, id, const char*, double*);
PIN_CALL(plugin_params, flush, void, const plugin*, const input_events*, const output_events*);
PIN_CALL(host_params, rescan, void, const host*, param_rescan_flags);
// id and param_clear_flags are both uint32_t to the compiler, so callers must watch the order: the
// parameter first, then the flags.
PIN_CALL(host_params, clear, void, const host*, id, param_clear_flags);
PIN_CALL(host_params, request_flush, void, const host*);
PIN_CALL(plugin_state, save, bool, const plugin*, const ostream*);
PIN_CALL(plugin_state, load, bool, const plugin*, const istream*);
PIN_CALL(host_state, mark_dirty, void, const host*);
// The return type is signed although the requested size is unsigned, leaving negative values for
// errors beside a count of bytes.
PIN_CALL(istream, read, int64_t, const istream*, void*, uint64_t);
PIN_CALL(ostream, write, int64_t, const ostream*, const void*, uint64_t);
PIN_CALL(plugin_gui, is_api_supported, bool, const plugin*, const char*, bool);
// Both pointers are outputs: one receives a text pointer, the other the floating choice.
PIN_CALL(plugin_gui, get_preferred_api, bool, const plugin*, const char**, bool*);
PIN_CALL(plugin_gui, create, bool, const plugin*, const char*, bool);
PIN_CALL(plugin_gui, destroy, void, const plugin*);
PIN_CALL(plugin_gui, set_scale, bool, const plugin*, double);
PIN_CALL(plugin_gui, get_size, bool, const plugin*, uint32_t*, uint32_t*);
PIN_CALL(plugin_gui, can_resize, bool, const plugin*);
PIN_CALL(plugin_gui, get_resize_hints, bool, const plugin*, gui_resize_hints*);
// Takes pointers because the size is read and written in place, whereas set_size below takes the
// final numbers by value.
PIN_CALL(plugin_gui, adjust_size, bool, const plugin*, uint32_t*, uint32_t*);
PIN_CALL(plugin_gui, set_size, bool, const plugin*, uint32_t, uint32_t);
PIN_CALL(plugin_gui, set_parent, bool, const plugin*, const window*);
PIN_CALL(plugin_gui, set_transient, bool, const plugin*, const window*);
PIN_CALL(plugin_gui, suggest_title, void, const plugin*, const char*);
PIN_CALL(plugin_gui, show, bool, const plugin*);
PIN_CALL(plugin_gui, hide, bool, const plugin*);
PIN_CALL(host_gui, resize_hints_changed, void, const host*);
PIN_CALL(host_gui, request_resize, bool, const host*, uint32_t, uint32_t);
PIN_CALL(host_gui, request_show, bool, const host*);
PIN_CALL(host_gui, request_hide, bool, const host*);
PIN_CALL(host_gui, closed, void, const host*, bool);
PIN_CALL(plugin_latency, get, uint32_t, const plugin*);
PIN_CALL(host_latency, changed, void, const host*);
PIN_CALL(plugin_tail, get, uint32_t, const plugin*);
PIN_CALL(host_tail, changed, void, const host*);
PIN_CALL(plugin_timer_support, on_timer, void, const plugin*, id);
// The id is an output: the host chooses it, and the same value later comes back in on_timer and is
// needed for unregister_timer.
PIN_CALL(host_timer_support, register_timer, bool, const host*, uint32_t, id*);
PIN_CALL(host_timer_support, unregister_timer, bool, const host*, id);
// The descriptor is a plain int, as in POSIX, and the flags tell which of the registered
// conditions occurred.
PIN_CALL(plugin_posix_fd_support, on_fd, void, const plugin*, int, posix_fd_flags);
PIN_CALL(host_posix_fd_support, register_fd, bool, const host*, int, posix_fd_flags);
PIN_CALL(host_posix_fd_support, modify_fd, bool, const host*, int, posix_fd_flags);
PIN_CALL(host_posix_fd_support, unregister_fd, bool, const host*, int);
PIN_CALL(host_thread_check, is_main_thread, bool, const host*);
PIN_CALL(host_thread_check, is_audio_thread, bool, const host*);
PIN_CALL(host_log, log, void, const host*, log_severity, const char*);
PIN_CALL(plugin_preset_load, from_location, bool, const plugin*, uint32_t, const char*,
         const char*);
// Starts with the same location arguments as loaded, then adds a signed 32-bit number and a
// message text.
PIN_CALL(host_preset_load, on_error, void, const host*, uint32_t, const char*, const char*, int32_t,
         const char*);
PIN_CALL(host_preset_load, loaded, void, const host*, uint32_t, const char*, const char*);

}  // namespace
}  // namespace clap
