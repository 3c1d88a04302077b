#!/usr/bin/env bash
# The leaderboard server's load figures, on loopback only: mixed reads and writes on SQLite and
# on PostgreSQL with 1 and 4 server processes, and a top-100 read of a board of 1,000,000
# names. Every load is bounded in time and count; everything runs in a scratch folder that is
# removed at the end. Prints a Markdown table (README.md, "Load figures").
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

seconds=${BOARD_LOAD_SECONDS:-5}
pg_bin=/usr/lib/postgresql/15/bin
write=LoadWr1teC0deLoadWr1teC0deLoadWr1teC0deLoadW
read=0123456789abcdef01234567

cmake --preset release >/dev/null
cmake --build --preset release --target velmora-leaderboard velmora-board-load >/dev/null
server=build/release/server/leaderboard/velmora-leaderboard
load=build/release/bench/velmora-board-load

scratch=$(mktemp -d /tmp/velmora-board-load-XXXXXX)
pids=()
stop_servers() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  for pid in "${pids[@]}"; do wait "$pid" 2>/dev/null || true; done
  pids=()
}
cleanup() {
  stop_servers
  if [[ -d $scratch/pg ]]; then
    as_postgres "$pg_bin/pg_ctl" -D "$scratch/pg" -m fast -w stop >/dev/null 2>&1 || true
  fi
  rm -rf "$scratch"
}
trap cleanup EXIT
# PostgreSQL refuses to run as root: as root its cluster belongs to nobody.
as_postgres() {
  if [[ $(id -u) == 0 ]]; then runuser -u nobody -- "$@"; else "$@"; fi
}

# Starts a server on a free port over database $1; sets $port.
start_server() {
  local log="$scratch/server-${#pids[@]}.log"
  "$server" --listen 127.0.0.1:0 --database "$1" --board "load:$write:$read" --writes-per-minute 0 \
    --shortest-level-seconds 0 --threads 16 >"$log" &
  pids+=($!)
  for _ in $(seq 200); do
    port=$(head -n1 "$log" 2>/dev/null | sed -n 's/.*"port":\([0-9]*\).*/\1/p')
    [[ -n $port ]] && return 0
    sleep 0.05
  done
  echo "board-load: the server did not start:" >&2; cat "$log" >&2; exit 1
}

# Fills board "load" with $2 names through sqlite3 ($1 the file) or psql ($1 a URL).
fill() {
  local sql="INSERT INTO entries (board, name, score, seconds, text, date_ms)"
  if [[ $1 == postgresql://* ]]; then
    "$pg_bin/psql" -q "$1" -c "$sql SELECT 'load', 'fill' || n, n % 5000, n % 60, '', 0
                                FROM generate_series(1, $2) AS n ON CONFLICT DO NOTHING" >/dev/null
  else
    python3 - "$1" "$2" "$sql" <<'PY'
import sqlite3, sys
db = sqlite3.connect(sys.argv[1])
db.execute(sys.argv[3] + " WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?)"
           " SELECT 'load', 'fill' || i, i % 5000, i % 60, '', 0 FROM n WHERE true ON CONFLICT DO NOTHING",
           (int(sys.argv[2]),))
db.commit()
PY
  fi
}

run_load() { # label, extra options…, then ports
  local label=$1; shift
  "$load" --label "$label" --write-code "$write" --read-code "$read" --seconds "$seconds" "$@"
}

echo "| load | reads/s | writes/s | read p50 ms | read p99 ms | write p50 ms | write p99 ms | failed |"
echo "|---|---|---|---|---|---|---|---|"

# SQLite: one process (one file, one writer).
start_server "$scratch/boards.db"; fill "$scratch/boards.db" 10000
run_load "SQLite, 1 process, 80% reads (the game's read, 1,000 lines of 10,000)" --writes 0.2 --port "$port"
run_load "SQLite, 1 process, 80% reads of the top 100" --writes 0.2 --read pipe/100 --port "$port"
run_load "SQLite, 1 process, reads only (top 100)" --writes 0 --read pipe/100 --port "$port"
run_load "SQLite, 1 process, writes only" --writes 1 --port "$port"
fill "$scratch/boards.db" 1000000
run_load "SQLite, 1,000,000 names, top-100 reads one at a time" --writes 0 --read pipe/100 --clients 1 \
  --requests 2000 --port "$port"
stop_servers

if [[ ! -x $pg_bin/initdb ]]; then
  echo "board-load: no PostgreSQL in $pg_bin: its figures are left out" >&2
  exit 0
fi
mkdir "$scratch/pg"; chmod 777 "$scratch"
[[ $(id -u) == 0 ]] && chown nobody "$scratch/pg"
pg_port=$(python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
as_postgres "$pg_bin/initdb" -D "$scratch/pg" -U velmora -A trust --no-instructions >/dev/null
as_postgres "$pg_bin/pg_ctl" -D "$scratch/pg" -l "$scratch/pg.log" -w \
  -o "-c listen_addresses=127.0.0.1 -c unix_socket_directories=$scratch -p $pg_port -c max_connections=200" start >/dev/null
url="postgresql://velmora@127.0.0.1:$pg_port/postgres"
start_server "$url"; fill "$url" 10000
run_load "PostgreSQL, 1 process, 80% reads (the game's read)" --writes 0.2 --port "$port"
run_load "PostgreSQL, 1 process, 80% reads of the top 100" --writes 0.2 --read pipe/100 --port "$port"
ports=(--port "$port")
for _ in 1 2 3; do start_server "$url"; ports+=(--port "$port"); done
run_load "PostgreSQL, 4 processes, 80% reads (the game's read)" --writes 0.2 "${ports[@]}"
run_load "PostgreSQL, 4 processes, 80% reads of the top 100" --writes 0.2 --read pipe/100 "${ports[@]}"
run_load "PostgreSQL, 4 processes, writes only" --writes 1 "${ports[@]}"
fill "$url" 1000000
run_load "PostgreSQL, 1,000,000 names, top-100 reads one at a time" --writes 0 --read pipe/100 --clients 1 \
  --requests 2000 "${ports[@]}"
