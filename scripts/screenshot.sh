#!/usr/bin/env bash
# Renders the window on Qt's offscreen platform into docs/window.png.
# Needs a test build (scripts/dev.sh test, or build-test/ configured with tests).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
harness="$root/build-test/tests/window_harness"
[ -x "$harness" ] || { echo "build the tests first: scripts/dev.sh test" >&2; exit 1; }
work="$(mktemp -d)"; trap 'rm -rf "$work"' EXIT
mkdir -p "$work/Downloads"
cd "$work/Downloads"
printf 'shot %s\nclose\n' "$root/docs/window.png" |
    QT_QPA_PLATFORM=offscreen "$harness" /nonexistent ::127.0.0.1:9 "$work/Downloads" >/dev/null
echo "wrote docs/window.png"
