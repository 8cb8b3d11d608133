#!/usr/bin/env bash
# Runs the README's commands on a fresh minimal Debian, as a new user would:
#   scripts/fresh-debian-check.sh <bookworm|trixie> [start|test|package|all|base|run] [--user]
# The first run bootstraps the release (debootstrap --variant=minbase) into a
# cached base; every command then runs in a fresh overlay over it, holding a
# copy of the current work tree (tracked and untracked files, not the ignored
# ones), in a mount and PID namespace of its own that is gone when the command
# ends. The overlay is entered with pivot_root rather than chroot(2): the
# tests make user namespaces, which the kernel refuses inside a chroot.
#   start    bash scripts/dev.sh start on a display of its own (Xvfb and
#            openbox, started once the command has installed them); the
#            window must come up and stay up, a screenshot is kept, then it
#            is closed through the window manager and must exit with 0
#   test     bash scripts/dev.sh test; CTest's logs are kept with the
#            results, and as root every row on the exFAT and NTFS loop
#            images (mounted through FUSE) must have run and passed
#   package  bash scripts/dev.sh package (dpkg-buildpackage -us -uc -b, its
#            output kept with the results), the source package and the build
#            linted (pedantic; every tag shown, the one let pass among them),
#            then the package installed with apt-get --no-install-recommends
#            and asked for its version
#   all      the three, each in an overlay of its own (the default)
#   base     only bootstrap the base, when it is not there yet
#   run      the shell command in FRESH_RUN, in the copied tree (to look
#            into a failure on a fresh system)
#   --user   as user "dev" with sudo (installed into the overlay first),
#            not as root
# Needs root on the host, debootstrap and the Debian mirror of
# /etc/apt/sources.list.d. Environment:
#   FRESH_CACHE     bases and their downloaded packages (/var/cache/ferrowind-chroots)
#   FRESH_RESULTS   logs and screenshots (/var/tmp/ferrowind-fresh)
#   FRESH_WORK      where each run's overlay layer lives, on a file system
#                   that can hold one (not an overlay itself) (/var/tmp)
#   FRESH_CPUS      CPU list the commands may use, e.g. 0-5 (all)
#   FRESH_TIMEOUT   seconds one command may take (7200)
#   FRESH_REBUILD=1 bootstrap the base again
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
self="$root/scripts/fresh-debian-check.sh"
cache="${FRESH_CACHE:-/var/cache/ferrowind-chroots}"
results="${FRESH_RESULTS:-/var/tmp/ferrowind-fresh}"
work="${FRESH_WORK:-/var/tmp}"
timeout_s="${FRESH_TIMEOUT:-7200}"
keyring=/usr/share/keyrings/debian-archive-keyring.gpg

usage() {
    echo "usage: $0 <bookworm|trixie> [start|test|package|all|base|run] [--user]" >&2
    exit 2
}

# The first URI of the host's Debian sources whose path ends in /$1
# (debian, debian-security), or deb.debian.org's.
mirror() {
    local uri
    uri="$(cat /etc/apt/sources.list.d/*.sources 2>/dev/null |
        sed -n -E "s|^URIs:[[:space:]]*(https?://[^[:space:]]*/$1)/?([[:space:]].*)?$|\1|p" | head -1)"
    echo "${uri:-http://deb.debian.org/$1}"
}

