#!/usr/bin/env bash
# ./build.sh run   set up, build the program, install its folder and start Furrowmark
#                  (the folder: FURROWMARK_FOLDER, or furrowmark in the user's data folder)
# ./build.sh test  set up, build everything and run the tests (CI runs this)
# ./build.sh bench set up, build the benchmarks in Release (build-release) and run them all;
#                  exits non-zero when one misses a budget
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
    bench)
        install_packages
        cmake -S . -B build-release -DCMAKE_BUILD_TYPE=Release >/dev/null
        cmake --build build-release -j"$(nproc)" --target benchmarks
        # The long one last. Each prints its verdicts; a terminal gets the library's colours.
        color=false
        [ -t 1 ] && color=true
        verdicts="$(mktemp)"
        trap 'rm -f "$verdicts"' EXIT
        failed=()
        for b in bench_record_store bench_expense_edit bench_field_records \
                 bench_supplier_weather_windows bench_first_open bench_list_sort bench_report_windows \
                 bench_window_rounds bench_startup; do
            echo "== $b"
            status=0
            "build-release/bench/$b" --benchmark_color="$color" | tee -a "$verdicts" || status=$?
            [ "$status" -eq 0 ] || failed+=("$b")
        done
        echo "== summary"
        grep -E '^(within|OVER):' "$verdicts" || true
        within=$(grep -c '^within:' "$verdicts" || true)
        over=$(grep -c '^OVER:' "$verdicts" || true)
        echo "$within budgets within, $over missed"
        if [ ${#failed[@]} -gt 0 ]; then
            echo "missed a budget or failed: ${failed[*]}"
            exit 1
        fi
        ;;
    *)
        echo "usage: $0 run|test|bench" >&2
        exit 2
        ;;
esac
