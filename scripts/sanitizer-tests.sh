#!/usr/bin/env bash
# Builds the project with AddressSanitizer and UndefinedBehaviorSanitizer (including
# float-cast-overflow, which GCC's -fsanitize=undefined leaves out) in build-asan and
# runs the whole test suite there. Any finding ends the test that made it.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD=build-asan
SAN="-fsanitize=address,undefined,float-cast-overflow -fno-sanitize-recover=undefined,float-cast-overflow -fno-omit-frame-pointer"
# File by file (no unity build, no precompiled headers): this build also shows that every
# source compiles on its own includes, which the batched default build would not notice.
cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQV_BUILD_BENCH=OFF \
  -DQV_UNITY_BUILD=OFF -DQV_PRECOMPILE_HEADERS=OFF \
  -DCMAKE_C_FLAGS="$SAN" -DCMAKE_CXX_FLAGS="$SAN" \
  -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined,float-cast-overflow" >/dev/null
cmake --build "$BUILD" -j "$(nproc)" --target all qv_everything
# Qt's own libraries are not instrumented; leaks of the toolkit at exit are not ours.
export ASAN_OPTIONS="detect_leaks=0:abort_on_error=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
ctest --test-dir "$BUILD" --output-on-failure -j "$(nproc)"
