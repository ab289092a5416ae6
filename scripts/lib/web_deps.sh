# The browser build's libraries, compiled to WebAssembly from Debian's own source packages: the
# toolchain's ports would be downloaded at build time, and its cache is read-only. Each library is
# built once into build/web-deps/prefix and marked done, so a second build compiles only the game.
# Sourced by scripts/web, not run.

web_deps=$repo_root/build/web-deps
web_prefix=$web_deps/prefix
# Every object shares memory with the game's worker threads. FreeType's configure checks link without
# optimising (the release flags come from the build type), which keeps them quick.
web_threads="-pthread"
web_cflags="-O2 $web_threads"

# The toolchain's JavaScript passes need Debian's node modules (acorn), wherever node itself came from.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}

web_say() { echo "web-deps: $*" >&2; }

# Source packages need a deb-src line for the suite the binaries come from.
ensure_deb_src() {
    if grep -rqs '^Types:.*deb-src\|^deb-src ' /etc/apt/sources.list /etc/apt/sources.list.d/; then return 0; fi
    local from=/etc/apt/sources.list.d/debian.sources
    local sudo=""
    [[ $(id -u) -ne 0 ]] && sudo="sudo"
    if [[ -f $from ]]; then
        sed 's/^Types: deb$/Types: deb-src/' "$from" | $sudo tee /etc/apt/sources.list.d/busgame-web-src.sources >/dev/null
    elif [[ -f /etc/apt/sources.list ]]; then
        sed -n 's/^deb /deb-src /p' /etc/apt/sources.list | $sudo tee /etc/apt/sources.list.d/busgame-web-src.list >/dev/null
    else
        web_say "no apt sources to derive a deb-src entry from"
        return 1
    fi
    web_say "added a deb-src entry for the same suites"
    $sudo apt-get update -q >/dev/null || return 1
}

# Unpacks a source package into build/web-deps/src and prints its folder. A mirror may lack the newest
# source (a security update published for the binaries only), so older versions of the suite are tried.
fetch_source() {
    local pkg=$1 dir
    mkdir -p "$web_deps/src"
    dir=$(find "$web_deps/src" -maxdepth 1 -type d -name "${pkg}-[0-9]*" | head -1)
    if [[ -z $dir ]]; then
        (
            cd "$web_deps/src" || exit 1
            apt-get source -q "$pkg" >"$pkg.log" 2>&1 && exit 0
            local v
            for v in $(apt-cache showsrc "$pkg" | awk '/^Version:/{print $2}'); do
                rm -rf "${pkg}"-[0-9]* "${pkg}"_*
                apt-get source -q "$pkg=$v" >>"$pkg.log" 2>&1 && exit 0
            done
            exit 1
        ) || { web_say "apt-get source $pkg failed (see $web_deps/src/$pkg.log)"; return 1; }
        dir=$(find "$web_deps/src" -maxdepth 1 -type d -name "${pkg}-[0-9]*" | head -1)
    fi
    echo "$dir"
}