# Bootstraps the release once into $cache/<release>; later runs reuse it.
ensure_base() {  # ensure_base <release>
    local release="$1" base="$cache/$1"
    mkdir -p "$cache" "$cache/$release-apt-archives"
    exec 9>"$cache/$release.lock"
    flock 9  # two runs at once bootstrap once
    if [ "${FRESH_REBUILD:-0}" = 1 ]; then
        rm -rf "$base"
    fi
    if [ ! -f "$base/.ferrowind-base" ]; then
        rm -rf "$base" "$base.new"
        echo "Bootstrapping $release into $base"
        debootstrap --variant=minbase --keyring="$keyring" "$release" "$base.new" "$(mirror debian)"
        rm -f "$base.new/etc/apt/sources.list"
        cat >"$base.new/etc/apt/sources.list.d/debian.sources" <<EOF
Types: deb
URIs: $(mirror debian)
Suites: $release $release-updates
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg

Types: deb
URIs: $(mirror debian-security)
Suites: $release-security
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
EOF
        rm -rf "$base.new/var/cache/apt/archives"/*.deb "$base.new/var/lib/apt/lists"/*_Packages
        touch "$base.new/.ferrowind-base"
        mv "$base.new" "$base"
    fi
    flock -u 9
    exec 9>&-
}

# What runs inside the new root: $1 is the command, $2 root|user.
inner_script() {
    cat <<'EOF'
set -euo pipefail
cmd="$1"
cd "$HOME/ferrowind"
echo "== $(. /etc/os-release && echo "$PRETTY_NAME"), $(id -un), $(nproc) CPUs: $cmd"
ferrowind_pids() {
    local p
    for p in /proc/[0-9]*; do
        case "$(readlink "$p/exe" 2>/dev/null)" in */build/ferrowind) echo "${p#/proc/}" ;; esac
    done
}
case "$cmd" in
start)
    # The overlays share the host's network namespace, and with it X's
    # abstract sockets: a display another run's server holds would take
    # this run's clients. Start at a random number, past those in use.
    display=$((100 + RANDOM % 800))
    while grep -q "@/tmp/.X11-unix/X$display\$" /proc/net/unix; do display=$((display + 1)); done
    export DISPLAY=":$display"
    # The display comes from the packages the command installs.
    (
        until [ -x /usr/bin/Xvfb ] && [ -x /usr/bin/openbox ]; do sleep 1; done
        sleep 2  # let dpkg finish configuring them
        Xvfb "$DISPLAY" -screen 0 1280x800x24 -nolisten tcp >/tmp/xvfb.log 2>&1 &
        until [ -e "/tmp/.X11-unix/X$display" ]; do sleep 0.2; done
        exec openbox >/tmp/openbox.log 2>&1
    ) &
    bash scripts/dev.sh start &
    start_pid=$!
    pid=""
    while [ -z "$pid" ]; do
        kill -0 "$start_pid" 2>/dev/null || { wait "$start_pid" || rc=$?; echo "FAIL: dev.sh start ended (${rc:-0}) before the window"; exit 1; }
        pid="$(ferrowind_pids | head -1)"
        sleep 1
    done
    echo "Program running as $pid; waiting for its window"
    for _ in $(seq 60); do
        wmctrl -l 2>/dev/null | grep -q 'Ferrowind v' && break
        sleep 1
    done
    wmctrl -l | grep 'Ferrowind v' || { echo "FAIL: no Ferrowind window"; exit 1; }
    sleep 10
    kill -0 "$pid" || { echo "FAIL: the program died after its window came up"; exit 1; }
    echo "Window up and the program alive after 10 s"
    # A picture of the screen, with packages added after the command's own.
    if sudo_="$( [ "$(id -u)" -eq 0 ] || echo sudo )" &&
        $sudo_ env DEBIAN_FRONTEND=noninteractive apt-get -q -o Dpkg::Use-Pty=0 install -y --no-install-recommends \
            x11-apps netpbm >/dev/null; then
        xwd -root -silent | xwdtopnm 2>/dev/null | pnmtopng >/results/start.png && echo "Screenshot: start.png"
    fi
    wmctrl -c 'Ferrowind v'
    rc=0
    wait "$start_pid" || rc=$?
    [ "$rc" -eq 0 ] || { echo "FAIL: closed through the window manager, the program ended with $rc"; exit 1; }
    echo "Closed through the window manager, exit status 0"
    ;;
test)
    rc=0
    bash scripts/dev.sh test || rc=$?
    # CTest keeps each test's output only in its log: kept with the results.
    for b in build-test build-sanitize; do
        [ ! -f "$b/Testing/Temporary/LastTest.log" ] || cp "$b/Testing/Temporary/LastTest.log" "/results/$b.log"
    done
    [ "$rc" -eq 0 ] || exit "$rc"
    # The rows on exFAT and NTFS images mount them through FUSE, which needs
    # root: run as root, each of them must have run, not skipped.
    for b in build-test build-sanitize; do
        rows="$(grep -E '^(PASS|FAIL!|SKIP|XFAIL|XPASS) +: (FileSystemsTest::every_entry_arrives\(|DownloadTest::the_box_tells_what_the_file_system_changed\()' \
            "/results/$b.log" || true)"
        echo "$b, the rows on loop images mounted through FUSE:"
        sed 's/^/   /' <<<"$rows"
        if [ "$(id -u)" -eq 0 ] && { grep -qv '^PASS' <<<"$rows" ||
            ! grep -q '^PASS.*FileSystemsTest::' <<<"$rows" || ! grep -q '^PASS.*DownloadTest::' <<<"$rows"; }; then
            echo "FAIL: as root, $b did not pass every row on loop images"
            exit 1
        fi
    done
    ;;
