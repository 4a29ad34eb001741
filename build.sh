#!/usr/bin/env bash
# ./build.sh run   set up, build, install the program folder and start Furrowmark
#                  (the folder: FURROWMARK_FOLDER, or furrowmark in the user's data folder)
# ./build.sh test  set up, build and run the tests
set -euo pipefail
cd "$(dirname "$0")"

packages=(build-essential cmake pkg-config qt6-base-dev libsqlcipher-dev sqlcipher libssl-dev
          libbenchmark-dev xvfb xauth poppler-utils fonts-liberation2
          fonts-dejavu-core)

install_packages() {
    local missing=()
    for p in "${packages[@]}"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
    done
    [ ${#missing[@]} -eq 0 ] && return
    local sudo=""
    [ "$(id -u)" -ne 0 ] && sudo="sudo"
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

build() {
    cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
    cmake --build build -j"$(nproc)"
}

case "${1:-}" in
    run)
        install_packages
        build
        folder="$(cmake -P tools/ProgramFolder.cmake)"
        # The install's own lines are noise; what it says of the records is a notice.
        cmake --install build --prefix "$folder" >/dev/null
        exec "$folder/Furrowmark"
        ;;
    test)
        install_packages
        # CI runs this: a warning stops the build.
        build -DFURROWMARK_WARNINGS_AS_ERRORS=ON
        QT_QPA_PLATFORM=offscreen ctest --test-dir build --output-on-failure -j"$(nproc)"
        ;;
    *)
        echo "usage: $0 run|test" >&2
        exit 2
        ;;
esac
