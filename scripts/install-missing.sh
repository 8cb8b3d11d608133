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

# install_missing [extra package list...]: installs with apt-get whatever
# scripts/debian-packages.txt and the given lists name that is not installed yet.
install_missing() {
    local wanted=() missing=()
    mapfile -t wanted < <(grep -h -v -e '^#' -e '^[[:space:]]*$' "${root:?}/scripts/debian-packages.txt" "$@")
    for p in "${wanted[@]}"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    echo "Installing: ${missing[*]}"
    # No progress bar: it fills a CI log.
    as_root apt-get -q -o Dpkg::Use-Pty=0 update
    as_root apt-get -q -o Dpkg::Use-Pty=0 install -y --no-install-recommends "${missing[@]}"
}
