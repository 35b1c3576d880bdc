# Sourced by scripts/test.sh: starts a throw-away PostgreSQL server that listens
# on a Unix socket in a temporary folder only, exports VAZIDO_TEST_PG with that
# folder, and stops and removes it on exit.

pg_bindir="$(pg_config --bindir 2>/dev/null || true)"
if [ -z "$pg_bindir" ] || [ ! -x "$pg_bindir/initdb" ]; then
  pg_bindir="$(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -n 1)"
fi
if [ -z "$pg_bindir" ] || [ ! -x "$pg_bindir/initdb" ]; then
  echo "PostgreSQL server binaries not found" >&2
  return 1
fi

vz_pg_dir="$(mktemp -d /tmp/vazido-pg.XXXXXX)"
chmod 755 "$vz_pg_dir"
if [ "$(id -u)" -eq 0 ]; then
  chown postgres: "$vz_pg_dir"
  vz_as_pg=(runuser -u postgres --)
else
  vz_as_pg=()
fi

vz_pg_stop() {
  "${vz_as_pg[@]}" "$pg_bindir/pg_ctl" -D "$vz_pg_dir/data" -m immediate stop >/dev/null 2>&1 || true
  rm -rf "$vz_pg_dir"
}
trap vz_pg_stop EXIT

"${vz_as_pg[@]}" "$pg_bindir/initdb" -D "$vz_pg_dir/data" -E UTF8 --locale=C.UTF-8 --auth=trust -U postgres >/dev/null
"${vz_as_pg[@]}" "$pg_bindir/pg_ctl" -D "$vz_pg_dir/data" -w -l "$vz_pg_dir/server.log" \
  -o "-c listen_addresses='' -c unix_socket_directories='$vz_pg_dir' -c max_connections=300 -c max_locks_per_transaction=256 -c fsync=off" start >/dev/null
"${vz_as_pg[@]}" "$pg_bindir/createdb" -h "$vz_pg_dir" -U postgres -E UTF8 vazido_test
export VAZIDO_TEST_PG="$vz_pg_dir"
export VAZIDO_TEST_PG_DB=vazido_test
