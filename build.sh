#!/usr/bin/env bash
# ./build.sh run   set up, build the program, install its folder and start Furrowmark
#                  (the folder: FURROWMARK_FOLDER, or furrowmark in the user's data folder)
# ./build.sh test  set up, build everything and run the tests (CI runs this)
set -euo pipefail
cd "$(dirname "$0")"

# What the build, the tests and CI need, each the package that holds it; the rest comes
# with these or with every Debian system. .ci/check-packages holds the list to that.
packages=(g++ make cmake pkgconf git clang-format fontconfig qt6-base-dev qt6-base-private-dev
          libsqlcipher-dev libssl-dev libbenchmark-dev poppler-utils fonts-liberation2
          fonts-dejavu-core fonts-wqy-microhei fonts-lohit-deva)

install_packages() {
    local missing=()
    for p in "${packages[@]}"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
    done
    [ ${#missing[@]} -eq 0 ] && return
    local sudo=""
    if [ "$(id -u)" -ne 0 ]; then
        if ! command -v sudo >/dev/null; then
            echo "Installing ${missing[*]} needs root: run this as root, or install sudo." >&2
            exit 1
        fi
        sudo="sudo"
    fi
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

# Both commands share one build folder with one set of flags, warnings as errors as CI has
# them, so that neither recompiles what the other built.
configure() {
    cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DFURROWMARK_WARNINGS_AS_ERRORS=ON >/dev/null
}

case "${1:-}" in
    run)
        install_packages
        configure
        cmake --build build -j"$(nproc)" --target program
        folder="$(cmake -P tools/ProgramFolder.cmake)"
        # The install's own lines are noise; what it says of the records is a notice.
        cmake --install build --prefix "$folder" >/dev/null
        exec "$folder/Furrowmark"
        ;;
    test)
        install_packages
        configure
        cmake --build build -j"$(nproc)"
        QT_QPA_PLATFORM=offscreen ctest --test-dir build --output-on-failure -j"$(nproc)"
        ;;
    *)
        echo "usage: $0 run|test" >&2
        exit 2
        ;;
esac
