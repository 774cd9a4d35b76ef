#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the program need,
# skipping those already there, then configures and builds into build/.
#   scripts/setup.sh                  packages, then the build in build/
#   scripts/setup.sh --sanitize       packages, then a build with AddressSanitizer
#                                     and UndefinedBehaviorSanitizer in build-sanitize/
#   scripts/setup.sh --program        packages, then only the program (and the
#                                     files of its package) in build/, the tests
#                                     left as they are
#   scripts/setup.sh --packages-only  packages only
# Warnings are errors in these builds (the platform's compiler is known);
# RALVEX_WERROR=OFF in the environment makes them warnings again.
set -euo pipefail
mode="${1:-}"

PACKAGES=(
    build-essential cmake pkg-config
    qt6-base-dev qt6-base-dev-tools libgl-dev
    qt6-svg-dev
    qt6-translations-l10n
    libshp-dev
    libzint-dev
    fonts-liberation2
    xvfb xauth
    poppler-utils
    python3-ezdxf
    help2man
    ccache
)

"$(dirname "${BASH_SOURCE[0]}")/install-packages" "${PACKAGES[@]}"

[ "$mode" = "--packages-only" ] && exit 0

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$root/build"
flags=(-DRALVEX_WARNINGS_AS_ERRORS="${RALVEX_WERROR:-ON}")
targets=()
case "$mode" in
"") flags+=(-DRALVEX_HARDENING=ON -DBUILD_TESTING=ON) ;;
--program)
    flags+=(-DRALVEX_HARDENING=ON)
    targets=(--target Ralvex3 ralvex_package_docs) ;;
--sanitize)
    build="$root/build-sanitize"
    flags+=(-DRALVEX_HARDENING=OFF -DBUILD_TESTING=ON
        -DCMAKE_CXX_FLAGS="-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer") ;;
*)
    echo "Usage: scripts/setup.sh [--sanitize|--program|--packages-only]" >&2
    exit 2 ;;
esac
# ccache lets a second checkout of the same sources build from the cache.
launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo "${launcher[@]}" "${flags[@]}" >/dev/null
cmake --build "$build" -j "$(nproc)" "${targets[@]}"
