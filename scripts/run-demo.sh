#!/usr/bin/env bash
# The main job: on a fresh Debian 12 machine, install what the build needs,
# build the bundle and corvel-host (nothing else), install the bundle into
# the user's VST3 folder and render a demo signal through the installed
# bundle.
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/setup-debian.sh" --build-only

build="${CORVEL_BUILD_DIR:-$root/out/release}"
vst3_dir="${CORVEL_VST3_INSTALL_DIR:-$HOME/.vst3}"
demo="$root/out/demo"
host="$build/tools/corvel-host/corvel-host"

cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DCORVEL_TESTS=OFF -DCORVEL_BENCH=OFF -DCORVEL_VST3_INSTALL_DIR="$vst3_dir" \
  -DCORVEL_CLAP_INSTALL_DIR="${CORVEL_CLAP_INSTALL_DIR:-$HOME/.clap}" \
  -DCORVEL_LV2_INSTALL_DIR="${CORVEL_LV2_INSTALL_DIR:-$HOME/.lv2}" >/dev/null
cmake --build "$build" -j "$(nproc)" --target CorvelLine corvel-host corvel-demo-signal
cmake --install "$build" --component bundle >/dev/null
bundle="$vst3_dir/CorvelLine.vst3"

mkdir -p "$demo"
"$build/tools/demo-signal/corvel-demo-signal" "$demo/dry.wav"
"$host" info "$bundle" | grep -E '^(Classes:|  Vendor:|  \[)'
"$host" render "$bundle" "$demo/dry.wav" "$demo/echo.wav" \
  --set "Delay Length=11025" --set "Feedback=55" --set "Dry Mix=100" --set "Wet Mix=70"

cat <<DONE

Corvel Line is installed:  $bundle
  and for CLAP hosts:      ${CORVEL_CLAP_INSTALL_DIR:-$HOME/.clap}/CorvelLine.clap
  and for LV2 hosts:       ${CORVEL_LV2_INSTALL_DIR:-$HOME/.lv2}/CorvelLine.lv2
  (your DAW finds them there after its next plug-in scan)
The demo signal:           $demo/dry.wav
Rendered through it:       $demo/echo.wav
Render your own files:     $host render $bundle IN.wav OUT.flac [--set "Feedback=40"]
DONE
