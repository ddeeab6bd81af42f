#!/usr/bin/env bash
# Checks the promises of tools/netns-run other than the broadcast route (see Netns_probe.cpp):
# the exit code and the environment of the command are kept, only loopback is present, and a
# refused namespace gives exit code 77 with a message.
set -u
NETNS_RUN="$1"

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

"$NETNS_RUN" true
rc=$?
if [ "$rc" -eq 77 ]; then
    echo "skipped: this system does not permit a private network namespace"
    exit 77
fi
check "a command that succeeds gives 0" [ "$rc" -eq 0 ]

"$NETNS_RUN" sh -c 'exit 42'
check "the exit code of the command is kept" [ $? -eq 42 ]

out="$(PROBE_VALUE='a b  c' "$NETNS_RUN" sh -c 'printf %s "$PROBE_VALUE"')"
check "the environment is kept" [ "$out" = 'a b  c' ]

out="$("$NETNS_RUN" sh -c 'printf %s "${ROVIZOV_NETNS_STAGE-unset}"')"
check "the runner's own marker does not reach the command" [ "$out" = unset ]

out="$(cd / && "$NETNS_RUN" pwd)"
check "the working folder is kept" [ "$out" = / ]

links="$("$NETNS_RUN" ip -o link show | awk -F': ' '{print $2}' | tr '\n' ' ')"
check "only loopback is present (got: $links)" [ "$links" = "lo " ]

# A marker left in the environment must not let a command run on the real network.
if [ "$(ip -o link show | wc -l)" -gt 1 ]; then
    ROVIZOV_NETNS_STAGE=inner "$NETNS_RUN" true 2>/dev/null
    check "a stray marker outside the namespace is refused" [ $? -eq 78 ]
fi

fake="$(mktemp -d)"
trap 'rm -rf "$fake"' EXIT
printf '#!/bin/sh\necho "unshare: Operation not permitted" >&2\nexit 1\n' >"$fake/unshare"
chmod +x "$fake/unshare"
msg="$(PATH="$fake:$PATH" "$NETNS_RUN" true 2>&1)"
rc=$?
check "a refused namespace gives 77" [ "$rc" -eq 77 ]
check "a refused namespace is explained" grep -q "does not permit a private network namespace" <<<"$msg"

"$NETNS_RUN" >/dev/null 2>&1
check "no command is a usage error" [ $? -eq 2 ]

exit $((failures > 0))
