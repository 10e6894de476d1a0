# Shared by run.sh and test.sh: packages, build, Wine prefix and X display.
# shellcheck shell=bash

ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
BUILD="${SUITE_BUILD_DIR:-$ROOT/build}"
WINE=/usr/lib/wine/wine64
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml=;winealsa.drv,winepulse.drv="

PACKAGES=(g++-mingw-w64-x86-64-posix wine wine64 xvfb openbox fonts-wine fonts-liberation cmake ninja-build
          googletest imagemagick x11-utils xdotool python3 mscompress)

ensure_packages() {
    local missing=()
    for p in "${PACKAGES[@]}"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    echo "Installing: ${missing[*]}"
    local sudo=""
    [ "$(id -u)" -ne 0 ] && sudo=sudo
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}" >/dev/null
}

configure_suite() {
    cmake -S "$ROOT" -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_TOOLCHAIN_FILE="$ROOT/cmake/mingw-w64-x86_64.cmake" >/dev/null
}

# Everything, tests too.
build_suite() {
    configure_suite
    cmake --build "$BUILD" -- -j"$(nproc)"
}

# The programs and DLLs alone: no GoogleTest, no test programs.
build_programs() {
    configure_suite
    cmake --build "$BUILD" --target programs -- -j"$(nproc)"
}

# Starts a private Xvfb and openbox; sets DISPLAY and XVFB_PID/WM_PID.
start_private_display() {
    # Xvfb picks a free display itself and names it once it is ready, so that
    # runs started at the same moment never share one.
    local named n=""
    named=$(mktemp /tmp/kivsuite-display.XXXXXX)
    Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$named" >/dev/null 2>&1 &
    XVFB_PID=$!
    for _ in $(seq 100); do
        # The number is whole once its line has ended.
        if [ "$(wc -l <"$named")" -ge 1 ]; then
            n=$(tr -dc 0-9 <"$named")
            break
        fi
        kill -0 "$XVFB_PID" 2>/dev/null || break
        sleep 0.1
    done
    rm -f "$named"
    if [ -z "$n" ]; then
        echo "Xvfb did not start." >&2
        return 1
    fi
    export DISPLAY=":$n"
    openbox >/dev/null 2>&1 &
    WM_PID=$!
    # Windows made before the window manager runs are never managed by it.
    for _ in $(seq 100); do
        xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id" && break
        sleep 0.1
    done
}

stop_private_display() {
    [ -n "${WM_PID:-}" ] && kill "$WM_PID" 2>/dev/null
    [ -n "${XVFB_PID:-}" ] && kill "$XVFB_PID" 2>/dev/null
    wait 2>/dev/null || true
}

# Settings of the prefix the programs rely on, kept in one registry file:
# - the faces the programs name, each as an installed font with the same metrics.
#   Wine's font replacements make a face that is listed like any other, so the font
#   chooser finds it and opens on it; FontSubstitutes only redirect CreateFont, and
#   the chooser, not finding the face in its list, would open on the first it has;
# - the frames of the meter and the clock drawn by Wine as the programs ask for
#   them, not by the window manager, which gives every window with a sizing frame a
#   title bar (the meter's hidden caption), puts a maximise box on every caption,
#   leaves a narrow window's title no room (the clock's) and keeps title bars on
#   the screen (a captionless meter at the top edge).
FACE_REPLACEMENTS=("Arial=Liberation Sans" "Times New Roman=Liberation Serif" "Courier New=Liberation Mono")
OWN_FRAMES=(tallo.exe horlo.exe)

apply_prefix_settings() {
    local reg="$WINEPREFIX/suite-settings.reg" pair exe
    grep -q 'AppDefaults\\\\horlo.exe\\\\X11 Driver' "$WINEPREFIX/user.reg" 2>/dev/null && return 0
    {
        printf 'REGEDIT4\r\n\r\n[HKEY_CURRENT_USER\\Software\\Wine\\Fonts\\Replacements]\r\n'
        for pair in "${FACE_REPLACEMENTS[@]}"; do printf '"%s"="%s"\r\n' "${pair%%=*}" "${pair#*=}"; done
        for exe in "${OWN_FRAMES[@]}"; do
            printf '\r\n[HKEY_CURRENT_USER\\Software\\Wine\\AppDefaults\\%s\\X11 Driver]\r\n"Decorated"="N"\r\n' "$exe"
        done
    } >"$reg"
    "$WINE" regedit /S "$reg" >/dev/null 2>&1
    /usr/lib/wine/wineserver -w
}

# Prepares $WINEPREFIX: boot it, fonts, extra drives; then keeps the server up.
prepare_prefix() {
    local fresh=0
    [ -d "$WINEPREFIX/drive_c/windows" ] || fresh=1
    mkdir -p "$WINEPREFIX"
    if [ "$fresh" = 1 ]; then
        "$WINE" wineboot -i >/dev/null 2>&1
        /usr/lib/wine/wineserver -w
        mkdir -p "$WINEPREFIX/drive_c/windows/Fonts"
        cp /usr/share/wine/fonts/* "$WINEPREFIX/drive_c/windows/Fonts/" 2>/dev/null || true
    fi
    apply_prefix_settings
    # Extra drive letters must exist before the server starts.
    for spec in "$@"; do
        ln -sfn "${spec#*=}" "$WINEPREFIX/dosdevices/${spec%%=*}"
    done
    /usr/lib/wine/wineserver -p
}

stop_wine() {
    /usr/lib/wine/wineserver -k 2>/dev/null || true
    /usr/lib/wine/wineserver -w 2>/dev/null || true
}

# A Linux path as Wine sees it.
winpath() { echo "Z:${1//\//\\}"; }
