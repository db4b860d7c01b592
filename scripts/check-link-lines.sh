#!/usr/bin/env bash
# Each library builds and its own tests link against it and the libraries
# below it alone; nothing links as a rescanned group; a plug-in without an
# editor links no X or FreeType code. Read from the link lines CMake wrote
# into BUILD_DIR/build.ninja, so it costs no build.
set -euo pipefail

build="${1:?usage: check-link-lines.sh BUILD_DIR}"
ninja_file="$build/build.ninja"
[ -f "$ninja_file" ] || { echo "check-link-lines: no $ninja_file (a Ninja build is needed)" >&2; exit 2; }

# A program, then every library of ours (libcorvel_NAME.a as NAME) and every
# X or FreeType library its link line may carry. The first name is the
# library under test; the rest are what it depends on, in one direction.
checks='
support_tests         support
vst3_tests            vst3
hostcalls_tests       hostcalls  vst3 host support
framework_tests       framework  support
tarnic_tests          tarnic     framework hostcalls vst3 support
tarnic_handle_tests   tarnic     framework hostcalls vst3 support
tarnic_startup_tests  tarnic     framework hostcalls vst3 support
controller_unit_tests tarnic     framework hostcalls vst3 support
host_tests            host       vst3 support
clap_host_tests       host_clap  host vst3 support
native_unit_tests     native     support xcb
fontstore_tests       fontstore  support freetype
quill_geometry_tests  quill_geometry
quill_stroke_tests    quill_stroke   quill_geometry
quill_raster_tests    quill_raster   quill_geometry
quill_simd_tests      quill_simd
quill_render_tests    quill_render   quill_raster quill_simd quill_geometry
quill_facade_tests    quill          quill_stroke quill_render quill_raster quill_simd quill_geometry host_png support
editorkit_tests       editorkit  tarnic native framework hostcalls vst3 support xcb
panelkit_tests        panelkit   editorkit fontstore quill* native tarnic framework hostcalls vst3 support xcb freetype
corvel_line_tests     line       panelkit editorkit fontstore quill* native tarnic framework hostcalls vst3 support xcb freetype
fixture_no_editor     bridge     tarnic framework hostcalls vst3 support
CorvelLine_clap       clapbridge line panelkit editorkit fontstore quill* native tarnic framework hostcalls vst3 support xcb freetype
CorvelLine_lv2        lv2bridge  line panelkit editorkit fontstore quill* native tarnic framework hostcalls vst3 support xcb freetype
'

status=0
fail() {
  echo "check-link-lines: $*" >&2
  status=1
}

if grep -q -e '--start-group' -e 'LINK_GROUP' "$ninja_file"; then
  fail "a link line scans archives as a group"
fi

# The LINK_LIBRARIES of the link rule of one target.
link_line() {
  awk -v t="$1" '
    $1 == "build" && match($0, "_LINKER__" t "_[A-Za-z]+ ") { found = 1; next }
    found && /^  LINK_LIBRARIES = / { sub(/^  LINK_LIBRARIES = /, ""); print; exit }
    found && /^build / { exit }
  ' "$ninja_file"
}

while read -r target allowed; do
  [ -n "$target" ] || continue
  line="$(link_line "$target")"
  if [ -z "$line" ]; then
    fail "$target: no link line (renamed or gone? update this list)"
    continue
  fi
  libs="$(grep -oE 'libcorvel_[a-z0-9_]+\.a' <<<"$line" | sed -E 's/^libcorvel_//; s/\.a$//' || true)"
  grep -qE 'libxcb\.so|-lxcb( |$)' <<<"$line" && libs+=$'\nxcb'
  grep -qE 'libfreetype\.so|-lfreetype( |$)' <<<"$line" && libs+=$'\nfreetype'
  under_test="${allowed%% *}"
  seen_self=0
  for lib in $(sort -u <<<"$libs"); do
    ok=0
    for pattern in $allowed; do
      # shellcheck disable=SC2053  # the list's entries are patterns
      if [[ "$lib" == $pattern ]]; then ok=1; fi
    done
    [[ "$lib" == $under_test ]] && seen_self=1
    [ "$ok" -eq 1 ] || fail "$target links $lib, which is not below $under_test"
  done
  [ "$seen_self" -eq 1 ] || fail "$target does not link $under_test"
done <<<"$checks"

[ "$status" -eq 0 ] && echo "check-link-lines: every library's tests link it and what is below it alone"
exit "$status"
