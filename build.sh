#!/usr/bin/env bash
# ./build.sh run   set up, build the program, install its folder and start Furrowmark
#                  (the folder: FURROWMARK_FOLDER, or furrowmark in the user's data folder)
# ./build.sh test  set up, build everything and run the tests (CI runs this)
# ./build.sh bench set up, build the benchmarks in Release (build-release) and run them all;
#                  exits non-zero when one misses a budget
set -euo pipefail
cd "$(dirname "$0")"

# The Debian packages that each command needs, each the package that holds a need; the
# rest comes with these or with every Debian system. .ci/check-packages holds each list
# to what its command builds and runs.
# Every command: the program's build, what `run` calls, the fonts the reports print in.
program_packages=(g++ make cmake pkgconf qt6-base-dev qt6-base-private-dev libsqlcipher-dev
                  libssl-dev fonts-liberation2 fonts-dejavu-core)
# `test` adds the tests' and the checks' tools, and the fonts of the report tests' Chinese
# and Devanagari.
test_packages=(git clang-format fontconfig poppler-utils fonts-wqy-microhei fonts-lohit-deva)
# `bench` adds Google Benchmark.
bench_packages=(libbenchmark-dev)

# The packages of `$@` that dpkg has not installed, into `absent`.
absent=()
find_absent() {
    local p
    absent=()
    for p in "$@"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || absent+=("$p")
    done
}

# Another program that installs or updates packages (the desktop's own updates, say) holds
# the package manager's locks. apt and dpkg take them with fcntl, which lslocks lists;
# apt-get's own wait covers dpkg's lock only, not the lists' that an update holds.
package_locks=(/var/lib/dpkg/lock-frontend /var/lib/dpkg/lock /var/lib/apt/lists/lock)
lock_wait=600
locks_held() {
    local held file
    held=$(lslocks -n -r -o MAJ:MIN,INODE 2>/dev/null) || return 1
    for file in "${package_locks[@]}"; do
        [ -e "$file" ] && grep -qx "$(stat -c '%Hd:%Ld %i' "$file")" <<<"$held" && return 0
    done
    return 1
}
wait_for_package_manager() {
    local waited=0
    while locks_held; do
        if [ $waited -eq 0 ]; then
            echo "Another program is installing or updating packages; waiting for it to finish."
        elif [ $waited -ge $lock_wait ]; then
            echo "It is still at it after $((lock_wait / 60)) minutes: run $0 $build_command again once it is done." >&2
            exit 1
        fi
        sleep 1
        waited=$((waited + 1))
    done
}

# The packages missing for the command, said with what each is for, then installed as
# root or through sudo; without the right to, what an administrator runs instead.
install_packages() {
    local missing=() said="" install sudo=()
    find_absent "${program_packages[@]}"
    missing+=("${absent[@]}")
    [ ${#absent[@]} -eq 0 ] || said="${absent[*]} (to build and run Furrowmark)"
    if [ "$build_command" = test ]; then
        find_absent "${test_packages[@]}"
        missing+=("${absent[@]}")
        [ ${#absent[@]} -eq 0 ] || said+="${said:+, }${absent[*]} (for its tests)"
    elif [ "$build_command" = bench ]; then
        find_absent "${bench_packages[@]}"
        missing+=("${absent[@]}")
        [ ${#absent[@]} -eq 0 ] || said+="${said:+, }${absent[*]} (for its benchmarks)"
    fi
    [ ${#missing[@]} -gt 0 ] || return 0

    echo "Furrowmark needs packages that are not installed: $said."
    install="apt-get install --no-install-recommends ${missing[*]}"
    if [ "$(id -u)" -eq 0 ]; then
        echo "Installing them: $install"
    elif ! command -v sudo >/dev/null; then
        ask_administrator "Installing them needs root, and this computer has no sudo." "$install" " as root"
    else
        echo "Installing them needs root: sudo $install"
        if ! sudo -n true 2>/dev/null; then
            echo "sudo asks for your own password."
            sudo -v || ask_administrator "sudo does not let you install them." "sudo $install"
        fi
        sudo=(sudo)
    fi
    wait_for_package_manager
    "${sudo[@]}" apt-get update -qq
    wait_for_package_manager
    DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends \
        -o DPkg::Lock::Timeout=$lock_wait "${missing[@]}"
}
# Says `$1`, then the command `$2` for an administrator to run (`$3`: how), and stops.
ask_administrator() {
    {
        echo "$1 Ask an administrator of this computer to run${3:-}:"
        echo "    $2"
        echo "then run $0 $build_command again."
    } >&2
    exit 1
}

# Both commands share one build folder with one set of flags, warnings as errors as CI has
# them, so that neither recompiles what the other built.
configure() {
    cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DFURROWMARK_WARNINGS_AS_ERRORS=ON >/dev/null
}

build_command=${1:-}
if [[ ! $build_command =~ ^(run|test|bench)$ ]]; then
    echo "usage: $0 run|test|bench" >&2
    exit 2
fi
install_packages
# The install step alone, for its own test (.ci/check-package-install).
[ -z "${FURROWMARK_PACKAGES_ONLY:-}" ] || exit 0

case "$build_command" in
    run)
        configure
        cmake --build build -j"$(nproc)" --target program
        folder="$(cmake -P tools/ProgramFolder.cmake)"
        # The install's own lines are noise; what it says of the records is a notice.
        cmake --install build --prefix "$folder" >/dev/null
        exec "$folder/Furrowmark"
        ;;
    test)
        configure
        cmake --build build -j"$(nproc)"
        QT_QPA_PLATFORM=offscreen ctest --test-dir build --output-on-failure -j"$(nproc)"
        ;;
    bench)
        cmake -S . -B build-release -DCMAKE_BUILD_TYPE=Release -DFURROWMARK_BENCHMARKS=ON >/dev/null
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
esac
