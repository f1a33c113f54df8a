#!/usr/bin/env bash
# A throw-away PostgreSQL 15 cluster for the SQL back end's tests: start|stop.
#
# start: initialises a cluster in a temporary folder, runs it as a non-root user on loopback,
# creates the test role (with a password made for this run), the "admin" database that the
# POSTGRES dialect creates databases from, and the test database, and writes the settings to
# $VOKGAS_SERVICES_DIR/postgres.env, which the tests read (with the socket folder and the system
# user through which the superuser "postgres" connects, for tests that create roles). Without a server the tests skip; under
# CI=true a server that cannot be started fails the run instead.
# stop: stops the cluster and removes its folder and the env file.
set -euo pipefail

services_dir=${VOKGAS_SERVICES_DIR:?VOKGAS_SERVICES_DIR must name the services folder}
mkdir -p "$services_dir"
env_file="$services_dir/postgres.env"
state_file="$services_dir/postgres.state"
pg_bin=${VOKGAS_PG_BIN:-/usr/lib/postgresql/15/bin}
first_port=54329
role=vokgastest

fail() {
    echo "postgres: $*" >&2
    if [[ "${CI:-}" == "true" ]]; then
        echo "postgres: no server, and CI needs one" >&2
        exit 1
    fi
    echo "postgres: the tests that need a server will be skipped" >&2
    exit 0
}

# Runs a command as the cluster's owner: postgres refuses to run as root.
as_owner() {
    if [[ $(id -u) -eq 0 ]]; then
        runuser -u "$owner" -- "$@"
    else
        "$@"
    fi
}

port_in_use() {
    (exec 3<>"/dev/tcp/127.0.0.1/$1") 2>/dev/null
}

start() {
    stop_quietly
    [[ -x "$pg_bin/postgres" ]] || fail "no PostgreSQL server in $pg_bin"
    local driver
    driver=$(dpkg -L odbc-postgresql 2>/dev/null | grep '/psqlodbcw\.so$' | head -n 1 || true)
    [[ -n "$driver" && -f "$driver" ]] || fail "the psqlODBC driver is not installed"

    owner=$(id -un)
    if [[ $(id -u) -eq 0 ]]; then
        owner=postgres
        if ! id -u "$owner" >/dev/null 2>&1; then
            owner=$role
            id -u "$owner" >/dev/null 2>&1 || useradd --system --no-create-home "$owner" \
                || fail "cannot create the system user $owner"
        fi
    fi

    local dir
    dir=$(mktemp -d /tmp/vokgas-pg.XXXXXX)
    chmod 700 "$dir"
    [[ $(id -u) -eq 0 ]] && chown "$owner" "$dir"
    echo "dir=$dir" >"$state_file"
    echo "owner=$owner" >>"$state_file"

    as_owner "$pg_bin/initdb" -D "$dir/data" -U postgres --auth-local=trust \
        --auth-host=scram-sha-256 -E UTF8 --locale=C.UTF-8 >"$dir/initdb.log" 2>&1 \
        || fail "initdb failed: $(tail -n 3 "$dir/initdb.log")"

    local port=$first_port started=0
    for _ in $(seq 1 20); do
        if ! port_in_use "$port"; then
            if as_owner "$pg_bin/pg_ctl" -D "$dir/data" -l "$dir/server.log" -w -t 120 start \
                -o "-c listen_addresses=127.0.0.1 -p $port -k $dir -c fsync=off" >/dev/null 2>&1; then
                started=1
                break
            fi
        fi
        port=$((port + 1))
    done
    [[ $started -eq 1 ]] || fail "the server did not start: $(tail -n 3 "$dir/server.log" 2>/dev/null)"
    echo "port=$port" >>"$state_file"

    local password
    password=$(head -c 18 /dev/urandom | od -An -tx1 | tr -d ' \n')
    as_owner "$pg_bin/psql" -h "$dir" -p "$port" -U postgres -d postgres -q -v ON_ERROR_STOP=1 \
        >/dev/null <<SQL || fail "the test role and databases could not be created"
CREATE ROLE $role LOGIN CREATEDB PASSWORD '$password';
CREATE DATABASE admin OWNER $role;
CREATE DATABASE $role OWNER $role;
SQL

    local connection="Driver=$driver;Server=127.0.0.1;Port=$port;Database=$role;Uid=$role;Pwd=$password;"
    umask 077
    cat >"$env_file" <<ENV
VOKGAS_PG_CONNECTION=$connection
VOKGAS_PG_DRIVER=$driver
VOKGAS_PG_PORT=$port
VOKGAS_PG_USER=$role
VOKGAS_PG_PASSWORD=$password
VOKGAS_PG_DATABASE=$role
VOKGAS_PG_SOCKET_DIR=$dir
VOKGAS_PG_OWNER=$owner
ENV
    echo "postgres: PostgreSQL on 127.0.0.1:$port"
}

stop_quietly() {
    rm -f "$env_file"
    [[ -f "$state_file" ]] || return 0
    local dir="" saved_owner=""
    dir=$(sed -n 's/^dir=//p' "$state_file")
    saved_owner=$(sed -n 's/^owner=//p' "$state_file")
    if [[ -n "$dir" && -d "$dir/data" ]]; then
        owner=${saved_owner:-$(id -un)}
        as_owner "$pg_bin/pg_ctl" -D "$dir/data" -m fast -w stop >/dev/null 2>&1 || true
    fi
    [[ -n "$dir" && "$dir" == /tmp/vokgas-pg.* ]] && rm -rf "$dir"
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
