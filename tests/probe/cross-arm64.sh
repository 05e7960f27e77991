#!/usr/bin/env bash
# Same bits on ARM64: builds the probe for 64-bit ARM (static, probe only), runs
# it under qemu-aarch64 and the native probe on one large generated script, and
# requires the two answers to be identical, byte for byte (same-answers.sh). The
# number code is integer arithmetic throughout, so any difference is a
# portability fault (an unspecified evaluation order, a shift past the width, a
# long double).
#
# Usage: cross-arm64.sh SOURCE_DIR WORK_DIR NATIVE_PROBE GENERATOR [COUNT]
# Exits 77 (skipped) when the cross compiler or qemu-aarch64 is missing.
set -euo pipefail
source_dir=$1
work=$2
native_probe=$3
generator=$4
count=${5:-100000}

for tool in aarch64-linux-gnu-g++ qemu-aarch64; do
  if ! command -v "$tool" >/dev/null 2>&1; then
    echo "SKIPPED: $tool is not installed (Debian packages g++-aarch64-linux-gnu, qemu-user)"
    exit 77
  fi
done

mkdir -p "$work"
echo "configuring and building the ARM64 probe in $work/build"
if ! cmake -S "$source_dir" -B "$work/build" \
    -DCMAKE_TOOLCHAIN_FILE="$source_dir/cmake/aarch64-linux-gnu.cmake" \
    -DCMAKE_BUILD_TYPE=Release -DZIMBALO_PROBE_ONLY=ON \
    -DZIMBALO_SANITIZE=OFF -DZIMBALO_FUZZ=OFF >"$work/configure.log" 2>&1; then
  cat "$work/configure.log"
  exit 1
fi
if ! cmake --build "$work/build" -j2 --target zimbalo-probe >"$work/build.log" 2>&1; then
  cat "$work/build.log"
  exit 1
fi
arm_probe=$work/build/tools/probe/zimbalo-probe

exec bash "$(dirname "$0")/same-answers.sh" arm64 "$work" "$native_probe" "$generator" "$count" \
  qemu-aarch64 "$arm_probe"
