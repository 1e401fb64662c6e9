# shellcheck shell=bash
# Sourced by every stage: strict mode, the repository as the working folder, CI's own folders under
# build-ci/ (never the user's build/), and what a stage needs from another, made here when the
# stage runs alone.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
ci=build-ci
jobs=$(nproc)
export WINEDEBUG=-all
export WINEPREFIX="$PWD/$ci/wine"  # Wine's own folder, made on first use
mkdir -p "$ci"

step() { printf '\n== %s\n' "$*"; }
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

# The native build of the tests stage (the default build, -Werror), brought up to date.
native_build() {
  [ -f "$ci/main/CMakeCache.txt" ] || CXXFLAGS=-Werror configure "$ci/main"
  cmake --build "$ci/main" -j "$jobs" > /dev/null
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

# The transcripts of the native build, against which every other build's are compared.
native_transcripts() {
  native_build
  transcripts "$ci/main" native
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
# benchmarks.
sanitize_build() {
  CC=clang CXX=clang++ configure "$ci/sanitize" -DCMAKE_BUILD_TYPE=Debug \
    -DCMAKE_CXX_FLAGS="-fsanitize=address,undefined -fno-sanitize-recover=all" \
    -DSORTLAB_WERROR=ON -DSORTLAB_FUZZ=ON -DSORTLAB_BENCH=ON
  cmake --build "$ci/sanitize" -j "$jobs"
}
