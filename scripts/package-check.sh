#!/usr/bin/env bash
# Builds the Debian package and checks it as a user's machine would meet it:
# the desktop entry, metainfo, icon and man page are validated as packed, the
# package's files, dependencies and hardening are checked, the source package
# and the build are linted, the package is installed
# without its recommendations, the installed program is started under Xvfb
# with a window manager, downloads from a local test server, and is closed
# through the manager, as the window's close control does, and the package is
# removed.
#
# Installing, trusting the test server's CA and removing happen in a sandbox:
# a private mount namespace whose / is a throwaway overlay on the host's
# (changes go to a tmpfs that vanishes with it), chrooted into, with the
# host's /proc, /dev and /sys, the project (read-only) and the check's own
# folder bound in, and a network namespace with only a loopback. The host's
# packages, its CA store and an installed ferrowind stay as they are; the
# script compares them before and after.
# Needs root or sudo (apt-get, unshare, mount, chroot); safe to run again, and
# cleans up after itself.
#   package-check.sh                  the whole check
#   package-check.sh --sandboxed DIR  (itself, in the sandbox) the installed part
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$root/build-package"
mode="${1:-}"

step() { printf '\n== %s\n' "$*"; }
fail() { printf 'package-check: FAILED: %s\n' "$*" >&2; exit 1; }

# apt without the progress bar, which fills a CI log.
apt_get() { as_root apt-get -q -o Dpkg::Use-Pty=0 "$@"; }

# shellcheck source=scripts/install-missing.sh
source "$root/scripts/install-missing.sh"

is_installed() { dpkg-query -W -f='${Status}' ferrowind 2>/dev/null | grep -q 'install ok installed'; }

# wait_for SECONDS WHAT COMMAND...: polls COMMAND until it succeeds.
wait_for() {
    local limit="$1" what="$2"; shift 2
    local deadline=$((SECONDS + limit))
    until "$@"; do
        [ "$SECONDS" -lt "$deadline" ] || fail "gave up after ${limit}s waiting for $what"
        sleep 0.1
    done
}

if [ "$mode" = --sandboxed ]; then
    work="$2"  # the host's, bound in: it removes it
else
    work="$(mktemp -d)"
