#!/usr/bin/env bash
# Pictures of the real window on Qt's offscreen platform, for the README:
# each page, and a download under way. Run after a test build
# (scripts/dev.sh test); writes docs/*.png.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
bin="$root/build-test/tests"
if [ ! -x "$bin/window_harness" ] || [ ! -x "$bin/demo_server" ]; then
    echo "build the tests first: scripts/dev.sh test" >&2
    exit 1
fi
work="$(mktemp -d)"
mkfifo "$work/server-in" "$work/window-in"
cleanup() { exec 3>&- 4>&- 2>/dev/null || true; rm -rf "$work"; }
trap cleanup EXIT

"$bin/demo_server" < "$work/server-in" > "$work/server-out" &
exec 3> "$work/server-in"
for _ in $(seq 100); do [ -s "$work/server-out" ] && break; sleep 0.1; done
read -r ca rule < "$work/server-out"

mkdir -p "$work/Downloads"
cd "$work/Downloads"  # the folder the window shows as where downloads go
QT_QPA_PLATFORM=offscreen "$bin/window_harness" "$ca" "$rule" "$work/Downloads" < "$work/window-in" > "$work/window-out" &
window=$!
exec 4> "$work/window-in"
say() {  # say <command>; waits until the window has carried it out
    local before
    before=$(grep -c '^done' "$work/window-out" || true)
    echo "$1" >&4
    for _ in $(seq 200); do
        [ "$(grep -c '^done' "$work/window-out" || true)" -gt "$before" ] && return 0
        sleep 0.05
    done
    echo "the window did not answer: $1" >&2
    exit 1
}
sleep 1  # the owner's list arrives
say "shot $root/docs/window.png"
say "tab 1"; sleep 0.3; say "shot $root/docs/projects.png"
say "tab 2"; sleep 0.3; say "shot $root/docs/about.png"
say "tab 0"
say "download https://github.com/tolvarik/ferrowind"
sleep 1; say "shot $root/docs/downloading.png"
say "close"
wait "$window"
echo "wrote docs/window.png docs/projects.png docs/about.png docs/downloading.png"
