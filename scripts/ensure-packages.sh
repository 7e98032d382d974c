# Sourced by the other scripts: installs the Debian packages that
# scripts/packages lists for the purposes given, when they are missing (as
# root), or says exactly what to run (otherwise).

# Prints the packages scripts/packages lists under each purpose given, one a line.
packages_for() {
    awk -v wanted=" $* " '
        { sub(/#.*/, ""); gsub(/^[ \t]+|[ \t]+$/, "") }
        $0 == "" { next }
        /^\[.*\]$/ { purpose = substr($0, 2, length($0) - 2); known[purpose] = 1; next }
        index(wanted, " " purpose " ") { print }
        END {
            n = split(wanted, asked, " ")
            for (i = 1; i <= n; ++i) if (!(asked[i] in known)) { print "no purpose [" asked[i] "] in scripts/packages" > "/dev/stderr"; exit 2 }
        }' "$root/scripts/packages"
}

# Installs what the purposes given need: ensure_packages PURPOSE...
ensure_packages() {
    local wanted
    wanted=$(packages_for "$@") || exit 2
    local missing=()
    local package
    for package in $wanted; do
        if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
            missing+=("$package")
        fi
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    if [ "$(id -u)" -eq 0 ]; then
        echo "Installing ${missing[*]} ..." >&2
        apt-get update -qq >&2 && DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${missing[@]}" >&2
    else
        echo "Missing packages. Run this first:" >&2
        echo "  sudo apt-get install -y ${missing[*]}" >&2
        exit 1
    fi
}

# The number of jobs a build or test run starts: CASSFOLD_JOBS, or one per core.
jobs=${CASSFOLD_JOBS:-$(nproc)}

# Configures and builds one build folder: build_tree DIR TARGET [CMAKE_OPTION]...
build_tree() {
    local dir=$1 target=$2
    shift 2
    cmake -S "$root" -B "$root/$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
    cmake --build "$root/$dir" --target "$target" -j "$jobs"
}

# Holds this checkout's build folders for the rest of the calling script: a
# second run of a script in the same checkout (scripts/test twice, or
# scripts/bench beside it) waits here until the first is done, instead of
# building into the same folders and writing the same logs. The scripts it
# starts hold the lock with it.
lock_checkout() {
    [ "${CASSFOLD_CHECKOUT_LOCKED:-}" = "$root" ] && return 0
    mkdir -p "$root/build-logs"
    exec 9>>"$root/build-logs/checkout.lock"
    if ! flock -n 9; then
        echo "another run is using the build folders of $root; waiting for it to end" >&2
        flock 9
    fi
    export CASSFOLD_CHECKOUT_LOCKED=$root
}
