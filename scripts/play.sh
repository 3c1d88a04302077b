#!/usr/bin/env bash
# Sets up, builds and starts the game. Any arguments go to the game (see --help), but one:
# --local-board starts a leaderboard server of our own (velmora-leaderboard) on loopback for
# this run, with a board in a scratch folder, and points the game at it.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

local_board=false
game_arguments=()
for argument in "$@"; do
  if [[ $argument == --local-board ]]; then
    local_board=true
  else
    game_arguments+=("$argument")
  fi
done

./scripts/setup.sh
cmake --preset release >/dev/null
cmake --build --preset release
if ! $local_board; then
  exec ./build/release/app/velmora "${game_arguments[@]}"
fi

for argument in "${game_arguments[@]}"; do
  if [[ $argument == --settings || $argument == --settings=* ]]; then
    echo "play.sh: --local-board writes the game's deployment settings itself; leave out --settings" >&2
    exit 2
  fi
done
scratch=$(mktemp -d /tmp/velmora-local-board-XXXXXX)
server_pid=
cleanup() {
  if [[ -n $server_pid ]]; then
    kill "$server_pid" 2>/dev/null || true
    wait "$server_pid" 2>/dev/null || true
  fi
  rm -rf "$scratch"
}
trap cleanup EXIT
# Fresh codes of the shapes the game takes: 44 letters and digits, 24 lower-case hex digits.
write_code=$(python3 -c 'import secrets, string
print("".join(secrets.choice(string.ascii_letters + string.digits) for _ in range(44)))')
read_code=$(python3 -c 'import secrets; print(secrets.token_hex(12))')
# A level may be climbed at any pace here: the bot plays faster than a person.
./build/release/server/leaderboard/velmora-leaderboard --listen 127.0.0.1:0 --database "$scratch/boards.db" \
  --board "local:$write_code:$read_code" --shortest-level-seconds 0 \
  --cors-origin http://127.0.0.1:8000 --cors-origin http://localhost:8000 >"$scratch/server.log" &
server_pid=$!
port=
for _ in $(seq 200); do
  port=$(head -n1 "$scratch/server.log" 2>/dev/null | sed -n 's/.*"port":\([0-9]*\).*/\1/p')
  [[ -n $port ]] && break
  sleep 0.05
done
if [[ -z $port ]]; then
  echo "play.sh: the local leaderboard server did not start:" >&2
  cat "$scratch/server.log" >&2
  exit 1
fi
cat >"$scratch/settings.json" <<JSON
{"leaderboard": {"base_url": "http://127.0.0.1:$port/lb/", "write_code": "$write_code", "read_code": "$read_code"}}
JSON
echo "play.sh: the leaderboard is velmora-leaderboard on 127.0.0.1:$port (its log: $scratch/server.log, gone after the run)" >&2
./build/release/app/velmora --settings "$scratch/settings.json" "${game_arguments[@]}"
