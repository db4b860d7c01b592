#!/usr/bin/env bash
# The main job: build, install the bundle into the user's VST3 folder, and
# render a demo through the installed bundle.
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/setup-debian.sh"

build="${CORVEL_BUILD_DIR:-$root/out/release}"
vst3_dir="${CORVEL_VST3_INSTALL_DIR:-$HOME/.vst3}"
demo="$root/out/demo"

cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DCORVEL_VST3_INSTALL_DIR="$vst3_dir" >/dev/null
cmake --build "$build" -j "$(nproc)" --target CorvelLine corvel-host corvel-demo-signal
cmake --install "$build" --component bundle
bundle="$vst3_dir/CorvelLine.vst3"
echo "Installed $bundle"

mkdir -p "$demo"
"$build/tools/demo-signal/corvel-demo-signal" "$demo/dry.wav"
"$build/tools/corvel-host/corvel-host" info "$bundle"
"$build/tools/corvel-host/corvel-host" render "$bundle" "$demo/dry.wav" "$demo/echo.wav" \
  --set "Delay Length=11025" --set "Feedback=55" --set "Dry Mix=100" --set "Wet Mix=70"
echo "Rendered $demo/echo.wav"
