#!/usr/bin/env bash
# zlib, libpng and FreeType for WebAssembly, from Debian's source packages of the
# release's main archive (the FreeType that the desktop build links, so that text renders
# to the same pixels), into
# PREFIX (default build-web/libs). Emscripten's own ports would be downloaded from the
# internet; these come from the distribution's archive.
# The machine may have no source entries: a private list is made from the system's own
# apt configuration with the type changed to source, used only by this script.
set -euo pipefail
cd "$(dirname "$0")/.."
prefix="$(mkdir -p "${1:-build-web/libs}" && cd "${1:-build-web/libs}" && pwd)"
if [ -f "$prefix/lib/libfreetype.a" ] && [ -f "$prefix/lib/libpng.a" ] && [ -f "$prefix/lib/libz.a" ]; then exit 0; fi
export NODE_PATH=/usr/share/nodejs
work="$prefix/work"
rm -rf "$work" && mkdir -p "$work"/{apt/lists/partial,apt/cache/archives/partial,src} "$prefix"/{lib,include}

# The private source list: the system's entries of the distribution's main archive (its
# release's own suite, not the updates or security suites), each as a source entry.
codename="$(. /etc/os-release && echo "$VERSION_CODENAME")"
list="$work/apt/sources"
for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
  [ -f "$f" ] && awk -v c="$codename" '$1 == "deb" { $1 = "deb-src"; for (i = 2; i <= NF; ++i) if ($i == c) { print; break } }' "$f"
done > "$list.list"
for f in /etc/apt/sources.list.d/*.sources; do
  [ -f "$f" ] || continue
  awk -v c="$codename" -v RS= -v ORS='\n\n' '{
    out = ""; keep = 0
    n = split($0, lines, "\n")
    for (i = 1; i <= n; ++i) {
      line = lines[i]
      if (line ~ /^Types:/) line = "Types: deb-src"
      if (line ~ /^Suites:/) {
        m = split(substr(line, 8), suites, " "); line = "Suites:"
        for (j = 1; j <= m; ++j) if (suites[j] == c) { line = line " " c; keep = 1 }
      }
      out = out line "\n"
    }
    if (keep) print out
  }' "$f"
done > "$list.sources"
mkdir -p "$work/apt/parts" && cp "$list.sources" "$work/apt/parts/system.sources"
APT=(-o "Dir::Etc::SourceList=$list.list" -o "Dir::Etc::SourceParts=$work/apt/parts"
     -o "Dir::State::Lists=$work/apt/lists" -o "Dir::Cache=$work/apt/cache"
     -o "Debug::NoLocking=1" -o "APT::Sandbox::User=$(id -un)")
apt-get "${APT[@]}" update -qq

cd "$work/src"
apt-get "${APT[@]}" source -qq --download-only zlib libpng1.6 freetype
for dsc in *.dsc; do dpkg-source --no-check -x "$dsc" >/dev/null; done

# zlib: its C files compiled directly (the source package lacks a file its CMake build wants).
zsrc="$(ls -d zlib-*/)"
sed -i 's/^#ifdef HAVE_UNISTD_H.*/#if 1/' "$zsrc/zconf.h"  # as its configure script would for this libc
for c in adler32 compress crc32 deflate gzclose gzlib gzread gzwrite infback inffast inflate inftrees trees uncompr zutil; do
  emcc -O2 -c "$zsrc/$c.c" -o "$work/z_$c.o"
done
emar rcs "$prefix/lib/libz.a" "$work"/z_*.o
cp "$zsrc"/zlib.h "$zsrc"/zconf.h "$prefix/include/"

# libpng: likewise, with its prebuilt configuration header.
psrc="$(ls -d libpng1.6-*/)"
cp "$psrc/scripts/pnglibconf.h.prebuilt" "$psrc/pnglibconf.h"
for c in png pngerror pngget pngmem pngpread pngread pngrio pngrtran pngrutil pngset pngtrans pngwio pngwrite pngwtran pngwutil; do
  emcc -O2 -I"$prefix/include" -c "$psrc/$c.c" -o "$work/png_$c.o"
done
emar rcs "$prefix/lib/libpng.a" "$work"/png_*.o
cp "$psrc"/png.h "$psrc"/pngconf.h "$psrc"/pnglibconf.h "$prefix/include/"

# FreeType: requiring that zlib, so that its own copy of zlib is left out.
fsrc="$(ls -d freetype-*/)"
emcmake cmake -S "$fsrc" -B "$work/freetype-build" -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" \
  -DFT_REQUIRE_ZLIB=ON -DZLIB_LIBRARY="$prefix/lib/libz.a" -DZLIB_INCLUDE_DIR="$prefix/include" \
  -DFT_DISABLE_PNG=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON >/dev/null
cmake --build "$work/freetype-build" -j "$(nproc)" >/dev/null
cmake --install "$work/freetype-build" >/dev/null
rm -rf "$work"
echo "web libraries: zlib, libpng, FreeType in $prefix"
