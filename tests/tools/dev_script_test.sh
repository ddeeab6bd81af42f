#!/usr/bin/env bash
# Checks what a newcomer meets first in ./dev: the usage text, and setup on a machine where
# packages are missing and neither root nor sudo is at hand.
set -u
DEV="$1"

failures=0
check() {
    local what="$1"
    shift
    if "$@"; then
        echo "ok: $what"
    else
        echo "FAILED: $what" >&2
        failures=$((failures + 1))
    fi
}

usage="$(bash "$DEV")"
check "the usage text lists the commands" grep -q 'dev test' <<<"$usage"
check "the usage text holds no shell code" bash -c '! grep -q "set -e" <<<"$1"' _ "$usage"

bash "$DEV" no-such-command >/dev/null 2>&1
check "an unknown command exits with 2" [ $? -eq 2 ]

# A sandbox PATH: an ordinary user (id says 1000), every package missing, no sudo anywhere.
bin="$(mktemp -d)"
trap 'rm -rf "$bin"' EXIT
for tool in bash sed grep dirname cat; do
    ln -s "$(command -v "$tool")" "$bin/$tool"
done
printf '#!/bin/sh\necho 1000\n' >"$bin/id"
printf '#!/bin/sh\nexit 1\n' >"$bin/dpkg-query"
printf '#!/bin/sh\necho "apt-get must not run" >&2\nexit 99\n' >"$bin/apt-get"
chmod +x "$bin/id" "$bin/dpkg-query" "$bin/apt-get"

out="$(PATH="$bin" bash "$DEV" setup 2>&1)"
rc=$?
check "setup without root or sudo fails" [ "$rc" -eq 1 ]
check "setup says that root or sudo is needed" grep -q 'needs root, and sudo is not installed' <<<"$out"
check "setup names the command to run as root" grep -q 'apt-get install .*cmake' <<<"$out"
check "setup does not try apt-get itself" bash -c '! grep -q "must not run" <<<"$1"' _ "$out"

[ "$failures" -eq 0 ]
