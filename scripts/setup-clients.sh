#!/bin/sh
# Installs the npm packages that the client checks read the exporter's files with (the glTF
# validator, glTF Transform, three.js, pngjs) into tests/clients/node_modules, exactly as
# tests/clients/package-lock.json pins them; does nothing when they are already installed as pinned.
set -eu
cd "$(dirname "$0")/../tests/clients"
# npm keeps a copy of the lock it installed from; the same copy means nothing to do.
if [ -f node_modules/.package-lock.json ] && node -e '
  const fs = require("fs");
  const wanted = JSON.parse(fs.readFileSync("package-lock.json")).packages;
  const have = JSON.parse(fs.readFileSync("node_modules/.package-lock.json")).packages;
  for (const [name, entry] of Object.entries(wanted)) {
    if (name && (!have[name] || have[name].version !== entry.version)) process.exit(1);
  }' 2>/dev/null; then
  exit 0
fi
echo "Installing the client checks' npm packages"
npm ci --no-audit --no-fund --loglevel=error
