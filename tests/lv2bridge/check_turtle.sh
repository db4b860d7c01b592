#!/usr/bin/env bash
# Every Turtle file of the given LV2 bundles parses (serdi, nothing on
# stderr) and the whole bundle validates against the format's installed
# schemas (lv2_validate, which exits 0 even when it finds errors: its
# count is read instead).
set -uo pipefail
status=0
for bundle in "$@"; do
  shopt -s nullglob
  files=("$bundle"/*.ttl)
  if [ ${#files[@]} -eq 0 ]; then
    echo "$bundle: no Turtle files" >&2
    status=1
    continue
  fi
  for f in "${files[@]}"; do
    if ! err="$(serdi -i turtle -o ntriples "$f" 2>&1 >/dev/null)" || [ -n "$err" ]; then
      echo "$f: does not parse: $err" >&2
      status=1
    fi
  done
  if command -v lv2_validate >/dev/null && command -v sord_validate >/dev/null; then
    report="$(lv2_validate "${files[@]}" 2>&1)"
    if ! grep -q "^Found 0 errors" <<<"$report"; then
      grep -v "^Skipping" <<<"$report" >&2
      status=1
    fi
  else
    echo "lv2_validate or sord_validate missing (Debian: lv2-dev, sordi)" >&2
    status=1
  fi
done
[ "$status" -eq 0 ] && echo "$# bundles parse and validate"
exit "$status"
