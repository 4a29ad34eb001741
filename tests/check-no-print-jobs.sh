#!/usr/bin/env bash
# Runs the tests with a PDF print queue as the machine's default printer, and fails when a
# test failed or the queue received a job: no test may reach the machine's print system.
#
#   tests/check-no-print-jobs.sh [BUILD_FOLDER [CTEST_OPTION...]]
#
# BUILD_FOLDER holds the built tests (build/, from ./build.sh test); the options go to ctest,
# which runs them all by default. Run as root on Debian: it installs cups and
# printer-driver-cups-pdf where they are missing, starts the print server where none runs,
# adds the queue and makes it the default printer. When it ends it removes the queue, gives
# the default back to the printer that had it and stops the server it started. While it
# runs, every program on the machine sees that queue as its default printer.
set -euo pipefail

cd "$(dirname "$0")/.."
build=${1:-build}
[ $# -gt 0 ] && shift
queue=FurrowmarkCheck-PDF

if [ "$(id -u)" -ne 0 ]; then
    echo "Run this as root: it installs packages and sets the machine's default printer." >&2
    exit 2
fi
if [ ! -f "$build/CTestTestfile.cmake" ]; then
    echo "No tests are built in $build/: build them first (./build.sh test)." >&2
    exit 2
fi

missing=()
for package in cups printer-driver-cups-pdf; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' ||
        missing+=("$package")
done
if [ ${#missing[@]} -gt 0 ]; then
    echo "Installing ${missing[*]} (Debian packages) for a print queue to check against."
    export DEBIAN_FRONTEND=noninteractive
    apt-get install -y -q "${missing[@]}" || { apt-get update -q && apt-get install -y -q "${missing[@]}"; }
fi

server=
default_before=
marker=$(mktemp)  # the PDF files written after it are the tests'
cleanup() {
    rm -f "$marker"
    lpadmin -x "$queue" 2>/dev/null || true
    if [ -n "$default_before" ]; then lpadmin -d "$default_before" 2>/dev/null || true; fi
    if [ -n "$server" ]; then
        kill "$server" 2>/dev/null || true
        wait "$server" 2>/dev/null || true
        echo "Stopped the print server this check started."
    fi
}
trap cleanup EXIT

running() { LC_ALL=C lpstat -r 2>/dev/null | grep -qx 'scheduler is running'; }
if ! running; then
    /usr/sbin/cupsd -f &
    server=$!
    for _ in $(seq 100); do
        running && break
        kill -0 "$server" 2>/dev/null || { echo "The print server did not start." >&2; exit 1; }
        sleep 0.1
    done
    running || { echo "The print server does not answer." >&2; exit 1; }
    echo "Started the print server (cupsd, process $server)."
fi

default_before=$(LC_ALL=C lpstat -d 2>/dev/null | sed -n 's/^system default destination: //p')
model=$(lpinfo -m 2>/dev/null | awk '/CUPS-PDF/ { print $1; exit }')
if [ -z "$model" ]; then
    echo "printer-driver-cups-pdf offers no model to the print server." >&2
    exit 1
fi
lpadmin -p "$queue" -E -v cups-pdf:/ -m "$model"
lpadmin -d "$queue"
echo "Default printer: $(lpstat -d)"

# What the queue has done, and the PDF files cups-pdf wrote for this user or for no one.
jobs_on_queue() { lpstat -W all -o "$queue" 2>/dev/null | grep -c . || true; }
output_folders=("$(getent passwd "$(id -un)" | cut -d: -f6)/PDF" /var/spool/cups-pdf/ANONYMOUS)
files_written() {
    local folder count=0
    for folder in "${output_folders[@]}"; do
        if [ -d "$folder" ]; then
            count=$((count + $(find "$folder" -type f -newer "$marker" | wc -l)))
        fi
    done
    echo "$count"
}

jobs_before=$(jobs_on_queue)
echo "Jobs on $queue before the tests: $jobs_before"
tests_passed=1
QT_QPA_PLATFORM=offscreen ctest --test-dir "$build" -j"$(nproc)" --output-on-failure "$@" ||
    tests_passed=0

# A job sent at the end may still be on its way into its file.
for _ in $(seq 300); do
    [ -z "$(lpstat -o "$queue" 2>/dev/null)" ] && break
    sleep 0.1
done
jobs_after=$(jobs_on_queue)
files=$(files_written)
echo "Jobs on $queue after the tests: $jobs_after; PDF files cups-pdf wrote: $files"
if [ "$jobs_after" -ne "$jobs_before" ] || [ "$files" -ne 0 ]; then
    lpstat -W all -o "$queue" || true
    echo "FAILED: the tests sent $((jobs_after - jobs_before)) job(s) to the default printer." >&2
    exit 1
fi
if [ "$tests_passed" -eq 0 ]; then
    echo "FAILED: tests failed with a print queue as the default printer." >&2
    exit 1
fi
echo "Passed: every test passed and no test sent a job to the default printer."
