# shellcheck shell=bash
# Sourced by every stage: strict mode, the repository as the working folder, CI's own folders under
# build-ci/ (never the user's build/), the platforms, and what a stage needs from another, made
# here when the stage runs alone.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
ci=build-ci
jobs=$(nproc)
# Ended by .ci/run when another stage fails: the stage's EXIT trap still cleans up.
trap 'exit 143' TERM INT
# The platforms that the platforms stage builds and tests, each the name of its toolchain file in
# cmake/toolchains/ (the browser's, emscripten, has a stage of its own, web); those run under an
# emulator, the longest, first.
# shellcheck disable=SC2034 # read by the stages that source this file
platforms=(linux-s390x linux-aarch64 mingw-w64-x86_64 clang-libcxx linux-i686)
export WINEDEBUG=-all
export WINEPREFIX="$PWD/$ci/wine"  # Wine's own folder, made on first use
mkdir -p "$ci"

# A step of the stage, with the seconds since the stage began.
step() { printf '\n== %s (at %d s)\n' "$*" "$SECONDS"; }
fail() {
  echo "$*" >&2
  exit 1
}

# Configures FOLDER with these arguments, showing CMake's output only if it fails.
configure() {
  local folder=$1
  shift
  mkdir -p "$folder"
  cmake -S . -B "$folder" "$@" > "$folder/configure.log" 2>&1 || { cat "$folder/configure.log"; exit 1; }
}

# The native build of the tests stage (the default build, -Werror), or only the targets named,
# brought up to date; under .ci/run, where the tests stage has just built it all
# (SORTLAB_CI_MAIN_BUILT), it is taken as it is, so that the stages that run at once never build
# in it together.
native_build() {
  [ -z "${SORTLAB_CI_MAIN_BUILT:-}" ] || return 0
  [ -f "$ci/main/CMakeCache.txt" ] || CXXFLAGS=-Werror configure "$ci/main"
  cmake --build "$ci/main" -j "$jobs" ${1:+--target "$@"} > /dev/null
}

# One platform's build: its toolchain file, GoogleTest built from Debian's sources with it, and
# GMP from Debian for a target that has none of its own (.ci/gmp.sh).
target_build() {
  local target=$1
  local gmp
  mapfile -t gmp < <(.ci/gmp.sh "$target")
  configure "$ci/$target" -DCMAKE_TOOLCHAIN_FILE="cmake/toolchains/$target.cmake" \
    -DSORTLAB_GTEST_FROM_SOURCE=ON -DSORTLAB_WERROR=ON "${gmp[@]}"
  cmake --build "$ci/$target" -j "$jobs"
}

# The transcripts of the native build, against which every other build's are compared: made again
# unless they are newer than the programs and every script (as when the transcripts stage has just
# made them), so that the stages comparing with them at once never remake them under each other.
native_transcripts() {
  native_build sortlab sortlab-compare sortlab-trace
  local made=$ci/transcripts/native.made newer
  if [ -f "$made" ] && [ -x "$ci/main/sortlab" ]; then
    newer=$(find "$ci/main/sortlab" "$ci/main/sortlab-compare" "$ci/main/sortlab-trace" \
      .ci/transcripts.sh tests/transcripts -newer "$made" 2>&1) || newer=missing
    [ -n "$newer" ] || return 0
  fi
  rm -f "$made"
  transcripts "$ci/main" native
  touch "$made"
}

# The transcripts of the programs in FOLDER, kept as build-ci/transcripts/NAME.
transcripts() {
  rm -rf "$ci/transcripts/$2" "$ci/transcripts/$2.stderr"
  .ci/transcripts.sh "$1" "$ci/transcripts/$2"
}

# Fails unless the transcripts NAME are the native ones byte for byte, showing what the programs
# said on standard error where they differ.
same_transcripts() {
  local name=$1
  if ! diff -r "$ci/transcripts/native" "$ci/transcripts/$name"; then
    for status in "$ci/transcripts/$name"/*.status; do
      local each
      each=$(basename "$status" .status)
      cmp -s "$status" "$ci/transcripts/native/$each.status" &&
        cmp -s "${status%.status}.out" "$ci/transcripts/native/$each.out" && continue
      echo "standard error of $name/$each:"
      cat "$ci/transcripts/$name.stderr/$each.err"
    done
    fail "the transcripts of $name differ from the native build's"
  fi
  echo "transcripts of $name: the same as the native build's"
}

# clang's build under the address and undefined-behaviour sanitizers, with the fuzz targets and the
# benchmarks: a debug build (assertions on) optimised a little, as the sanitizers' makers advise,
# which runs the tests three times as fast as without and keeps every check, with the line tables
# that the sanitizers' reports need rather than the whole debugging information.
sanitize_build() {
  CC=clang CXX=clang++ configure "$ci/sanitize" -DCMAKE_BUILD_TYPE=Debug \
    -DCMAKE_CXX_FLAGS_DEBUG=-gline-tables-only \
    -DCMAKE_CXX_FLAGS="-O1 -fno-omit-frame-pointer -fsanitize=address,undefined -fno-sanitize-recover=all" \
    -DSORTLAB_WERROR=ON -DSORTLAB_FUZZ=ON -DSORTLAB_BENCH=ON
  cmake --build "$ci/sanitize" -j "$jobs"
}
