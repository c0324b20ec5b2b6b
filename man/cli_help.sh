#!/bin/sh
# Runs quorbel-cli for help2man and passes its output on without control characters,
# which a manual page cannot hold.
# Usage: cli_help.sh QUORBEL_CLI ARGUMENT...
set -eu
cli=$1
shift
"$cli" "$@" | tr -d '\000-\010\013-\037'
