#!/usr/bin/env bash
# Muxes real media of each of the four formats with ruk_run, then all four at once (two video and two audio
# streams, each on its own PID), and has ffmpeg judge the result: the decoded frames and samples of every stream
# equal those of its source stream, and m2ts_check finds the structure sound.
# Usage: tests/muxer/media.sh PRESET BIN_DIR
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
preset=$1 bin=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
status=0

# The hashes of the decoded frames of one stream, without their times.
decoded() { ffmpeg -v error "${@:1:$#-1}" -f framemd5 - | grep -v '^#' | awk -F', *' '{print $NF}' >"${!#}"; }

# Whether the hashes of a muxed stream are those of its source, which must have decoded to something:
# same_frames LABEL WHAT SOURCE_HASHES MUXED_HASHES
same_frames() {
  local label=$1 what=$2 source=$3 muxed=$4
  if [ ! -s "$source" ] || grep -q d41d8cd98f00b204e9800998ecf8427e "$source" || ! cmp -s "$source" "$muxed"; then
    echo "FAIL $label: $what decodes to other frames than its source ($(wc -l <"$source") against $(wc -l <"$muxed"))"
    status=1
  fi
}

# Whether m2ts_check finds the film and the metadata in DIR sound: sound_structure LABEL DIR
sound_structure() {
  if ! "$root/scripts/wine" "$preset" "$bin/m2ts_check.exe" "$2/film.m2ts" "$2/film.xml"; then
    echo "FAIL $1: the file's structure"; status=1
  fi
}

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
  for kind in video audio; do same_frames "$label" "the muxed $kind" "$dir/source.$kind" "$dir/muxed.$kind"; done
  sound_structure "$label" "$dir"
}

for pair in "h264 ac3" "mpeg2 pcm2" "h264 pcm6" "mpeg2 ac3"; do
  set -- $pair
  dir="$work/$1-$2"
  "$root/scripts/media-job" "$dir" "$1" "$2" 3
  vformat=$([ "$1" = h264 ] && echo h264 || echo mpegvideo)
  case "$2" in ac3) araw=(-f ac3) ;; pcm2) araw=(-f s16le -ar 48000 -ac 2) ;; pcm6) araw=(-f s16le -ar 48000 -ac 6) ;; esac
  check "$dir" "$1 + $2" "$vformat" "${araw[@]}"
done

# Two video and two audio streams in one file, of the kinds mixed: each stream on its own PID, in index order
# among the streams of its kind, and ffmpeg reads every frame of every stream back.
four="$work/four"
mkdir -p "$four"
# index: the clip it comes from, its stream there, and the words of its "stream" line
streams=("h264-ac3 0 mediatype=video format=h264.video framerate=25/1 muxer.metadatauri=film.xml"
  "h264-ac3 1 mediatype=audio format=audio.ac3 languageiso639=eng"
  "mpeg2-pcm2 0 mediatype=video format=mpeg2.video framerate=25/1"
  "mpeg2-pcm2 1 mediatype=audio format=audio.pcm.s16le pcm.framesperpacket=240 languageiso639=deu")
echo "node uri=film.m2ts mux.streamcount=4" >"$four/job.txt"
for index in 0 1 2 3; do
  read -r clip stream words <<<"${streams[$index]}"
  cp "$work/$clip/$stream.es" "$four/$index.es"
  cp "$work/$clip/$stream.units" "$four/$index.units"
  echo "stream index=$index data=$index.es units=$index.units $words" >>"$four/job.txt"
done
if ! "$root/scripts/wine" "$preset" "$bin/ruk_run.exe" "$four/job.txt"; then
  echo "FAIL four streams: ruk_run failed"; exit 1
fi
found=$(ffprobe -v error -show_entries stream=id,codec_name -of csv=p=0 "$four/film.m2ts" | grep . | cut -d, -f1,2 | sort -u | tr '\n' ' ')
if [ "$found" != "ac3,0x1100 h264,0x1011 mpeg2video,0x1012 pcm_bluray,0x1101 " ]; then
  echo "FAIL four streams: ffprobe finds $found"; status=1
fi
decoded -f h264 -i "$four/0.es" "$four/source.0"
decoded -f mpegvideo -i "$four/2.es" "$four/source.2"
ffmpeg -v error -f ac3 -i "$four/1.es" -f s16le - | md5sum >"$four/source.1"
ffmpeg -v error -f s16le -ar 48000 -ac 2 -i "$four/3.es" -f s16le - | md5sum >"$four/source.3"
# Each stream by its PID; one that ffmpeg cannot find or decode leaves the comparison below to fail.
decoded -i "$four/film.m2ts" -map 0:i:0x1011 "$four/muxed.0" || true
decoded -i "$four/film.m2ts" -map 0:i:0x1012 "$four/muxed.2" || true
ffmpeg -v error -i "$four/film.m2ts" -map 0:i:0x1100 -f s16le - | md5sum >"$four/muxed.1" || true
ffmpeg -v error -i "$four/film.m2ts" -map 0:i:0x1101 -f s16le - | md5sum >"$four/muxed.3" || true
for index in 0 1 2 3; do same_frames "four streams" "stream $index" "$four/source.$index" "$four/muxed.$index"; done
sound_structure "four streams" "$four"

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
