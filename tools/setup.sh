# What ./run, ./check and the scripts of tools/ share. Sourced, with the project's root in $root.

python=/usr/bin/python3

say() { printf '%s\n' "$*" >&2; }

# How many jobs a build, the formatting check and the tests run at once: by default ninja's own choice for a build
# (every core and two more) and one a core for the rest. VELORA_JOBS=N sets all of them, to share the machine.
jobs=${VELORA_JOBS:-}
if [ -n "$jobs" ] && ! [[ "$jobs" =~ ^[1-9][0-9]*$ ]]; then
    say "VELORA_JOBS is \"$jobs\"; it takes a number of jobs, such as VELORA_JOBS=4."
    exit 2
fi
parallel=${jobs:-$(nproc)}

# install_packages [arm64]: what tools/packages.txt lists, and with arm64 what tools/packages-arm64.txt lists too.
install_packages() {
    local wanted missing unpacked='' foreign='' as_root=()
    wanted=$(sed 's/#.*//' "$root/tools/packages.txt" | grep . | sort)
    if [ "${1:-}" = arm64 ]; then
        foreign=arm64
        wanted=$(sed 's/#.*//' "$root/tools/packages-arm64.txt" | grep -v '^unpack ' | grep . | sort - <(echo "$wanted"))
        unpacked=$(sed -n 's/^unpack \([^ #]*\).*/\1/p' "$root/tools/packages-arm64.txt")
        unpack_packages arm64 $unpacked && unpacked=''
    fi
    if ! command -v apt-get >/dev/null; then
        say "There is no apt here, so nothing can be installed for you: the build needs what tools/packages.txt lists."
        return
    fi
    missing=$(comm -23 - <(dpkg-query -Wf '${db:Status-Status} ${Package}\n${db:Status-Status} ${Package}:${Architecture}\n' |
        sed -n 's/^installed //p' | sort -u) <<<"$wanted")
    [ -n "$missing$unpacked" ] || return 0

    if [ "$(id -u)" != 0 ]; then
        if ! command -v sudo >/dev/null; then
            say "These packages are missing:" $missing
            say "Installing them needs root: run this again as root, or install sudo."
            exit 1
        fi
        as_root=(sudo)
    fi
    if [ -n "$foreign" ] && ! dpkg --print-foreign-architectures | grep -qx arm64; then
        say "Adding the arm64 architecture to dpkg, beside $(dpkg --print-architecture)"
        "${as_root[@]}" dpkg --add-architecture arm64
    fi
    # What is only unpacked comes at the version that is installed, which the package lists already name.
    if [ -n "$missing" ]; then
        apt_get update -qq
    elif ! unpack_packages arm64 $unpacked download; then
        say "Reading apt's package lists again, to find that version"
        apt_get update -qq
    fi
    if [ -n "$missing" ]; then
        say "Installing:" $missing
        local plan upgraded
        plan=$(apt_get -s install --no-install-recommends $missing)
        # Another architecture's copy can clash with what is installed; rather than let apt remove that, stop.
        if [ -n "$foreign" ] && grep '^Remv' <<<"$plan"; then
            say "Installing those would remove the packages above, so nothing was installed."
            exit 1
        fi
        upgraded=$(upgrades <<<"$plan")
        if [ -n "$upgraded" ] && [ -n "$foreign" ]; then
            say "This upgrades the desktop's own $upgraded, because dpkg keeps the desktop's and the arm64 copy of a" \
                "package at one version and the arm64 copies come at the newest (docs/phones.md)."
        elif [ -n "$upgraded" ]; then
            say "This upgrades $upgraded, which what is installed needs at a newer version."
        fi
        apt_get install -y -qq --no-install-recommends $missing
    fi
    if [ -n "$unpacked" ] && ! unpack_packages arm64 $unpacked download; then
        say "The arm64 copies of $unpacked could not be unpacked into build/packages-arm64."
        exit 1
    fi
}

# apt_get ARGUMENT...: apt-get as root, waiting for another apt or dpkg to let go of its lock rather than stopping.
apt_get() {
    local said
    while ! said=$("${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=3600 "$@" 2>&1); do
        if ! grep -q 'Could not get lock\|Unable to lock' <<<"$said"; then
            printf '%s\n' "$said" >&2
            return 1
        fi
        say "Waiting for another apt to finish"
        sleep 5
    done
    printf '%s\n' "$said" | grep -v '^W: Download is performed unsandboxed' || true
}

# upgrades: from apt-get -s install, the packages already installed that it would upgrade, on one line.
upgrades() {
    sed -n 's/^Inst \([^ ]*\) \[[^]]*\].*/\1/p' | tr '\n' ' ' | sed 's/ $//'
}

# unpack_packages ARCHITECTURE NAME... [download]: the files of those packages, at the version of the desktop's own
# copy, in build/packages-ARCHITECTURE. Without download it only says whether they are all there.
unpack_packages() {
    local architecture=$1 name version folder=$root/build/packages-$1 names=("${@:2}")
    [ "${names[-1]}" = download ] || {
        for name in "${names[@]}"; do
            [ -f "$folder/unpacked/$name $(dpkg-query -Wf '${Version}' "$name")" ] || return 1
        done
        return 0
    }
    unset 'names[-1]'
    mkdir -p "$folder/unpacked"
    for name in "${names[@]}"; do
        version=$(dpkg-query -Wf '${Version}' "$name")
        [ ! -f "$folder/unpacked/$name $version" ] || continue
        say "Unpacking $name:$architecture $version into $folder"
        rm -rf "$folder/download" && mkdir "$folder/download"
        (cd "$folder/download" && apt-get download -qq "$name:$architecture=$version") || return 1
        dpkg-deb -x "$folder/download/"*.deb "$folder" || return 1
        rm -rf "$folder/download" "$folder/unpacked/$name "*
        touch "$folder/unpacked/$name $version"
    done
}

# The sample server hands out one game server by the name localhost, and tests connect to it by name.
check_localhost() {
    getent hosts localhost >/dev/null ||
        say "The name localhost has no address here, so what connects to it will fail." \
            "A line \"127.0.0.1 localhost\" in /etc/hosts gives it one."
}

# build PRESET [TARGET...]
build() {
    local preset=$1
    shift
    if [ ! -f "$root/build/$preset/build.ninja" ]; then
        say "Setting up build/$preset. The first build takes some minutes."
        cmake -S "$root" --preset "$preset" --log-level=WARNING >/dev/null
    fi
    say "Building build/$preset"
    ninja -C "$root/build/$preset" ${jobs:+-j "$jobs"} "$@"
}
