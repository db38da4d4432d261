#!/usr/bin/env bash
# Runs a command beside a throwaway PostgreSQL server and stops the server afterwards, whatever
# the command's result. The server lives in a temporary folder, listens on a socket in that
# folder only (no TCP), runs as the "postgres" system user when this runs as root, and lets
# the test role in by password (scram-sha-256); clients get the password only through the
# password file named by PGPASSFILE. Exported for the tests:
#   ZYL_TEST_PG      host=<socket folder>;port=<port>;dbname=postgres;user=zyl_test
#   ZYL_TEST_PG_CTL  a command taking "stop" or "start" for the same server
# Without PostgreSQL's server programs the command runs alone, and the line below says that
# the PostgreSQL tests are skipped.
set -uo pipefail

bindir=$(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -n 1)
if [ -z "$bindir" ] || [ ! -x "$bindir/initdb" ]; then
  echo "with-postgres: PostgreSQL's server is not installed: the PostgreSQL tests are skipped" >&2
  exec "$@"
fi

dir=$(mktemp -d /tmp/zyl-pg.XXXXXX)
port=5432
role=zyl_test
runner=()
if [ "$(id -u)" -eq 0 ]; then
  chown postgres: "$dir"
  runner=(runuser -u postgres --)
fi

stop_server() {
  "${runner[@]}" "$bindir/pg_ctl" -D "$dir/data" -m immediate -w stop >/dev/null 2>&1
  rm -rf "$dir"
}
trap stop_server EXIT

password=$(od -An -N24 -tx1 /dev/urandom | tr -d ' \n')
initpw="$dir/initpw"
(umask 077; printf '%s\n' "$password" >"$initpw")
[ ${#runner[@]} -eq 0 ] || chown postgres: "$initpw"
if ! "${runner[@]}" "$bindir/initdb" -D "$dir/data" -U "$role" --pwfile="$initpw" \
       --auth=scram-sha-256 -E UTF8 --locale=C --no-sync >"$dir/initdb.log" 2>&1; then
  rm -f "$initpw"
  cat "$dir/initdb.log" >&2
  echo "with-postgres: initdb failed: the PostgreSQL tests are skipped" >&2
  "$@"
  exit $?
fi
rm -f "$initpw"
cat >>"$dir/data/postgresql.conf" <<EOF
listen_addresses = ''
unix_socket_directories = '$dir'
port = $port
max_connections = 200
fsync = off
synchronous_commit = off
full_page_writes = off
EOF

(umask 077; printf '*:*:*:%s:%s\n' "$role" "$password" >"$dir/pgpass")
export PGPASSFILE="$dir/pgpass"
export ZYL_TEST_PG="host=$dir;port=$port;dbname=postgres;user=$role"
ctl="$dir/ctl"
cat >"$ctl" <<EOF
#!/bin/sh
exec ${runner[*]} "$bindir/pg_ctl" -D "$dir/data" -l "$dir/server.log" -m fast -w "\$1"
EOF
chmod 755 "$ctl"
export ZYL_TEST_PG_CTL="$ctl"

if ! "$ctl" start >/dev/null; then
  cat "$dir/server.log" >&2
  unset ZYL_TEST_PG ZYL_TEST_PG_CTL
  echo "with-postgres: the server did not start: the PostgreSQL tests are skipped" >&2
fi
"$@"
