#!/usr/bin/env bash
# The README's PostgreSQL section, followed as written, twice: as root on a machine without sudo
# and systemd (its pg_ctlcluster and runuser commands), then with sudo. Both run on a throw-away
# cluster of the test's own, made as scripts/services/postgres.sh makes its cluster, which the
# section's pg_ctlcluster command starts. The commands create the role, the database and the
# settings file of a fresh home; the start script's database step then creates no file database,
# the program's first start creates the tables and seed rows on the server and clears
# RebuildDatabase, and a second start logs on to the same data. Only what cannot be typed on a
# test machine is put in: the cluster stands for Debian's cluster 15/main, its superuser is
# reached through its socket, its port stands for 5432, and the packages are already installed.
# Arguments: the program, the README, the database tool. Exit 77 (skipped) without a test
# cluster (scripts/services/postgres.sh), without the PostgreSQL server programs or without Xvfb.
set -euo pipefail
program=$1
readme=$2
createdb=$3
if [[ ! -f "${VOKGAS_SERVICES_DIR:-/nonexistent}/postgres.env" ]]; then
    echo "no PostgreSQL server was started (scripts/services/postgres.sh)"
    exit 77
fi
pg_bin=${VOKGAS_PG_BIN:-/usr/lib/postgresql/15/bin}
pg_version=$(basename "$(dirname "$pg_bin")")
if [[ ! -x "$pg_bin/initdb" || ! -x "$pg_bin/pg_ctl" ]]; then
    echo "no PostgreSQL server programs in $pg_bin"
    exit 77
fi
if ! command -v Xvfb >/dev/null; then
    echo "Xvfb is not installed"
    exit 77
fi

work=$(mktemp -d /tmp/vokgas-readme.XXXXXX)
chmod 755 "$work"
program_pid=""
display_pid=""
cluster_started=""

# The cluster's owner: postgres refuses to run as root.
owner=$(id -un)
if [[ $(id -u) -eq 0 ]]; then
    owner=postgres
    if ! id -u "$owner" >/dev/null 2>&1; then
        owner=vokgastest
        id -u "$owner" >/dev/null 2>&1 || useradd --system --no-create-home "$owner"
    fi
fi
as_owner() {
    if [[ $(id -u) -eq 0 ]]; then
        command runuser -u "$owner" -- "$@"
    else
        "$@"
    fi
}
cluster="$work/cluster"

cleanup() {
    [[ -n "$program_pid" ]] && kill -KILL "$program_pid" 2>/dev/null || true
    [[ -n "$display_pid" ]] && kill -TERM "$display_pid" 2>/dev/null || true
    [[ -n "$cluster_started" ]] && as_owner "$pg_bin/pg_ctl" -D "$cluster/data" -m immediate -w stop >/dev/null 2>&1 || true
    [[ -n "${KEEP:-}" ]] || rm -rf "$work"
}
trap cleanup EXIT
export PGOPTIONS="-c client_min_messages=warning"

mkdir -p "$cluster"
chmod 700 "$cluster"
[[ $(id -u) -eq 0 ]] && chown "$owner" "$cluster"
as_owner "$pg_bin/initdb" -D "$cluster/data" -U postgres --auth-local=trust --auth-host=scram-sha-256 -E UTF8 \
    --locale=C.UTF-8 >"$work/initdb.log" 2>&1 || { echo "initdb failed: $(tail -n 3 "$work/initdb.log")" >&2; exit 1; }

port_in_use() {
    (exec 3<>"/dev/tcp/127.0.0.1/$1") 2>/dev/null
}
# Starts the cluster on loopback, on the first free port from 54369.
start_cluster() {
    [[ -z "$cluster_started" ]] || return 0
    local candidate=54369
    for _ in $(seq 1 30); do
        if ! port_in_use "$candidate" && as_owner "$pg_bin/pg_ctl" -D "$cluster/data" -l "$cluster/server.log" -w -t 30 \
            start -o "-c listen_addresses=127.0.0.1 -p $candidate -k $cluster -c fsync=off" >/dev/null 2>&1; then
            port=$candidate
            cluster_started=1
            return 0
        fi
        candidate=$((candidate + 1))
    done
    echo "the test cluster did not start: $(tail -n 3 "$cluster/server.log" 2>/dev/null)" >&2
    return 1
}

superuser() {
    as_owner psql -h "$cluster" -p "$port" -U postgres -v ON_ERROR_STOP=1 -q "$@"
}
# What the section runs that this test stands in for.
unknown() {
    echo "the README runs $*, which this test does not know" >&2
    return 1
}
installed() {
    dpkg -s "$@" >/dev/null
}
apt-get() {
    [[ "${1:-}" == install ]] || { unknown apt-get "$@"; return; }
    shift
    installed "$@"
}
pg_ctlcluster() {
    [[ "$*" == "$pg_version main start" ]] || { unknown pg_ctlcluster "$@"; return; }
    start_cluster
}
runuser() {
    [[ "${1:-} ${2:-} ${3:-} ${4:-}" == "-u postgres -- psql" ]] || { unknown runuser "$@"; return; }
    shift 4
    superuser "$@"
}
sudo() {
    case "$*" in
    "apt-get install "*)
        shift 2
        installed "$@"
        ;;
    "-u postgres psql"*)
        shift 3
        superuser "$@"
        ;;
    *) unknown sudo "$@" ;;
    esac
}

# The section's commands: its blocks of lines indented by four blanks. The block that starts with
# sudo is the way with sudo, the one that runs pg_ctlcluster the way without; the others are
# common to both.
section=$(awk '/^## On a PostgreSQL server/ { inside = 1; next } /^## / { inside = 0 } inside' "$readme")
blocks=()
block=""
while IFS= read -r line; do
    if [[ "$line" == "    "* ]]; then
        block+="${line#    }"$'\n'
    elif [[ -n "$block" ]]; then
        blocks+=("$block")
        block=""
    fi