# Compiles C or C++ files into one static library of the prefix.
archive() {
    local lib=$1 compiler=$2
    shift 2
    local objs=$web_deps/obj/$lib
    rm -rf "$objs" && mkdir -p "$objs" "$web_prefix/lib"
    local flags=() files=() arg
    for arg in "$@"; do
        if [[ $arg == -* ]]; then flags+=("$arg"); else files+=("$arg"); fi
    done
    printf '%s\n' "${files[@]}" |
        xargs -P "${BUS_JOBS:-$(nproc)}" -I{} sh -c "$compiler $web_cflags ${flags[*]} -c {} -o $objs/\$(basename {}).o" ||
        return 1
    rm -f "$web_prefix/lib/lib$lib.a"
    emar rcs "$web_prefix/lib/lib$lib.a" "$objs"/*.o
}

emcmake_install() {
    local src=$1 name=$2
    shift 2
    local build=$web_deps/cmake/$name
    mkdir -p "$web_deps/cmake"
    emcmake cmake -S "$src" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$web_prefix" \
        -DCMAKE_FIND_ROOT_PATH="$web_prefix" -DCMAKE_PREFIX_PATH="$web_prefix" -DBUILD_SHARED_LIBS=OFF \
        -DCMAKE_C_FLAGS="$web_threads" "$@" >"$build.log" 2>&1 &&
        cmake --build "$build" --parallel "${BUS_JOBS:-$(nproc)}" >>"$build.log" 2>&1 &&
        cmake --install "$build" >>"$build.log" 2>&1 || { web_say "$name failed (see $build.log)"; return 1; }
}

dep_zlib() {
    local s
    s=$(fetch_source zlib) || return 1
    mkdir -p "$web_prefix/include"
    cp "$s/zlib.h" "$s/zconf.h" "$web_prefix/include/"
    archive z emcc -DHAVE_UNISTD_H "$s"/{adler32,compress,crc32,deflate,gzclose,gzlib,gzread,gzwrite,infback,inffast,inflate,inftrees,trees,uncompr,zutil}.c
}

dep_png() {
    local s
    s=$(fetch_source libpng1.6) || return 1
    cp "$s/scripts/pnglibconf.h.prebuilt" "$s/pnglibconf.h"
    mkdir -p "$web_prefix/include/libpng16"
    cp "$s/png.h" "$s/pngconf.h" "$s/pnglibconf.h" "$web_prefix/include/libpng16/"
    archive png emcc -I"$web_prefix/include" -DPNG_ARM_NEON_OPT=0 \
        "$s"/{png,pngerror,pngget,pngmem,pngpread,pngread,pngrio,pngrtran,pngrutil,pngset,pngtrans,pngwio,pngwrite,pngwtran,pngwutil}.c
}

# One translation unit per Bullet library, as Bullet ships them; the same single precision as Debian's.
dep_bullet() {
    local s
    s=$(fetch_source bullet) || return 1
    mkdir -p "$web_prefix/include/bullet"
    (cd "$s/src" && find LinearMath BulletCollision BulletDynamics -name '*.h' -exec cp --parents {} "$web_prefix/include/bullet/" \;)
    cp "$s/src/btBulletCollisionCommon.h" "$s/src/btBulletDynamicsCommon.h" "$web_prefix/include/bullet/"
    archive bullet em++ -I"$s/src" -w "$s"/src/{btLinearMathAll,btBulletCollisionAll,btBulletDynamicsAll}.cpp
}

# The amalgamation is generated by the source tree's own tools (tclsh, a native compiler). The store uses
# no shared memory and no threads in the browser.
dep_sqlite() {
    local s
    s=$(fetch_source sqlite3) || return 1
    if [[ ! -f $s/bld/sqlite3.c ]]; then
        mkdir -p "$s/bld"
        (cd "$s/bld" && ../configure --disable-tcl >../configure-web.log 2>&1 && make sqlite3.c >>../configure-web.log 2>&1) ||
            { web_say "sqlite3 amalgamation failed (see $s/configure-web.log)"; return 1; }
    fi
    cp "$s/bld/sqlite3.h" "$web_prefix/include/"
    archive sqlite3 emcc -DSQLITE_THREADSAFE=0 -DSQLITE_OMIT_LOAD_EXTENSION -DSQLITE_DEFAULT_WAL_SYNCHRONOUS=1 -DSQLITE_DEFAULT_LOCKING_MODE=1 \
        "$s/bld/sqlite3.c"
}

dep_freetype() {
    local s
    s=$(fetch_source freetype) || return 1
    # Our zlib, not its own copy, which would clash with it at link time.
    emcmake_install "$s" freetype -DFT_REQUIRE_ZLIB=ON -DZLIB_INCLUDE_DIR="$web_prefix/include" \
        -DZLIB_LIBRARY="$web_prefix/lib/libz.a" -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
        -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
}

# SDL and its add-ons are compiled from their source lists, not through their build systems: their
# configure steps run the compiler for every check, minutes for a handful of files, and SDL ships
# the configuration of the browser backend ready-made. Its threads stay off here: the game's own
# threads are the C++ library's, and SDL's audio and events run on the page's main thread.
dep_sdl2() {
    local s
    s=$(fetch_source libsdl2) || return 1
    sed -i -e 's|^#ifndef __EMSCRIPTEN_PTHREADS__$|#if 1 /* threads off */|' \
        -e 's|^#ifdef __EMSCRIPTEN_PTHREADS__$|#if 0 /* threads off */|' "$s/include/SDL_config_emscripten.h"
    mkdir -p "$web_prefix/include/SDL2"
    cp "$s"/include/*.h "$web_prefix/include/SDL2/"
    local src=$s/src
    archive SDL2 emcc -I"$s/include" -fno-strict-aliasing -Wno-warn-absolute-paths -w \
        "$src"/*.c "$src"/{atomic,audio,cpuinfo,dynapi,events,file,haptic,hidapi,joystick,libm,locale,misc}/*.c \
        "$src"/{power,render,sensor,stdlib,thread,timer,video}/*.c "$src"/render/*/*.c "$src"/video/yuv2rgb/*.c \
        "$src"/{audio,filesystem,joystick,locale,misc,power,video}/emscripten/*.c "$src"/audio/{disk,dummy}/*.c \
        "$src"/{haptic,sensor}/dummy/*.c "$src"/loadso/dlopen/*.c "$src"/thread/generic/*.c "$src"/timer/unix/*.c
}

dep_sdl2_ttf() {
    local s
    s=$(fetch_source libsdl2-ttf) || return 1
    cp "$s/SDL_ttf.h" "$web_prefix/include/SDL2/"
    archive SDL2_ttf emcc -DBUILD_SDL -I"$web_prefix/include/SDL2" -I"$web_prefix/include/freetype2" "$s/SDL_ttf.c"
}

# Sounds are WAV files and generated tones: no codec library.
dep_sdl2_mixer() {
    local s
    s=$(fetch_source libsdl2-mixer) || return 1
    cp "$s/include/SDL_mixer.h" "$web_prefix/include/SDL2/"
    archive SDL2_mixer emcc -DBUILD_SDL -DMUSIC_WAV -I"$web_prefix/include/SDL2" -I"$s/src" -I"$s/src/codecs" \
        "$s"/src/*.c "$s"/src/codecs/{load_aiff,load_voc,mp3utils,music_wav}.c
}

# Header-only, as on the desktop: Debian's headers, copied so that the toolchain sees no other system header.
dep_json() {
    [[ -f /usr/include/nlohmann/json.hpp ]] || { web_say "nlohmann-json3-dev is not installed"; return 1; }
    rm -rf "$web_prefix/include/nlohmann" && cp -r /usr/include/nlohmann "$web_prefix/include/"
}

# The models' reader, built from its source package; the models' textures are PNG files that the game
# reads itself, so it decodes no images.
dep_tinygltf() {
    local s
    s=$(fetch_source tinygltf) || return 1
    cp "$s/tiny_gltf.h" "$web_prefix/include/"
    printf '#define TINYGLTF_IMPLEMENTATION\n#define TINYGLTF_NO_STB_IMAGE\n#define TINYGLTF_NO_STB_IMAGE_WRITE\n#include "tiny_gltf.h"\n' \
        >"$web_deps/tiny_gltf_build.cc"
    archive tinygltf em++ -std=c++17 -fexceptions -I"$web_prefix/include" "$web_deps/tiny_gltf_build.cc"
}

# Builds every library that is not marked done. The mark names the recipe's inputs, so a changed
# recipe builds again.
build_web_deps() {
    ensure_deb_src || return 1
    mkdir -p "$web_prefix/include" "$web_deps/stamps"
    local dep
    for dep in json tinygltf zlib png bullet sqlite freetype sdl2 sdl2_ttf sdl2_mixer; do
        local stamp=$web_deps/stamps/$dep
        local recipe
        recipe=$(declare -f "dep_$dep" | sha1sum | cut -c1-12)
        [[ -f $stamp && $(cat "$stamp") == "$recipe" ]] && continue
        web_say "building $dep"
        local start=$SECONDS
        "dep_$dep" || { web_say "$dep failed"; return 1; }
        echo "$recipe" >"$stamp"
        web_say "$dep built in $((SECONDS - start)) s"
    done
}
