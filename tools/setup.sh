# What ./run, ./check and the scripts of tools/ share. Sourced, with the project's root in $root.

python=/usr/bin/python3

say() { printf '%s\n' "$*" >&2; }

install_packages() {
    local wanted missing as_root=()
    wanted=$(sed 's/#.*//' "$root/tools/packages.txt" | grep . | sort)
    if ! command -v apt-get >/dev/null; then
        say "There is no apt here, so nothing can be installed for you: the build needs what tools/packages.txt lists."
        return
    fi
    missing=$(comm -23 - <(dpkg-query -Wf '${db:Status-Status} ${Package}\n' | sed -n 's/^installed //p' | sort -u) \
        <<<"$wanted")
    [ -n "$missing" ] || return 0

    if [ "$(id -u)" != 0 ]; then
        if ! command -v sudo >/dev/null; then
            say "These packages are missing:" $missing
            say "Installing them needs root: run this again as root, or install sudo."
            exit 1
        fi
        as_root=(sudo)
    fi
    say "Installing:" $missing
    "${as_root[@]}" apt-get update -qq
    "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends $missing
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
    ninja -C "$root/build/$preset" "$@"
}