run)
    bash -c "$FRESH_RUN"
    ;;
package)
    # dpkg-buildpackage's output, the test suite's among it, kept with the results.
    deb="$(bash scripts/dev.sh package | tee /results/dpkg-buildpackage.log | tail -1)"
    echo "Package: $deb"
    sudo_="$( [ "$(id -u)" -eq 0 ] || echo sudo )"
    $sudo_ env DEBIAN_FRONTEND=noninteractive apt-get -q -o Dpkg::Use-Pty=0 install -y --no-install-recommends \
        lintian >/dev/null
    # As the package check runs it: every tag fails but an older Standards-Version.
    lintian --pedantic --display-info --display-experimental --fail-on error,warning,info,pedantic \
        --suppress-tags out-of-date-standards-version "$(dirname "$deb")"/*.dsc "${deb%.deb}.changes"
    echo "lintian: no tags"
    echo "lintian, the same with no tag suppressed:"
    lintian --pedantic --display-info --display-experimental --fail-on none \
        "$(dirname "$deb")"/*.dsc "${deb%.deb}.changes" 2>&1 | sed 's/^/   /'
    copy="$(mktemp -d)"
    chmod 755 "$copy"
    install -m 644 "$deb" "$copy/"
    $sudo_ env DEBIAN_FRONTEND=noninteractive apt-get -q -o Dpkg::Use-Pty=0 install -y \
        --no-install-recommends "$copy/$(basename "$deb")"
    ferrowind --version
    dpkg -s ferrowind | sed -n 's/^Depends: //p'
    ;;
esac
echo "== $cmd: ok, with:"
dpkg-query -W -f '   ${Package} ${Version}\n' qt6-base-dev libcurl4-openssl-dev libssl-dev libarchive-dev \
    zlib1g-dev libdeflate-dev nlohmann-json3-dev g++ cmake clang 2>/dev/null || true
EOF
}

# Runs inside the new mount and PID namespaces: sets up the overlay and enters it.
inner() {  # inner <release> <command> <root|user> <run dir> <results dir>
    local release="$1" cmd="$2" who="$3" run="$4" out="$5"
    local base="$cache/$release" new="$run/root" home user_=()
    mkdir -p "$run/upper" "$run/work" "$new"
    mount -t overlay overlay -o "lowerdir=$base,upperdir=$run/upper,workdir=$run/work" "$new"
    mount -t proc proc "$new/proc"
    mount --rbind /sys "$new/sys"
    mount --rbind /dev "$new/dev"
    mount -t tmpfs -o mode=1777 tmpfs "$new/dev/shm"
    mount -t tmpfs -o mode=1777 tmpfs "$new/tmp"
    mount --bind "$run/apt-archives" "$new/var/cache/apt/archives"
    mkdir -p "$new/results"
    mount --bind "$out" "$new/results"
    cp /etc/resolv.conf "$new/etc/resolv.conf"
    # As the installer writes it: sudo looks up the machine's own name.
    printf '127.0.0.1\tlocalhost\n127.0.1.1\t%s\n::1\tlocalhost ip6-localhost ip6-loopback\n' "$(hostname)" \
        >"$new/etc/hosts"

    if [ "$who" = user ]; then
        home=/home/dev
        chroot "$new" useradd -m -s /bin/bash dev
        chroot "$new" env DEBIAN_FRONTEND=noninteractive apt-get -q -o Dpkg::Use-Pty=0 update >/dev/null
        chroot "$new" env DEBIAN_FRONTEND=noninteractive apt-get -q -o Dpkg::Use-Pty=0 \
            install -y --no-install-recommends sudo >/dev/null
        echo 'dev ALL=(ALL) NOPASSWD: ALL' >"$new/etc/sudoers.d/dev"
        chown "$(chroot "$new" id -u dev)" "$out"  # for the screenshot
        chmod 440 "$new/etc/sudoers.d/dev"
        # Back to the lists the base had: the command updates them itself.
        rm -rf "$new/var/lib/apt/lists"/*_Packages
        user_=(runuser -u dev --)
    else
        home=/root
    fi
    mkdir -p "$new$home/ferrowind"
    # The work tree as it stands: tracked files that still exist and untracked
    # ones, without the ignored build folders; outside git, all but those.
    if git -C "$root" rev-parse --is-inside-work-tree >/dev/null 2>&1; then
        (cd "$root" && git ls-files -z --cached --others --exclude-standard |
            while IFS= read -r -d '' f; do [ -e "$f" ] || [ -L "$f" ] && printf '%s\0' "$f"; done |
            tar --null -T - -cf -) | tar -xf - -C "$new$home/ferrowind"
    else
        tar -C "$root" --exclude='./build*' --exclude=./.git -cf - . | tar -xf - -C "$new$home/ferrowind"
    fi
    [ "$who" = user ] && chroot "$new" chown -R dev:dev "$home/ferrowind"
    inner_script >"$new/tmp/fresh-run.sh"

    cd "$new"
    mkdir -p .oldroot
    pivot_root . .oldroot
    umount -l /.oldroot
    rmdir /.oldroot
    cd /
    exec env -i PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
        HOME="$home" USER="${who/user/dev}" TERM=dumb \
        "${user_[@]}" env HOME="$home" USER="${who/user/dev}" FRESH_RUN="${FRESH_RUN:-}" bash /tmp/fresh-run.sh "$cmd"
}

# One command in one fresh overlay; the log goes to the results folder.
run_one() {  # run_one <release> <command> <root|user>
    local release="$1" cmd="$2" who="$3" run out rc=0 cpus=()
    out="$results/$release-$cmd-$who-$(date -u +%Y%m%dT%H%M%S)"
    mkdir -p "$out"
    run="$(mktemp -d "$work/ferrowind-overlay.XXXXXX")"
    # Interrupted, the namespace goes with its last process; the layer stays.
    trap 'rm -rf "$run"' EXIT
    # The packages downloaded before, as links: each run has an apt cache of
    # its own, so that runs at once do not wait for each other's lock.
    mkdir -p "$run/apt-archives/partial"
    find "$cache/$release-apt-archives" -maxdepth 1 -name '*.deb' -exec ln -t "$run/apt-archives" {} +
    [ -n "${FRESH_CPUS:-}" ] && cpus=(taskset -c "$FRESH_CPUS")
    echo "== $release $cmd as $who: log $out/log"
    SECONDS=0
    "${cpus[@]}" timeout --kill-after=30 "$timeout_s" \
        unshare --mount --pid --fork --kill-child --propagation private \
        env FRESH_INNER=1 bash "$self" "$release" "$cmd" "$who" "$run" "$out" \
        </dev/null 2>&1 | tee "$out/log" || rc=$?
    (
        flock 9
        find "$run/apt-archives" -maxdepth 1 -name '*.deb' -exec ln -f -t "$cache/$release-apt-archives" {} +
    ) 9>"$cache/$release-apt-archives.lock"
    rm -rf "$run"
    trap - EXIT
    echo "== $release $cmd as $who: exit $rc after ${SECONDS}s ($out)" | tee -a "$out/log"
    return "$rc"
}

if [ "${FRESH_INNER:-}" = 1 ]; then
    unset FRESH_INNER
    inner "$@"
fi

[ $# -ge 1 ] || usage
release="$1"; shift
case "$release" in bookworm|trixie) ;; *) usage ;; esac
cmd=all who=root
for a in "$@"; do
    case "$a" in
    start|test|package|all|base|run) cmd="$a" ;;
    --user) who=user ;;
    *) usage ;;
    esac
done
[ "$(id -u)" -eq 0 ] || { echo "$0: needs root on the host" >&2; exit 1; }
command -v debootstrap >/dev/null || { echo "$0: needs debootstrap (apt-get install debootstrap)" >&2; exit 1; }

ensure_base "$release"
if [ "$cmd" = base ]; then
    exit 0
elif [ "$cmd" = all ]; then
    failed=()
    for c in start test package; do
        run_one "$release" "$c" "$who" || failed+=("$c")
    done
    if [ ${#failed[@]} -ne 0 ]; then
        echo "$release as $who: failed: ${failed[*]}" >&2
        exit 1
    fi
    echo "$release as $who: start, test and package passed"
else
    run_one "$release" "$cmd" "$who"
fi
