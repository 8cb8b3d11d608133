#!/usr/bin/env bash
# Sets up a Debian 12 or 13 machine for Ferrowind and then either starts the
# program or runs every test.
#   scripts/dev.sh start   install what is missing, build, start the window
#   scripts/dev.sh test    install what is missing, build, run all tests, then
#                          build again with AddressSanitizer and
#                          UndefinedBehaviorSanitizer and run them all again
#   scripts/dev.sh bench   install what is missing, build optimised, and time the
#                          program against curl + bsdtar and a Python script
#   scripts/dev.sh package install what is missing, and build the Debian package
#                          with dpkg-buildpackage, tests included; prints its path
#   scripts/dev.sh install the same, then install the package with apt-get
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
jobs="$(nproc 2>/dev/null || echo 2)"

# shellcheck source=scripts/install-missing.sh
source "$root/scripts/install-missing.sh"

build() {  # build <dir> <cmake options...>
    local dir="$1"; shift
    cmake -S "$root" -B "$root/$dir" -G Ninja "$@"
    cmake --build "$root/$dir" --parallel "$jobs"
}

run_tests() {  # run_tests <dir>
    ctest --test-dir "$root/$1" --output-on-failure --parallel "$jobs" --timeout 900
}

# copy_tree DIR: the work tree as it stands into DIR: tracked files that
# still exist and untracked ones, without what git ignores (the build
# folders); outside git, all but the build folders.
copy_tree() {
    if command -v git >/dev/null && git -C "$root" rev-parse --is-inside-work-tree >/dev/null 2>&1; then
        (cd "$root" && git ls-files -z --cached --others --exclude-standard |
            while IFS= read -r -d '' f; do [ -e "$f" ] || [ -L "$f" ] && printf '%s\0' "$f"; done |
            tar --null -T - -cf -) | tar -xf - -C "$1"
    else
        tar -C "$root" --exclude='./build*' --exclude='./obj-*' --exclude=./.git -cf - . | tar -xf - -C "$1"
    fi
}

# Builds the Debian package as a packager would, in a copy of the tree in
# build-package, beside which dpkg-buildpackage leaves its files: the source
# package (for sbuild), then dpkg-buildpackage -us -uc -b with the tests
# (DEB_BUILD_OPTIONS=nocheck leaves them out). Sets $deb to
# build-package/ferrowind_<version>_<arch>.deb.
package() {
    install_missing
    local out="$root/build-package" version arch
    version="$(dpkg-parsechangelog -l "$root/debian/changelog" -S Version)"
    arch="$(dpkg --print-architecture)"
    deb="$out/ferrowind_${version}_${arch}.deb"
    # A package left from an earlier run must not pass for this one.
    rm -rf "$out"
    mkdir -p "$out/ferrowind-$version"
    copy_tree "$out/ferrowind-$version"
    (cd "$out" && dpkg-source --build "ferrowind-$version")
    (cd "$out/ferrowind-$version" && dpkg-buildpackage -us -uc -b -j"$jobs")
    [ -f "$deb" ] || { echo "dpkg-buildpackage made no $deb" >&2; exit 1; }
}

case "${1:-}" in
start)
    install_missing
    build build -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF
    exec "$root/build/ferrowind"
    ;;
test)
    install_missing
    build build-test -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=ON -DFERROWIND_WERROR=ON
    run_tests build-test
    build build-sanitize -DCMAKE_BUILD_TYPE=Debug -DBUILD_TESTING=ON -DFERROWIND_WERROR=ON -DFERROWIND_SANITIZE=ON
    ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:strict_string_checks=1" \
    LSAN_OPTIONS="suppressions=$root/scripts/lsan-suppressions.txt:print_suppressions=0" \
    UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1" \
        run_tests build-sanitize
    # Further checks kept in scripts of their own: short fuzz runs, and the
    # Debian package built, installed, started and removed.
    for check in fuzz.sh package-check.sh; do
        if [ -f "$root/scripts/$check" ]; then
            bash "$root/scripts/$check"
        fi
    done
    ;;
bench)
    shift
    install_missing "$root/scripts/debian-packages-bench.txt"
    build build-bench -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF -DFERROWIND_BENCH=ON
    QT_QPA_PLATFORM=offscreen exec "$root/build-bench/bench/ferrowind_bench" "$@"
    ;;
package)
    package
    echo "$deb"
    ;;
install)
    package
    # apt reads local packages as user _apt, who may not enter the project's
    # folder: it is given a copy in a folder of its own.
    copy="$(mktemp -d)"
    trap 'rm -rf "$copy"' EXIT
    chmod 755 "$copy"
    install -m 644 "$deb" "$copy/"
    as_root apt-get -q -o Dpkg::Use-Pty=0 install -y "$copy/$(basename "$deb")"
    ;;
*)
    echo "usage: $0 start|test|bench|package|install" >&2
    exit 2
    ;;
esac
