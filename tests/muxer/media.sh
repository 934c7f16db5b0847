#!/usr/bin/env bash
# Muxes real media of each of the four formats with ruk_run and has ffmpeg judge the result: the decoded frames
# and samples equal those of the source streams, and m2ts_check finds the structure sound.
# Usage: tests/muxer/media.sh PRESET BIN_DIR
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
preset=$1 bin=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
status=0

# The hashes of the decoded frames of one stream, without their times.
decoded() { ffmpeg -v error "${@:1:$#-1}" -f framemd5 - | grep -v '^#' | awk -F', *' '{print $NF}' >"${!#}"; }

# Muxes the job in DIR and compares the film with its sources: check DIR LABEL VIDEO_FORMAT AUDIO_INPUT_OPTIONS…
check() {
  local dir=$1 label=$2 vformat=$3
  shift 3
  if ! "$root/scripts/wine" "$preset" "$bin/ruk_run.exe" "$dir/job.txt"; then
    echo "FAIL $label: ruk_run failed"; status=1; return
  fi
  decoded -f "$vformat" -i "$dir/0.es" "$dir/source.video"
  decoded -i "$dir/film.m2ts" -map 0:v "$dir/muxed.video"
  # All samples at once, as 16-bit PCM: the demuxers cut PCM into frames of their own.
  ffmpeg -v error "$@" -i "$dir/1.es" -f s16le - | md5sum >"$dir/source.audio"
  ffmpeg -v error -i "$dir/film.m2ts" -map 0:a -f s16le - | md5sum >"$dir/muxed.audio"
  for kind in video audio; do
    if [ ! -s "$dir/source.$kind" ] || grep -q d41d8cd98f00b204e9800998ecf8427e "$dir/source.$kind" ||
      ! cmp -s "$dir/source.$kind" "$dir/muxed.$kind"; then
      echo "FAIL $label: the muxed $kind decodes to other frames than the source ($(wc -l <"$dir/source.$kind") against $(wc -l <"$dir/muxed.$kind"))"
      status=1
    fi
  done
  if ! "$root/scripts/wine" "$preset" "$bin/m2ts_check.exe" "$dir/film.m2ts" "$dir/film.xml"; then
    echo "FAIL $label: the file's structure"; status=1
  fi
}

for pair in "h264 ac3" "mpeg2 pcm2" "h264 pcm6" "mpeg2 ac3"; do
  set -- $pair
  dir="$work/$1-$2"
  "$root/scripts/media-job" "$dir" "$1" "$2" 3
  vformat=$([ "$1" = h264 ] && echo h264 || echo mpegvideo)
  case "$2" in ac3) araw=(-f ac3) ;; pcm2) araw=(-f s16le -ar 48000 -ac 2) ;; pcm6) araw=(-f s16le -ar 48000 -ac 6) ;; esac
  check "$dir" "$1 + $2" "$vformat" "${araw[@]}"
done

# A job from a transport stream, with an ffprobe that hands over its output a line at a time, as a busy machine
# may: a reader that stops after the first line has closed the pipe before the second comes.
ffmpeg -v error -f lavfi -i testsrc2=size=320x240:rate=25 -f lavfi -i sine=sample_rate=48000 -t 1 \
  -c:v libx264 -preset veryfast -c:a ac3 "$work/source.ts"
mkdir "$work/slow"
cat >"$work/slow/ffprobe" <<SLOW
#!/usr/bin/env bash
set -o pipefail
"$(command -v ffprobe)" "\$@" | while IFS= read -r line; do printf '%s\n' "\$line"; sleep 0.2; done
SLOW
chmod +x "$work/slow/ffprobe"
if PATH="$work/slow:$PATH" "$root/scripts/media-job" "$work/from" --from "$work/source.ts"; then
  check "$work/from" "--from a transport stream" h264 -f ac3
else
  echo "FAIL --from a transport stream: media-job ended with status $?"; status=1
fi
exit $status
