#!/usr/bin/env bash
# Builds the Debian package from a Release build directory, installs it,
# loads the installed bundle with the installed corvel-host, removes the
# package and checks that none of its files is left.
#
#   scripts/check-deb.sh BUILD_DIR
#
# Exit status: 0 passed, 1 failed, 3 skipped (needs root or passwordless
# sudo, and leaves a corvel-line already installed on the machine alone).
set -euo pipefail

build="$(cd "$1" && pwd)"
package_dir="$build/package"

sudo=""
if [ "$(id -u)" -ne 0 ]; then
  if command -v sudo >/dev/null && sudo -n true 2>/dev/null; then
    sudo="sudo -n"
  else
    echo "skipped: installing a package needs root or passwordless sudo"
    exit 3
  fi
fi

# Several checkouts on one machine share the package database. The lock is
# taken on dpkg's own directory: opened read-only, nothing is created, so no
# file in a world-writable place is opened as root.
exec 9</var/lib/dpkg
flock -w 900 9

if dpkg-query -W -f='${Status}' corvel-line 2>/dev/null | grep -q "install ok installed"; then
  echo "skipped: corvel-line is already installed on this machine; not touching it"
  exit 3
fi

fail() {
  echo "FAILED: $*"
  exit 1
}

rm -rf "$package_dir"
mkdir -p "$package_dir"
if ! (cd "$build" && cpack -G DEB -B "$package_dir" >"$package_dir/cpack.log" 2>&1); then
  cat "$package_dir/cpack.log"
  fail "cpack"
fi
deb="$(find "$package_dir" -maxdepth 1 -name 'corvel-line_*_amd64.deb' -print -quit)"
[ -n "$deb" ] || fail "no corvel-line_<version>_amd64.deb in $package_dir"
echo "package: $(basename "$deb")"
depends="$(dpkg-deb -f "$deb" Depends)"
echo "depends: $depends"

# The editor's window and text, and the tool's audio files.
for want in libc6 libxcb1 libfreetype6 libsndfile1; do
  case ", $depends," in
    *", $want "* | *", $want,"*) ;;
    *) fail "Depends lacks $want" ;;
  esac
done

# Every library a packaged binary needs must come from a declared package.
files="$(dpkg-deb -c "$deb" | awk '{print $6}' | sed 's|^\./|/|')"
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
dpkg-deb -x "$deb" "$scratch"
for f in $files; do
  [ -f "$scratch$f" ] || continue
  [ "$(head -c 4 "$scratch$f" | od -An -c | tr -d ' ')" = "177ELF" ] || continue
  for lib in $(objdump -p "$scratch$f" | awk '/NEEDED/{print $2}'); do
    # No early exit in these pipelines: with pipefail, SIGPIPE would fail them.
    path="$(ldconfig -p | awk -v l="$lib" '$1 == l && /x86-64/ && !n++ {print $NF}')"
    [ -n "$path" ] || fail "$f needs $lib, which is not on this machine"
    owner="$(dpkg -S "$(readlink -f "$path")" 2>/dev/null | awk -F: 'NR == 1 {print $1}' || true)"
    [ -n "$owner" ] || owner="$(dpkg -S "$path" 2>/dev/null | awk -F: 'NR == 1 {print $1}' || true)"
    case ", $depends" in
      *", $owner "* | *", $owner,"* | *", $owner") ;;
      *) fail "$f needs $lib from $owner, which Depends does not name" ;;
    esac
  done
done

for attempt in 1 2 3; do
  if $sudo dpkg -i "$deb" >"$scratch/dpkg.log" 2>&1; then break; fi
  if [ "$attempt" -eq 3 ] || ! grep -q "lock" "$scratch/dpkg.log"; then
    cat "$scratch/dpkg.log"
    fail "dpkg -i"
  fi
  sleep 10
done
installed="$(dpkg -L corvel-line)"
status=0
if ! out="$(/usr/bin/corvel-host info /usr/lib/vst3/CorvelLine.vst3 2>&1)"; then
  echo "$out"
  status=1
fi
for want in "Vendor: Orvane Labs" "Classes: 2" "Sub-categories: Fx|Delay"; do
  grep -qF "$want" <<<"$out" || { echo "corvel-host info lacks: $want"; status=1; }
done
[ -f /usr/lib/vst3/CorvelLine.vst3/Contents/Resources/moduleinfo.json ] ||
  { echo "no moduleinfo.json installed"; status=1; }
[ -f /usr/lib/clap/CorvelLine.clap ] || { echo "no CorvelLine.clap installed"; status=1; }
for f in manifest.ttl CorvelLine.ttl presets.ttl CorvelLine.so; do
  [ -f "/usr/lib/lv2/CorvelLine.lv2/$f" ] || { echo "no CorvelLine.lv2/$f installed"; status=1; }
done
if ! out="$(/usr/bin/corvel-host info /usr/lib/lv2/CorvelLine.lv2 2>&1)"; then
  echo "$out"
  status=1
fi
grep -qF "Plug-ins: 2" <<<"$out" || { echo "corvel-host info on the LV2 bundle lacks: Plug-ins: 2"; status=1; }

$sudo dpkg -r corvel-line >/dev/null || fail "dpkg -r"
while IFS= read -r path; do
  case "$path" in
    /usr/lib/vst3/* | /usr/lib/clap/* | /usr/lib/lv2/CorvelLine.lv2* | /usr/bin/corvel-host)
      if [ -e "$path" ]; then
        echo "left behind: $path"
        status=1
      fi
      ;;
  esac
done <<<"$installed"
[ "$status" -eq 0 ] || fail "see above"
echo "installed to /usr/lib/vst3, /usr/lib/clap, /usr/lib/lv2 and /usr/bin, loaded, removed without a trace"
