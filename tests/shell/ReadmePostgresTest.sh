#!/usr/bin/env bash
# The README's PostgreSQL section, followed as written on the test cluster of
# scripts/services/postgres.sh: its commands create the role, the database and the settings file
# of a fresh home; the program's first start then creates the tables and seed rows there and
# clears RebuildDatabase, and a second start logs on to the same data. Only what cannot be
# typed on a test machine is put in: the server's superuser is reached through the cluster's
# socket, its port stands for 5432, and the packages are already installed.
# Arguments: the program, the README. Exit 77 (skipped) without a test cluster or without Xvfb.
set -euo pipefail
program=$1
readme=$2
env_file=${VOKGAS_SERVICES_DIR:-/nonexistent}/postgres.env
if [[ ! -f "$env_file" ]]; then
    echo "no PostgreSQL server was started (scripts/services/postgres.sh)"
    exit 77
fi
if ! command -v Xvfb >/dev/null; then
    echo "Xvfb is not installed"
    exit 77
fi
# shellcheck disable=SC1090
source "$env_file"
if [[ -z "${VOKGAS_PG_SOCKET_DIR:-}" ]]; then
    echo "the test cluster was started by an older services script: it names no socket folder"
    exit 77
fi

work=$(mktemp -d /tmp/vokgas-readme.XXXXXX)
chmod 755 "$work"
program_pid=""
display_pid=""
cleanup() {
    [[ -n "$program_pid" ]] && kill -KILL "$program_pid" 2>/dev/null || true
    [[ -n "$display_pid" ]] && kill -TERM "$display_pid" 2>/dev/null || true
    [[ -n "${KEEP:-}" ]] || rm -rf "$work"
}
trap cleanup EXIT
export PGOPTIONS="-c client_min_messages=warning"

superuser() {
    local as=()
    [[ $(id -u) -eq 0 && "$VOKGAS_PG_OWNER" != root ]] && as=(runuser -u "$VOKGAS_PG_OWNER" --)
    "${as[@]}" psql -h "$VOKGAS_PG_SOCKET_DIR" -p "$VOKGAS_PG_PORT" -U postgres -v ON_ERROR_STOP=1 -q "$@"
}
sudo() {
    case "$*" in
    "apt-get install "*)
        shift 2
        dpkg -s "$@" >/dev/null
        ;;
    "-u postgres psql"*)
        shift 3
        superuser "$@"
        ;;
    *)
        echo "the README runs sudo $*, which this test does not know" >&2
        return 1
        ;;
    esac
}

# The section's commands: its lines indented by four blanks.
section=$(awk '/^## On a PostgreSQL server/ { inside = 1; next } /^## / { inside = 0 } inside' "$readme")
commands=$(sed -n 's/^    //p' <<<"$section")
[[ -n "$commands" ]] || { echo "the README has no PostgreSQL section with commands" >&2; exit 1; }
password="readme-$(head -c 9 /dev/urandom | od -An -tx1 | tr -d ' \n')"
commands=${commands//choose-a-password/$password}
commands=${commands//Port=5432;/Port=$VOKGAS_PG_PORT;}

superuser -d postgres -c "DROP DATABASE IF EXISTS vokgas" -c "DROP ROLE IF EXISTS vokgas"
export HOME="$work/home"
mkdir -p "$HOME"
unset VOKGAS_ROOT XDG_DATA_HOME
(cd "$HOME" && eval "$commands")

ini="$HOME/.local/share/vokgas/c/vokgas/vokgas.ini"
[[ -f "$ini" ]] || { echo "the README's commands wrote no settings file at $ini" >&2; exit 1; }
[[ $(stat -c %a "$ini") == 600 ]] || { echo "the settings file can be read by others" >&2; exit 1; }

as_role() {
    PGPASSWORD=$password psql -h 127.0.0.1 -p "$VOKGAS_PG_PORT" -U vokgas -d vokgas -At -v ON_ERROR_STOP=1 -c "$1" 2>/dev/null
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
for _ in $(seq 1 100); do
    [[ -s "$work/display" ]] && break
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

start_program first
wait_for '[[ "$(as_role "SELECT count(*) FROM states" || true)" -gt 0 ]]' "the first start creating the tables and the states"
wait_for 'grep -qi "^RebuildDatabase=N" "$ini"' "RebuildDatabase set back to N"
wait_for 'screen_shows Login' "the Login card"
if screen_shows "Connection Error"; then echo "the first start could not connect" >&2; exit 1; fi
stop_program
tables=$(as_role "SELECT count(*) FROM information_schema.tables WHERE table_schema = 'public'")
[[ $tables -gt 20 ]] || { echo "only $tables tables were created" >&2; exit 1; }

start_program second
wait_for 'screen_shows Login' "the Login card of the second start"
if screen_shows "Connection Error"; then echo "the second start could not connect" >&2; exit 1; fi
stop_program
states=$(as_role "SELECT count(*) FROM states")
echo "README PostgreSQL section: $tables tables, $states states; two starts logged on to the server"
