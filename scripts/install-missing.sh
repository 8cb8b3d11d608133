# shellcheck shell=bash
# Sourced by the other scripts; needs $root set to the project's folder.

# as_root COMMAND...: runs COMMAND as root: directly when we are root, else
# through sudo, with debconf kept from asking questions.
as_root() {
    local sudo=()
    if [ "$(id -u)" -ne 0 ]; then
        command -v sudo >/dev/null || { echo "Need root (or sudo) to run: $*" >&2; exit 1; }
        sudo=(sudo)
    fi
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive "$@"
}

# control_packages: what debian/control asks for to build, test and run the
# program: build-essential, which dpkg-buildpackage always asks for, every
# Build-Depends whatever its profile, and the package's Depends and
# Recommends; of alternatives the first, debhelper for debhelper-compat.
# Read with awk alone, as a fresh system has no dpkg-dev yet.
control_packages() {
    echo build-essential
    awk '
        /^#/ { next }
        /^[ \t]/ { if (wanted) text = text " " $0; next }
        /^$/ { wanted = 0; next }
        {
            name = tolower($0)
            sub(/:.*/, "", name)
            wanted = name == "build-depends" || name == "depends" || name == "recommends"
            if (wanted) { value = $0; sub(/^[^:]*:/, "", value); text = text "," value }
        }
        END {
            n = split(text, relations, ",")
            for (i = 1; i <= n; i++) {
                p = relations[i]
                sub(/\|.*/, "", p)
                gsub(/\([^)]*\)|\[[^]]*\]|<[^>]*>|[ \t]/, "", p)
                sub(/:(any|native)$/, "", p)
                if (p == "" || p ~ /^\$\{/) continue
                if (p == "debhelper-compat") p = "debhelper"
                print p
            }
        }' "${root:?}/debian/control"
}

# install_missing [extra package list...]: installs with apt-get whatever
# debian/control (control_packages) and the given lists name that is not
# installed yet.
install_missing() {
    local wanted=() missing=()
    mapfile -t wanted < <({ control_packages; grep -h -v -e '^#' -e '^[[:space:]]*$' "$@" </dev/null; } | sort -u)
    for p in "${wanted[@]}"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    echo "Installing: ${missing[*]}"
    # No progress bar: it fills a CI log.
    as_root apt-get -q -o Dpkg::Use-Pty=0 update
    as_root apt-get -q -o Dpkg::Use-Pty=0 install -y --no-install-recommends "${missing[@]}"
}
