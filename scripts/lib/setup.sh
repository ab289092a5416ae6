# Shared by scripts/play and scripts/test: installs what is missing and configures and builds a preset.
# Sourced, not run.

repo_root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)

missing_packages() {
    local pkg
    while read -r pkg; do
        [[ -z "$pkg" || "$pkg" == \#* ]] && continue
        dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed' || echo "$pkg"
    done <"$repo_root/scripts/packages.txt"
}

install_missing_packages() {
    local missing
    missing=$(missing_packages | tr '\n' ' ')
    [[ -z "${missing// /}" ]] && return 0
    echo "installing: $missing"
    local sudo=""
    if [[ $(id -u) -ne 0 ]]; then
        command -v sudo >/dev/null || { echo "need root or sudo to install: $missing" >&2; return 1; }
        sudo="sudo"
    fi
    $sudo apt-get update -q || return 1
    # shellcheck disable=SC2086
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q $missing || return 1
}

build_preset() {
    local preset=$1
    shift
    cmake --preset "$preset" -S "$repo_root" >/dev/null || return 1
    # BUS_JOBS caps the compilers run at once (each takes up to a gigabyte at -O3 with the sanitizers).
    # Through the build preset, which may name the only targets its preset needs (tsan).
    (cd "$repo_root" && cmake --build --preset "$preset" --parallel "${BUS_JOBS:-$(nproc)}" "$@") || return 1
}
