#!/usr/bin/env bash
# Runs ruk_run as a user does, from another folder, on jobs that it must refuse: each must end with status 1, say
# why on standard error, and leave the job's files as they were.
# Usage: tests/muxer/runner.sh PRESET BIN_DIR
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
preset=$1 bin=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
status=0

# refused LABEL NODE_WORDS UNITS EXPECTED_MESSAGE: a job of one video stream of three bytes.
refused() {
  local dir="$work/$1" result=0 said
  mkdir -p "$dir"
  printf 'node %s mux.streamcount=1\nstream index=0 data=0.es units=0.units mediatype=video format=h264.video framerate=25/1\n' \
    "$2" >"$dir/job.txt"
  printf '%s' "$3" >"$dir/0.units"
  printf abc >"$dir/0.es"
  cp "$dir/job.txt" "$dir/job.before"
  (cd "$work" && "$root/scripts/wine" "$preset" "$bin/ruk_run.exe" "$dir/job.txt") >"$dir/out" 2>"$dir/err" || result=$?
  said=$(tr -d '\r' <"$dir/err")  # a Windows program ends its lines with CR LF
  if [ "$result" != 1 ] || [ "$said" != "ruk_run: $4" ]; then
    echo "FAIL $1: status $result, said \"$said\" rather than \"ruk_run: $4\""; status=1
  fi
  if ! cmp -s "$dir/job.txt" "$dir/job.before" || [ "$(cat "$dir/0.units")" != "$3" ] || [ "$(cat "$dir/0.es")" != abc ]; then
    echo "FAIL $1: an input of the job was changed"; status=1
  fi
}

units='size=3 presentationtime=0/1 keyframe=1'
refused "the job itself" "uri=./JOB.txt" "$units" "the target ./JOB.txt would overwrite the input job.txt"
refused "a units file" "uri=0.units" "$units" "the target 0.units would overwrite the input 0.units"
refused "a time of another kind" "uri=film.m2ts" "$(printf '%s\nsize=0 presentationtime=1' "$units")" \
  "0.units, line 2: presentationtime must be a fraction such as 1/25"
exit $status
