#!/usr/bin/env bash
# Sets up the demo environment in TARGET_DIR (made if needed, must be writable):
#   TARGET_DIR/windows/                     the Windows root (tovani.ini, the file server's share)
#   TARGET_DIR/store.sqlite                 the data-access server's store, from demo/store.sql
#   TARGET_DIR/config/esppadom/launcher.ini the administrator's settings
# Then: XDG_CONFIG_DIRS=TARGET_DIR/config build/bin/esppadom-launcher
set -euo pipefail

if [ $# -ne 1 ] || [ -z "$1" ]; then
  echo "usage: $0 TARGET_DIR" >&2
  exit 2
fi
top="$(cd "$(dirname "$0")/.." && pwd)"
mkdir -p "$1"
target="$(cd "$1" && pwd)"

if ! command -v sqlite3 >/dev/null 2>&1; then
  echo "Installing sqlite3"
  sudo_cmd=()
  [ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
  "${sudo_cmd[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends sqlite3
fi

rm -rf "$target/windows"
cp -R "$top/demo/windows" "$target/windows"

rm -f "$target/store.sqlite" "$target/store.sqlite-wal" "$target/store.sqlite-shm"
# (The journal mode that the SQL text sets is echoed: not worth showing.)
sqlite3 -bail "$target/store.sqlite" < "$top/demo/store.sql" >/dev/null

mkdir -p "$target/config/esppadom"
# The default server has no BASES.TXT, so the list comes from the server named in tovani.ini.
cat > "$target/config/esppadom/launcher.ini" <<INI
ServeurParDefaut=SRVABSENT
CompteSuperviseur=SUPERVISEURGEN

[Plateforme]
RacineWindows="$target/windows"

[Quelbor]
Magasin="$target/store.sqlite"
INI

echo "Demo ready in $target"
echo "Run: XDG_CONFIG_DIRS=$target/config build/bin/esppadom-launcher"
