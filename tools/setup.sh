# Sourced by ./run, ./check and .ci/run: installs what is missing and builds a preset.

game_packages=(
    g++ cmake ninja-build ccache mold pkg-config python3
    libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libutfcpp-dev libgl1 libegl1 libgles2 libgl1-mesa-dri
    libopenal-dev libsndfile1-dev libopenblas-dev flite1-dev libespeak-ng-dev libpocketsphinx-dev libsphinxbase-dev pocketsphinx-en-us
    libcurl4-openssl-dev libasio-dev ca-certificates nlohmann-json3-dev libsimpleini-dev libicu-dev libzip-dev libssl-dev
    libmuparser-dev libcli11-dev libfmt-dev libspdlog-dev libcpp-httplib-dev libsqlite3-dev libgtest-dev libgmock-dev
    librsvg2-bin fonts-quicksand fonts-sil-andika fonts-noto-core fonts-symbola fonts-noto-color-emoji
    fonts-droid-fallback
)
test_packages=(clang-format xvfb xauth xdotool)

announce() { printf '\033[1m== %s\033[0m\n' "$*" >&2; }

as_root() {
    if [ "$(id -u)" = 0 ]; then "$@"; else sudo "$@"; fi
}

install_packages() {
    local package missing=()
    for package in "$@"; do
        dpkg-query -W -f='${Status}\n' "$package" 2>/dev/null | grep -q 'ok installed' || missing+=("$package")
    done
    [ ${#missing[@]} = 0 ] && return
    announce "Installing ${missing[*]}"
    as_root apt-get update
    as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${missing[@]}"
}

install_emoji() {
    local installed=tools/content/node_modules/.installed-lock.json
    cmp -s tools/content/package-lock.json $installed && return
    command -v npm >/dev/null || install_packages npm
    announce "Installing the emoji set"
    npm ci --prefix tools/content --ignore-scripts --no-audit --no-fund
    cp tools/content/package-lock.json $installed
}

# build PRESET
build() {
    install_emoji
    announce "Building build/$1"
    [ -f "build/$1/build.ninja" ] || cmake --preset "$1"
    cmake --build "build/$1" --parallel "${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}"
}