fi
app_pid="" wm_pid="" xvfb_pid="" server_pid=""
we_installed=0 trusted_ca=""
test_ca=/usr/local/share/ca-certificates/ferrowind-package-check.crt
stop() {  # stop PID...: ends the processes this script started
    for pid in "$@"; do
        [ -n "$pid" ] && kill "$pid" 2>/dev/null && wait "$pid" 2>/dev/null
    done
    return 0
}
cleanup() {
    local status=$?
    set +e
    stop "$app_pid" "$wm_pid" "$xvfb_pid"
    exec 4>&- 2>/dev/null
    stop "$server_pid"
    if [ -n "$trusted_ca" ]; then
        echo "Removing the test CA from the system's store"
        as_root rm -f "$test_ca" "$trusted_ca"
        # --fresh: without it the hashed link to the removed file stays.
        as_root update-ca-certificates --fresh >/dev/null
    fi
    if [ "$we_installed" -eq 1 ] && is_installed; then
        echo "Removing the package after a failure"
        apt_get purge -y ferrowind >/dev/null
    fi
    # Never into a mount: the sandbox's stay in its own namespace.
    [ "$mode" = --sandboxed ] || rm -rf --one-file-system "$work"
    exit "$status"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

# host_state: what the check must leave as it found it on the host.
host_state() {
    dpkg-query -W -f='${Package} ${Version} ${Status}\n' | sort
    find /usr/local/share/ca-certificates /etc/ssl/certs -printf '%p %y %l %s %T@\n' 2>/dev/null | sort
    if is_installed; then
        dpkg-query -L ferrowind | while read -r p; do [ ! -f "$p" ] || sha256sum "$p"; done
    fi
}

# in_sandbox COMMAND...: runs COMMAND as root, chrooted into a throwaway
# overlay of /, in mount and network namespaces of its own. The network one
# has only its loopback: an X server elsewhere on this machine (another
# container's, on the same display number) cannot take the clients through
# its abstract socket, and nothing leaves the machine.
in_sandbox() {
    # shellcheck disable=SC2016
    as_root unshare --mount --net --propagation private bash -euc '
        root="$1" work="$2"; shift 2
        ip link set lo up
        layers="$work/sandbox"
        mkdir -p "$layers"
        mount -t tmpfs -o mode=755 ferrowind-check "$layers"
        mkdir "$layers/upper" "$layers/work" "$layers/merged"
        merged="$layers/merged"
        mount -t overlay ferrowind-check -o "lowerdir=/,upperdir=$layers/upper,workdir=$layers/work" "$merged"
        for d in proc dev sys; do mount --rbind "/$d" "$merged/$d"; done
        mount -t tmpfs -o mode=1777 ferrowind-check-tmp "$merged/tmp"
        mount -t tmpfs -o mode=755 ferrowind-check-run "$merged/run"
        for d in "$root" "$work"; do
            mkdir -p "$merged$d"
            mount --bind "$d" "$merged$d"
        done
        mount -o remount,bind,ro "$merged$root"
        exec chroot "$merged" "$@"
    ' sandbox "$root" "$work" "$@"
}

# On the host: the package built, read and linted; then the installed part
# run in the sandbox, and the host compared with what it was.
check_package() {
    step "Packages the check needs"
    install_missing "$root/scripts/debian-packages-package.txt"

    step "Icon"
    # The PNG is committed; it must be what the SVG renders to now.
    bash "$root/packaging/render-icon.sh" "$work/icon.png"
    cmp -s "$work/icon.png" "$root/packaging/icons/ferrowind-48.png" ||
        fail "packaging/icons/ferrowind-48.png is out of date: run packaging/render-icon.sh"
    echo "ok"

    step "Build the package as the README says: scripts/dev.sh package"
    bash "$root/scripts/dev.sh" package

    # The version and ID are set once, in CMakeLists.txt: the package's own
    # build read them there.
    version="$(dpkg-parsechangelog -l "$root/debian/changelog" -S Version)"
    package_build="$build/ferrowind-$version/obj-$(dpkg-architecture -q DEB_HOST_GNU_TYPE)"
    cache_value() { sed -n "s/^$1:[A-Z]*=//p" "$package_build/CMakeCache.txt"; }
    [ "$(cache_value CMAKE_PROJECT_VERSION)" = "$version" ] ||
        fail "debian/changelog's version $version is not the project's ($(cache_value CMAKE_PROJECT_VERSION))"
    app_id="$(cache_value FERROWIND_APP_ID)"
    arch="$(dpkg --print-architecture)"
    [ -n "$app_id" ] || fail "no application ID in $package_build/CMakeCache.txt"
    deb_name="ferrowind_${version}_${arch}.deb"
    deb="$build/$deb_name"
    [ -f "$deb" ] || { ls "$build"/*.deb 2>/dev/null; fail "scripts/dev.sh package made no $deb_name"; }
    # What the package holds, as it would be installed.
    packed="$work/packed"
    dpkg-deb -x "$deb" "$packed"

    step "Hardening of the packed program, from dpkg-buildflags"
    elf="$packed/usr/bin/ferrowind"
    # Read whole first: grep -q ending early would fail the pipe under pipefail.
    header="$(readelf -h "$elf")" segments="$(readelf -lW "$elf")" dynamic="$(readelf -d "$elf")" symbols="$(nm -D "$elf")"
    grep -q 'Type: *DYN' <<<"$header" || fail "the program is not position-independent (PIE)"
    grep -q 'GNU_RELRO' <<<"$segments" || fail "the program has no RELRO segment"
    grep -q 'BIND_NOW' <<<"$dynamic" || fail "the program is not linked with -z now"
    grep -q ' __stack_chk_fail@' <<<"$symbols" || fail "the program has no stack protector"
    grep -qE ' __[a-z_]+_chk@' <<<"$symbols" || fail "the program calls no fortified functions (_FORTIFY_SOURCE)"
    grep -E 'RPATH|RUNPATH' <<<"$dynamic" && fail "the packed program has a run path"
    echo "PIE, RELRO, BIND_NOW, stack protector, fortified calls, no run path: ok"

    step "Desktop entry, metainfo, man page and changelog as packed for $app_id $version"
    desktop-file-validate "$packed/usr/share/applications/$app_id.desktop"
    echo "desktop-file-validate: ok"
    appstreamcli validate --no-net "$packed/usr/share/metainfo/$app_id.metainfo.xml"
    zcat "$packed/usr/share/man/man1/ferrowind.1.gz" >"$work/ferrowind.1"
    # groff says nothing about a sound page; any warning is a fault.
    groff -man -ww -z -Tutf8 "$work/ferrowind.1" 2>"$work/groff.txt"
    [ ! -s "$work/groff.txt" ] || { cat "$work/groff.txt" >&2; fail "man page warnings"; }
    echo "man page: ok"
    grep -q "<release version=\"$version\" date=\"[0-9-]*\"" "$packed/usr/share/metainfo/$app_id.metainfo.xml" ||
        fail "the metainfo has no release $version"
    grep -q "^\.TH FERROWIND 1 \"[0-9-]*\" \"Ferrowind $version\"" "$work/ferrowind.1" ||
        fail "the man page is not for Ferrowind $version"
    zcat "$packed/usr/share/doc/ferrowind/changelog.gz" | head -n 1 | grep -qF "ferrowind ($version)" ||
        fail "the changelog does not start with $version"
    echo "version $version: ok"

    # Paths below /usr that the package must hold, and no others; cmake
    # --install puts the same but the copyright and changelog, which are
    # the Debian package's.
    expected="$work/expected.txt"
    sort >"$expected" <<EOT
bin/ferrowind
share/applications/$app_id.desktop
share/doc/ferrowind/changelog.gz
share/doc/ferrowind/copyright
share/icons/hicolor/48x48/apps/$app_id.png
share/icons/hicolor/scalable/apps/$app_id.svg
share/man/man1/ferrowind.1.gz
share/metainfo/$app_id.metainfo.xml
EOT

    # The test server for the installed program, and a plain build to install.
    server_build="$root/build-package-server"
    cmake -S "$root" -B "$server_build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=ON \
        -DFERROWIND_SANITIZE=OFF >/dev/null
    cmake --build "$server_build" --target package_server ferrowind ferrowind_docs \
        --parallel "$(nproc 2>/dev/null || echo 2)"

    step "cmake --install into a stage"
    stage="$work/stage"
    cmake --install "$server_build" --prefix "$stage" >/dev/null
    (cd "$stage" && find . \( -type f -o -type l \) | sed 's|^\./||' | sort) >"$work/staged.txt"
    grep -v '^share/doc/' "$expected" | diff -u - "$work/staged.txt" || fail "cmake --install put other files than expected"
    readelf -d "$stage/bin/ferrowind" | grep -E 'RPATH|RUNPATH' && fail "the installed program has a run path"
    echo "ok"

    step "Desktop entry, icon and metainfo composed together, as packed"
    # appstreamcli compose drops a component whose launchable or icon it cannot find.
    appstreamcli compose --no-net --no-color --print-report=full --prefix=/usr --origin=ferrowind \
        --result-root="$work/compose" "$packed"
    catalog="$work/compose/usr/share/swcatalog/xml/ferrowind.xml.gz"
    zcat "$catalog" | grep -q "<id>$app_id</id>" || fail "the composed catalog lacks $app_id"
    zcat "$catalog" | grep -q '<icon type="cached" width="48" height="48">' || fail "no icon in the composed catalog"
    zcat "$catalog" | grep -q '<category>Network</category>' || fail "the desktop entry's categories did not reach the catalog"
    # AppStream 0.16 keeps <developer_name> and drops <developer>; 1.0 keeps either.
    zcat "$catalog" | tr -d '\n' | grep -Eq '<developer_name>tolvarik</developer_name>|<developer[^>]*> *<name>tolvarik</name>' ||
        fail "the composed catalog names no developer"
    echo "ok"

    step "The package"
    field() { dpkg-deb --field "$deb" "$1"; }
    if [ "$(field Package)" != ferrowind ] || [ "$(field Version)" != "$version" ] || [ "$(field Architecture)" != "$arch" ]; then
        fail "control fields: $(field Package) $(field Version) $(field Architecture)"
    fi
    depends="$(field Depends)"
    echo "Depends: $depends"
    echo "Recommends: $(field Recommends)"
    # Versioned library dependencies are dpkg-shlibdeps' work; none is written by hand.
    depends_list="$(tr ',' '\n' <<<"$depends" | sed 's/^ *//; s/ *$//')"
    # Debian 13 names some of them with the suffix of the 64-bit time_t ABI: libcurl4t64.
    for lib in libc6 libstdc++6 libcurl4 libarchive13 libqt6core6 libqt6gui6 libqt6widgets6; do
        awk -v lib="$lib" 'index($0, lib " (>= ") == 1 || index($0, lib "t64 (>= ") == 1 { found = 1 } END { exit !found }' \
            <<<"$depends_list" ||
            fail "Depends lacks $lib from dpkg-shlibdeps"
    done
    for dep in qt6-qpa-plugins ca-certificates qt6-translations-l10n; do
        grep -qx "$dep" <<<"$depends_list" || fail "Depends lacks $dep"
    done
    recommends_list="$(tr ',' '\n' <<<"$(field Recommends)" | sed 's/^ *//; s/ *$//')"
    for rec in qt6-wayland libqt6svg6; do
        grep -qx "$rec" <<<"$recommends_list" || fail "Recommends lacks $rec"
    done
    (dpkg-deb --fsys-tarfile "$deb" | tar -t | grep -v '/$' | sed 's|^\./usr/||' | sort) >"$work/packed.txt"
    diff -u "$expected" "$work/packed.txt" || fail "the package holds other files than expected"
    echo "ok"

    step "lintian, pedantic, on the source package and the build"
    # Every tag fails, down to the pedantic ones, but for one: a Standards-Version
    # can be the newest of only one of the two releases' lintian.
    lintian --pedantic --display-info --display-experimental --fail-on error,warning,info,pedantic \
        --suppress-tags out-of-date-standards-version \
        "$build/ferrowind_$version.dsc" "$build/ferrowind_${version}_$arch.changes"
    echo "lintian: no tags"

    step "Into the sandbox: a throwaway overlay of /"
    host_state >"$work/host-before.txt"
    in_sandbox /usr/bin/env PATH=/usr/sbin:/usr/bin:/sbin:/bin LANG=C.UTF-8 \
        bash "$root/scripts/package-check.sh" --sandboxed "$work"

    step "The host is as it was"
    host_state >"$work/host-after.txt"
    diff -u "$work/host-before.txt" "$work/host-after.txt" ||
        fail "the check changed the host's packages, CA store or installed ferrowind"
    echo "packages, /usr/local/share/ca-certificates, /etc/ssl/certs and an installed ferrowind: unchanged"
    printf '\npackage-check: all checks passed (%s)\n' "$deb_name"
}

# In the sandbox: the package installed, the test CA trusted, the program run,
# and the package removed.
check_installed() {
    version="$(dpkg-parsechangelog -l "$root/debian/changelog" -S Version)"
    package_build="$build/ferrowind-$version/obj-$(dpkg-architecture -q DEB_HOST_GNU_TYPE)"
    app_id="$(sed -n 's/^FERROWIND_APP_ID:[A-Z]*=//p' "$package_build/CMakeCache.txt")"
    deb_name="ferrowind_${version}_$(dpkg --print-architecture).deb"
    deb="$build/$deb_name"
    expected="$work/expected.txt"
    server_build="$root/build-package-server"

    step "Install the package"
    # A left-over install of the same version would make apt skip the new file.
    if is_installed; then
        echo "ferrowind is installed already: purging it in the sandbox first (the host's stays)"
        apt_get purge -y ferrowind
    fi
    # apt reads local packages as user _apt: give it a folder it may enter.
    mkdir -m 755 "$work/deb"
    cp "$deb" "$work/deb/"
    chmod 644 "$work/deb/$deb_name"
    we_installed=1
    # Only what the package depends on: it must start and verify certificates
    # without any of its recommendations.
    apt_get install -y --no-install-recommends "$work/deb/$deb_name"
    is_installed || fail "ferrowind is not installed after apt-get install"
    [ "$(dpkg-query -W -f='${Version}' ferrowind)" = "$version" ] || fail "installed version is not $version"
    (dpkg-query -L ferrowind | while read -r p; do [ -d "$p" ] || echo "${p#/usr/}"; done | sort) >"$work/installed.txt"
    diff -u "$expected" "$work/installed.txt" || fail "dpkg lists other files than expected"
    grep -q '<project_license>MIT</project_license>' "/usr/share/metainfo/$app_id.metainfo.xml" ||
        fail "the installed metainfo does not name the MIT licence"
    grep -qx 'License: MIT' /usr/share/doc/ferrowind/copyright || fail "the copyright file does not name the MIT licence"
    /usr/bin/ferrowind --version | grep -qx "ferrowind $version" || fail "ferrowind --version does not say $version"
    exec_line="$(sed -n 's/^Exec=//p' "/usr/share/applications/$app_id.desktop")"
    [ "$(command -v "${exec_line%% *}")" = /usr/bin/ferrowind ] ||
        fail "the desktop entry's Exec ($exec_line) is not the installed program"
    echo "ok"

    step "The local test server, trusted through the system's CA store"
    # The installed program keeps GitHub's addresses and the system's CA store, so
    # the test server is reached through libcurl's https_proxy, and its CA is put
    # into the store the Depends on ca-certificates provides, for this check only.
    mkfifo "$work/server-in"
    "$server_build/tests/package_server" <"$work/server-in" >"$work/server-out" &
    server_pid=$!
    exec 4>"$work/server-in"
    wait_for 30 "the test server" test -s "$work/server-out"
    read -r server_ca proxy_port <"$work/server-out"
    trusted_ca="$server_ca"
    as_root install -m 644 "$server_ca" "$test_ca"
    as_root update-ca-certificates >/dev/null
    echo "test server behind the proxy on 127.0.0.1:$proxy_port"

    step "Start the installed program, download, close its window through the window manager"
    run="$work/run"; home="$work/home"
    mkdir -p "$home" && mkdir -m 700 "$run"
    # Xvfb picks a free display and writes its number once it accepts clients.
    exec 3>"$work/display"
    Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp -nolisten local >"$work/xvfb.log" 2>&1 &
    xvfb_pid=$!
    exec 3>&-
    wait_for 30 "Xvfb" test -s "$work/display"
    DISPLAY=":$(cat "$work/display")"
    export DISPLAY
    echo "Xvfb on $DISPLAY"
    HOME="$home" XDG_CONFIG_HOME="$home/.config" openbox --sm-disable >"$work/openbox.log" 2>&1 &
    wm_pid=$!
    wait_for 30 "the window manager" sh -c 'wmctrl -m 2>/dev/null | grep -q "^Name: Openbox"'

    # As a launcher would start it: a plain environment, the home folder as the
    # working directory, no platform chosen for Qt.
    (cd "$home" && exec env -i PATH=/usr/bin:/bin HOME="$home" DISPLAY="$DISPLAY" XDG_RUNTIME_DIR="$run" \
        LANG=C.UTF-8 https_proxy="http://127.0.0.1:$proxy_port" /usr/bin/ferrowind) >"$work/ferrowind.log" 2>&1 &
    app_pid=$!
    title="Ferrowind v$version"
    window_id() { wmctrl -l 2>/dev/null | awk -v t="$title" '{ id = $1; $1 = $2 = $3 = ""; sub(/^ +/, ""); if ($0 == t) print id }'; }
    app_alive() { kill -0 "$app_pid" 2>/dev/null || { cat "$work/ferrowind.log" >&2; fail "ferrowind ended before its window was closed"; }; }
    window_listed() { app_alive; [ -n "$(window_id)" ]; }
    wait_for 60 "the window \"$title\"" window_listed
    wid="$(window_id)"
    [ "$(wc -w <<<"$wid")" -eq 1 ] || fail "more than one window named \"$title\": $wid"
    xwininfo -id "$wid" | grep -q 'Map State: IsViewable' || fail "window $wid is not mapped"
    xprop -id "$wid" _NET_WM_PID | grep -q "= $app_pid\$" || fail "window $wid is not the started process's"
    wm_class="$(sed -n 's/^StartupWMClass=//p' "/usr/share/applications/$app_id.desktop")"
    xprop -id "$wid" WM_CLASS | grep -q "\"$wm_class\"\$" ||
        fail "WM_CLASS ($(xprop -id "$wid" WM_CLASS)) does not match StartupWMClass=$wm_class"
    # The title bar's icon, from the installed icon theme.
    icon="$(xprop -id "$wid" _NET_WM_ICON)"
    grep -q 'Icon (48 x 48):' <<<"$icon" ||
        fail "window $wid has no 48x48 icon (_NET_WM_ICON)"
    echo "window $wid \"$title\" is mapped (pid $app_pid, class $wm_class)"

    served() { grep -qx "served $1" "$work/server-out"; }
    wait_for 60 "the owner's list from the test server" served "api.github.com /users/tolvarik/repos"
    echo "the owner's list came from the test server"
    # Typed into the address entry and "Download" pressed, by the keyboard: the
    # tab bar has the focus first, then come the entry, "Select Download Folder"
    # and "Download".
    xdotool windowactivate --sync "$wid"
    xdotool key Tab
    xdotool type --delay 20 "https://github.com/tolvarik/ferrowind"
    xdotool key Tab Tab space
    wait_for 60 "the archive from the test server" served "github.com /tolvarik/ferrowind/archive/refs/heads/master.zip"
    box_listed() { app_alive; wmctrl -l | grep -q ' Downloaded$'; }
    wait_for 60 'the message box "Downloaded"' box_listed
    [ "$(cat "$home/ferrowind-master/README.md")" = "from the package check" ] ||
        fail "the archive was not extracted into the working directory"
    wmctrl -c Downloaded
    echo "downloaded and extracted into $home/ferrowind-master"

    # The manager is asked to close it, and passes WM_DELETE_WINDOW on to Qt.
    wmctrl -i -c "$wid"
    app_gone() { ! kill -0 "$app_pid" 2>/dev/null; }
    wait_for 30 "ferrowind to end after its window was closed" app_gone
    app_status=0
    wait "$app_pid" || app_status=$?
    app_pid=""
    echo "ferrowind exited with status $app_status"
    if [ -s "$work/ferrowind.log" ]; then
        echo "its output:"; sed 's/^/  /' "$work/ferrowind.log"
    fi
    [ "$app_status" -eq 0 ] || fail "exit status $app_status after closing the window"
    stop "$wm_pid" "$xvfb_pid"
    wm_pid="" xvfb_pid=""

    step "Remove the package"
    apt_get purge -y ferrowind
    is_installed && fail "ferrowind is still installed"
    we_installed=0
    while read -r p; do
        [ ! -e "/usr/$p" ] || fail "/usr/$p is left after purging"
    done <"$expected"
    echo "ok"
}

if [ "$mode" = --sandboxed ]; then
    check_installed
else
    check_package
fi