done <<<"$section"$'\n'
with_sudo=""
without_sudo=""
common=""
for block in "${blocks[@]}"; do
    if [[ "$block" == "sudo "* ]]; then
        with_sudo+=$block
    elif [[ "$block" == *pg_ctlcluster* ]]; then
        without_sudo+=$block
    else
        common+=$block
    fi
done
[[ -n "$with_sudo" ]] || { echo "the README's PostgreSQL section has no commands with sudo" >&2; exit 1; }
[[ -n "$without_sudo" ]] || { echo "the README's PostgreSQL section has no commands without sudo and systemd" >&2; exit 1; }
[[ -n "$common" ]] || { echo "the README's PostgreSQL section has no settings file commands" >&2; exit 1; }
if grep -qE '(^|[;&|[:space:]])(sudo|systemctl)([[:space:]]|$)' <<<"$without_sudo"; then
    echo "the commands without sudo and systemd use them" >&2
    exit 1
fi

as_role() {
    PGPASSWORD=$password psql -h 127.0.0.1 -p "$port" -U vokgas -d vokgas -At -v ON_ERROR_STOP=1 -c "$1" 2>/dev/null
}
# Waits up to two minutes for the check to pass.
wait_for() {
    for _ in $(seq 1 240); do
        if eval "$1"; then return 0; fi
        if ! kill -0 "$program_pid" 2>/dev/null; then
            echo "the program ended before: $2" >&2
            return 1
        fi
        sleep 0.5
    done
    echo "timed out waiting: $2" >&2
    return 1
}
screen_shows() {
    grep -qs -- "$1" "$screen"/window-*.txt
}

# The program runs as on a desktop: real windows on a display of the test's own.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" >"$work/xvfb.log" 2>&1 &
display_pid=$!
for _ in $(seq 1 1200); do
    [[ -s "$work/display" ]] && break
    kill -0 "$display_pid" 2>/dev/null || break
    sleep 0.1
done
[[ -s "$work/display" ]] || { echo "Xvfb did not start: $(tail -n 3 "$work/xvfb.log")" >&2; exit 1; }
export DISPLAY=":$(head -n 1 "$work/display")"

start_program() {
    screen="$work/screen-$1"
    mkdir -p "$screen"
    VOKGAS_DRIVER=sdl VOKGAS_SCREEN_TEXT="$screen" "$program" >"$work/program-$1.log" 2>&1 &
    program_pid=$!
}
stop_program() {
    kill -TERM "$program_pid"
    local status=0
    wait "$program_pid" || status=$?
    program_pid=""
    [[ $status -eq 0 ]] || { echo "the program ended with $status on SIGTERM" >&2; exit 1; }
}

# Follows the section in a fresh home: the way's commands, then the common ones, then the start
# script's steps and two starts of the program.
follow() {
    local way=$1 commands=$2
    echo "== $way"
    password="readme-$(head -c 9 /dev/urandom | od -An -tx1 | tr -d ' \n')"
    commands=${commands//choose-a-password/$password}
    if [[ -n "$cluster_started" ]]; then
        superuser -d postgres -c "DROP DATABASE IF EXISTS vokgas" -c "DROP ROLE IF EXISTS vokgas"
    fi
    export HOME="$work/home-$way"
    mkdir -p "$HOME"
    unset VOKGAS_ROOT XDG_DATA_HOME
    # In this shell, not a subshell: the server the commands start is the test's to stop.
    cd "$HOME"
    eval "$commands"
    cd "$work"
    [[ -n "$cluster_started" ]] || { echo "$way: the commands did not start the server" >&2; exit 1; }
    # The settings point at the server's port; the test cluster's stands for 5432.
    ini="$HOME/.local/share/vokgas/c/vokgas/vokgas.ini"
    [[ -f "$ini" ]] || { echo "$way: the README's commands wrote no settings file at $ini" >&2; exit 1; }
    [[ $(stat -c %a "$ini") == 600 ]] || { echo "$way: the settings file can be read by others" >&2; exit 1; }
    sed -i "s/Port=5432;/Port=$port;/" "$ini"

    # scripts/run: the database step, then the program.
    "$createdb" --if-missing
    if [[ -n "$(find "$HOME/.local/share/vokgas" -iname '*.vdb')" ]]; then
        echo "$way: the start script created a file database beside settings for the server" >&2
        exit 1
    fi
    start_program "$way-first"
    wait_for '[[ "$(as_role "SELECT count(*) FROM states" || true)" -gt 0 ]]' "the first start creating the tables and the states"
    wait_for 'grep -qi "^RebuildDatabase=N" "$ini"' "RebuildDatabase set back to N"
    wait_for 'screen_shows Login' "the Login card"
    if screen_shows "Connection Error"; then echo "$way: the first start could not connect" >&2; exit 1; fi
    stop_program
    tables=$(as_role "SELECT count(*) FROM information_schema.tables WHERE table_schema = 'public'")
    [[ $tables -gt 20 ]] || { echo "$way: only $tables tables were created" >&2; exit 1; }

    "$createdb" --if-missing
    start_program "$way-second"
    wait_for 'screen_shows Login' "the Login card of the second start"
    if screen_shows "Connection Error"; then echo "$way: the second start could not connect" >&2; exit 1; fi
    stop_program
    states=$(as_role "SELECT count(*) FROM states")
    echo "README PostgreSQL section, $way: $tables tables, $states states; two starts logged on to the server"
}

follow without-sudo "$without_sudo$common"
follow with-sudo "$with_sudo$common"
