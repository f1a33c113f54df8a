#!/usr/bin/env bash
# A throw-away CUPS scheduler for the printing tests: start|stop.
#
# start: runs cupsd from a temporary folder, listening only on a Unix socket there, with two raw
# queues whose backend copies each job into a file in that folder: "vokgas-test" on Letter paper
# and "vokgas-a4" on A4. It writes the socket, the queues and their files to
# $VOKGAS_SERVICES_DIR/cups.env, which the tests read. Without cupsd the tests skip;
# under CI=true a scheduler that cannot be started fails the run instead.
# stop: stops the scheduler and removes its folder and the env file.
set -euo pipefail

services_dir=${VOKGAS_SERVICES_DIR:?VOKGAS_SERVICES_DIR must name the services folder}
mkdir -p "$services_dir"
env_file="$services_dir/cups.env"
state_file="$services_dir/cups.state"
queue=vokgas-test
queue_a4=vokgas-a4

fail() {
    echo "cups: $*" >&2
    if [[ "${CI:-}" == "true" ]]; then
        echo "cups: no scheduler, and CI needs one" >&2
        exit 1
    fi
    echo "cups: the tests that need a scheduler will be skipped" >&2
    exit 0
}

start() {
    stop_quietly
    [[ -x /usr/sbin/cupsd && -x /usr/sbin/lpadmin ]] || fail "cupsd or lpadmin is not installed"
    [[ $(id -u) -eq 0 ]] || fail "the scheduler runs its jobs as lp and needs root to start"

    local dir
    dir=$(mktemp -d /tmp/vokgas-cups.XXXXXX)
    chmod 755 "$dir"
    mkdir -p "$dir"/{spool,tmp,cache,state,log,out,bin/backend}
    chmod 1777 "$dir/out" "$dir/tmp"
    ln -s /usr/lib/cups/daemon "$dir/bin/daemon"
    # The backend writes the whole job, then renames it, so that a reader never sees half of it.
    cat >"$dir/bin/backend/vokfile" <<'BACKEND'
#!/bin/sh
if [ $# -eq 0 ]; then
    echo 'direct vokfile "Unknown" "Job file"'
    exit 0
fi
target=${DEVICE_URI#vokfile:}
if [ $# -ge 6 ]; then cat "$6" >"$target.part"; else cat >"$target.part"; fi && mv "$target.part" "$target"
BACKEND
    chmod 755 "$dir/bin/backend/vokfile"
    echo "dir=$dir" >"$state_file"
    local socket="$dir/cups.sock"

    cat >"$dir/cupsd.conf" <<CONF
Listen $socket
LogLevel warn
DefaultAuthType None
WebInterface No
Browsing No
<Location />
  Order allow,deny
  Allow all
</Location>
<Location /admin>
  Order allow,deny
  Allow all
</Location>
CONF
    cat >"$dir/cups-files.conf" <<CONF
ServerRoot $dir
RequestRoot $dir/spool
TempDir $dir/tmp
CacheDir $dir/cache
StateDir $dir/state
AccessLog $dir/log/access_log
ErrorLog $dir/log/error_log
PageLog $dir/log/page_log
ServerBin $dir/bin
User lp
Group lp
SystemGroup root
CONF
    # In the foreground of its own session, so that stop can end it by its id.
    setsid /usr/sbin/cupsd -f -c "$dir/cupsd.conf" -s "$dir/cups-files.conf" >"$dir/log/start.log" 2>&1 </dev/null &
    local pid=$!
    echo "pid=$pid" >>"$state_file"
    # Up to two minutes, which only a scheduler that hangs takes on a busy machine.
    for _ in $(seq 1 1200); do
        [[ -S "$socket" ]] && break
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.1
    done
    [[ -S "$socket" ]] || fail "cupsd did not open its socket: $(tail -n 3 "$dir/log/start.log" "$dir/log/error_log" 2>/dev/null)"
    /usr/sbin/lpadmin -h "$socket" -p "$queue" -E -v "vokfile:$dir/out/job.pdf" -m raw \
        -o media-default=na_letter_8.5x11in >"$dir/log/lpadmin.log" 2>&1 \
        && /usr/sbin/lpadmin -h "$socket" -p "$queue_a4" -E -v "vokfile:$dir/out/a4.pdf" -m raw \
            -o media-default=iso_a4_210x297mm >>"$dir/log/lpadmin.log" 2>&1 \
        || fail "the test queues could not be made: $(tail -n 3 "$dir/log/lpadmin.log")"

    cat >"$env_file" <<ENV
VOKGAS_CUPS_SERVER=$socket
VOKGAS_CUPS_QUEUE=$queue
VOKGAS_CUPS_OUTPUT=$dir/out/job.pdf
VOKGAS_CUPS_A4_QUEUE=$queue_a4
VOKGAS_CUPS_A4_OUTPUT=$dir/out/a4.pdf
ENV
    echo "cups: scheduler on $socket"
}

stop_quietly() {
    rm -f "$env_file"
    [[ -f "$state_file" ]] || return 0
    local dir=""
    dir=$(sed -n 's/^dir=//p' "$state_file")
    local pid=""
    pid=$(sed -n 's/^pid=//p' "$state_file")
    if [[ -n "$pid" ]]; then
        kill "$pid" 2>/dev/null || true
        for _ in $(seq 1 50); do
            kill -0 "$pid" 2>/dev/null || break
            sleep 0.1
        done
    fi
    [[ -n "$dir" && "$dir" == /tmp/vokgas-cups.* ]] && rm -rf "$dir"
    rm -f "$state_file"
}

case "${1:-}" in
start) start ;;
stop) stop_quietly ;;
*)
    echo "usage: $0 start|stop" >&2
    exit 2
    ;;
esac
