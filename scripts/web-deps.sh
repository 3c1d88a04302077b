#!/usr/bin/env bash
# Builds the libraries the browser build links, for WebAssembly, from Debian's own source
# packages: SDL2 (window, WebGL2 context, input, audio), Bullet (physics) and FreeType (the
# screens' fonts). Each is fetched with `apt-get source` through a private source list (apt's
# own options point at it; the system's package sources stay as they are), built with
# emscripten's CMake wrapper and Ninja into build/web/deps, and installed under
# build/web/deps/prefix. A library already installed there is not built again.
# The header-only libraries (glm, nlohmann-json, CLI11) and stb's PNG writer are copied from
# the installed Debian packages: /usr/include itself cannot be on emscripten's include path,
# since it holds glibc's headers.
#
# Usage: scripts/web-deps.sh [BUILD_DIR]   (default build/web)
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

build="$(realpath -m "${1:-build/web}")"
deps="$build/deps"
prefix="$deps/prefix"
jobs="$(nproc)"
mkdir -p "$deps" "$prefix/include"
export NODE_PATH=/usr/share/nodejs

# The mirror the system installs its packages from (not its security archive), in either form
# of apt's source lists; Debian's own when none is found.
system_mirror() {
    local uri
    uri="$(awk '/^URIs:/ { for (i = 2; i <= NF; i++) if ($i !~ /security/) { print $i; exit } }' \
        /etc/apt/sources.list.d/*.sources 2>/dev/null | head -n 1)"
    if [[ -z "$uri" ]]; then
        uri="$(awk '$1 == "deb" { for (i = 2; i <= NF; i++) if ($i ~ /^[a-z]+:\/\// && $i !~ /security/) { print $i; exit } }' \
            /etc/apt/sources.list 2>/dev/null | head -n 1)"
    fi
    echo "${uri:-http://deb.debian.org/debian}"
}

# A source list of our own for the same mirror and release, with apt's state and cache in the
# build folder.
apt_dir="$deps/apt"
mkdir -p "$apt_dir/lists/partial" "$apt_dir/cache/archives/partial"
release="$(. /etc/os-release && echo "${VERSION_CODENAME:-bookworm}")"
echo "deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] $(system_mirror) $release main" \
    >"$apt_dir/sources.list"
apt_options=(-o "Dir::Etc::SourceList=$apt_dir/sources.list" -o "Dir::Etc::SourceParts=/dev/null"
             -o "Dir::State::Lists=$apt_dir/lists" -o "Dir::Cache=$apt_dir/cache"
             -o "APT::Sandbox::User=root")
fetched_lists=false

# Unpacks Debian's source package $1 into $deps/src/$1 once; prints the unpacked folder.
source_package() {
    local package="$1" dir="$deps/src/$1"
    if [[ ! -f "$dir/.unpacked" ]]; then
        if [[ "$fetched_lists" == false ]]; then
            apt-get "${apt_options[@]}" update -q >&2
            fetched_lists=true
        fi
        rm -rf "$dir" && mkdir -p "$dir"
        (cd "$dir" && apt-get "${apt_options[@]}" source -q "$package" >&2)
        touch "$dir/.unpacked"
    fi
    find "$dir" -mindepth 1 -maxdepth 1 -type d | head -n 1
}

# The game runs threads (the music's synthesis, the simulated ad network's events), so every
# library is built for WebAssembly's shared memory too: objects with and without it do not link.
compile_flags="-pthread"

# Whether library $1 is installed, built with the current flags.
installed() {
    [[ -f "$prefix/.$1-installed" && "$(cat "$prefix/.$1-installed")" == "$compile_flags" ]]
}

# Configures, builds and installs the CMake project in $2 as $1, with the flags that follow.
cmake_build() {
    local name="$1" source="$2"
    shift 2
    local out="$deps/build-$name"
    rm -rf "$out"
    emcmake cmake -S "$source" -B "$out" -G Ninja -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_C_FLAGS="$compile_flags" -DCMAKE_CXX_FLAGS="$compile_flags" \
        -DCMAKE_INSTALL_PREFIX="$prefix" -DBUILD_SHARED_LIBS=OFF "$@" >"$deps/$name-configure.log"
    cmake --build "$out" -j "$jobs" >"$deps/$name-build.log"
    cmake --install "$out" >"$deps/$name-install.log"
    echo "$compile_flags" >"$prefix/.$name-installed"
}

if ! installed sdl2; then
    echo "web: building SDL2 for WebAssembly (its configure step takes a few minutes, once)"
    sdl_src="$(source_package libsdl2)"
    cmake_build sdl2 "$sdl_src" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF
fi

if ! installed bullet; then
    echo "web: building Bullet for WebAssembly"
    bullet_src="$(source_package bullet)"
    cmake_build bullet "$bullet_src" -DBUILD_BULLET2_DEMOS=OFF -DBUILD_CPU_DEMOS=OFF \
        -DBUILD_OPENGL3_DEMOS=OFF -DBUILD_EXTRAS=OFF -DBUILD_UNIT_TESTS=OFF -DBUILD_PYBULLET=OFF \
        -DBUILD_BULLET3=OFF -DUSE_GLUT=OFF -DUSE_GRAPHICAL_BENCHMARK=OFF -DINSTALL_LIBS=ON \
        -DUSE_DOUBLE_PRECISION=OFF -DBUILD_ENET=OFF -DBUILD_CLSOCKET=OFF
fi

if ! installed freetype; then
    echo "web: building FreeType for WebAssembly"
    freetype_src="$(source_package freetype)"
    cmake_build freetype "$freetype_src" -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
        -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
fi

# Header-only libraries, as installed by scripts/setup.sh.
for folder in glm nlohmann CLI; do
    if [[ ! -d "$prefix/include/$folder" ]]; then
        cp -r "/usr/include/$folder" "$prefix/include/"
    fi
done
if [[ ! -f "$prefix/include/stb_image_write.h" ]]; then
    cp /usr/include/stb/stb_image_write.h "$prefix/include/"
fi
echo "web: libraries ready in $prefix"
