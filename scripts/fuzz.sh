#!/usr/bin/env bash
# Runs the document reader, then the readers of dates, positions, daylight-saving rule
# lines and Delta T files, under libFuzzer for FUZZ_SECONDS seconds each (default 300) in
# its own build folder (build-fuzz), with clang's address and undefined-behaviour
# sanitizers. Installs clang and the libFuzzer runtime when they are missing. Not part
# of the test suite: a crash leaves its input as build-fuzz/crash-* and exits non-zero.
set -euo pipefail
cd "$(dirname "$0")/.."
SECONDS_TO_RUN="${FUZZ_SECONDS:-300}"
BUILD=build-fuzz

probe() {
  local dir
  dir="$(mktemp -d)"
  printf '#include <cstddef>\n#include <cstdint>\nextern "C" int LLVMFuzzerTestOneInput(const uint8_t*, size_t) { return 0; }\n' >"$dir/p.cpp"
  clang++ -fsanitize=fuzzer "$dir/p.cpp" -o "$dir/p" >/dev/null 2>&1
  local ok=$?
  rm -rf "$dir"
  return $ok
}

if ! command -v clang++ >/dev/null 2>&1 || ! probe; then
  echo "fuzz: installing clang and the libFuzzer runtime" >&2
  SUDO=""
  [ "$(id -u)" -eq 0 ] || SUDO="sudo"
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update -qq
  $SUDO apt-get install -y -qq --no-install-recommends clang libclang-rt-dev
fi

SAN="-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer"
cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DCMAKE_C_FLAGS="$SAN" -DCMAKE_CXX_FLAGS="$SAN" \
  -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" \
  -DQV_FUZZ=ON -DQV_BUILD_GUI=OFF -DQV_BUILD_TESTS=OFF -DQV_BUILD_BENCH=OFF >/dev/null
cmake --build "$BUILD" --target qv_document_fuzzer qv_text_fuzzer

mkdir -p "$BUILD/corpus" "$BUILD/corpus-text"
cd "$BUILD"
./bin/qv_document_fuzzer -max_total_time="$SECONDS_TO_RUN" -timeout=10 -rss_limit_mb=2048 \
  -dict=../fuzz/document.dict corpus ../fuzz/corpus
# The readers of dates, positions, rule lines and Delta T files, for the same time.
exec ./bin/qv_text_fuzzer -max_total_time="$SECONDS_TO_RUN" -timeout=10 -rss_limit_mb=2048 \
  corpus-text ../fuzz/corpus-text
