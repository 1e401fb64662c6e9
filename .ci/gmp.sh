#!/usr/bin/env bash
# GMP for a target whose toolchain finds none of its own, from Debian: for the Linux cross targets
# Debian's libgmp-dev of the target's architecture, unpacked; for Windows and WebAssembly, which
# Debian builds no GMP for, Debian's source package of GMP built with the target's compilers.
# Each goes to build-ci/gmp/TARGET/ (include/gmp.h and gmpxx.h, lib/libgmp.a), made once and kept,
# through a private list of Debian's packages: the machine's own apt state is not touched.
# Prints the CMake arguments that point a build at it, one a line, or nothing for a target that
# finds the machine's own (the native builds and clang with libc++).
# Usage: .ci/gmp.sh TARGET
set -euo pipefail
cd "$(dirname "$0")/.."
target=$1
case $target in
  linux-i686) arch=i386 triplet=i386-linux-gnu ;;
  linux-aarch64) arch=arm64 triplet=aarch64-linux-gnu ;;
  linux-s390x) arch=s390x triplet=s390x-linux-gnu ;;
  mingw-w64-x86_64 | emscripten) arch="" ;;
  *) exit 0 ;;
esac
out="$PWD/build-ci/gmp/$target"
if [ ! -f "$out/lib/libgmp.a" ]; then
  work=$(mktemp -d)
  trap 'rm -rf "$work"' EXIT
  mkdir -p "$work/lists/partial" "$work/cache/archives/partial" "$work/get" \
    "$out/include" "$out/lib"
  # The machine's own Debian mirror and release, as its apt has them.
  read -r mirror release < <(apt-cache policy | awk '
    $NF == "Packages" { uri = $2; split($3, s, "/"); suite = s[1]; part = s[2]; next }
    /release/ && /o=Debian,/ && part == "main" && suite !~ /-/ { print uri, suite; exit }')
  private=(-q -o Dir::Etc::SourceList="$work/sources.list" -o Dir::Etc::SourceParts=/dev/null
    -o Dir::State::Lists="$work/lists" -o Dir::Cache="$work/cache" -o Dir::State::status=/dev/null
    -o APT::Sandbox::User=root)
  if [ -n "$arch" ]; then
    echo "deb $mirror $release main" > "$work/sources.list"
    private+=(-o APT::Architecture="$arch" -o APT::Architectures::="$arch")
    apt-get "${private[@]}" update > /dev/null
    (cd "$work/get" && apt-get "${private[@]}" download libgmp-dev > /dev/null)
    dpkg-deb -x "$work"/get/libgmp-dev_*.deb "$work/root"
    cp "$work/root/usr/include/$triplet/gmp.h" "$work/root/usr/include/gmpxx.h" "$out/include/"
    cp "$work/root/usr/lib/$triplet/libgmp.a" "$out/lib/"
  else
    echo "deb-src $mirror $release main" > "$work/sources.list"
    apt-get "${private[@]}" update > /dev/null
    (cd "$work/get" && apt-get "${private[@]}" source --download-only gmp > /dev/null)
    # apt has checked the files against the signed index of the release already.
    dpkg-source --no-check -x "$work"/get/gmp_*.dsc "$work/gmp" > /dev/null
    cd "$work/gmp"
    # Debian's source leaves out the manual, and its patch takes doc/ out of configure.ac, which
    # Debian's build then regenerates; here the generated files are mended instead.
    sed -i 's| doc/Makefile||' configure
    sed -i 's|^\(SUBDIRS = .*\) doc$|\1|' Makefile.in
    options=(--disable-shared --enable-static --prefix="$work/installed")
    jobs=$(nproc)
    if [ "$target" = emscripten ]; then
      # emscripten's optimiser finds its parser among Debian's own Node.js modules.
      export NODE_PATH=/usr/share/nodejs
      emconfigure ./configure --build="$(./config.guess)" --host=none --disable-assembly \
        "${options[@]}" > "$work/configure.log" 2>&1 || { tail -20 "$work/configure.log"; exit 1; }
      emmake make -j "$jobs" > "$work/make.log" 2>&1 || { tail -20 "$work/make.log"; exit 1; }
    else
      ./configure --host=x86_64-w64-mingw32 CC=x86_64-w64-mingw32-gcc-posix "${options[@]}" \
        > "$work/configure.log" 2>&1 || { tail -20 "$work/configure.log"; exit 1; }
      make -j "$jobs" > "$work/make.log" 2>&1 || { tail -20 "$work/make.log"; exit 1; }
    fi
    make install > /dev/null
    cp "$work/installed/include/gmp.h" gmpxx.h "$out/include/"
    cp "$work/installed/lib/libgmp.a" "$out/lib/"
  fi
fi
echo "-DSORTLAB_GMP_INCLUDE=$out/include"
echo "-DSORTLAB_GMP_LIBRARY=$out/lib/libgmp.a"
