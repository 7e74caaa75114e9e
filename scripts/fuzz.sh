#!/usr/bin/env bash
# Runs every fuzz target of a fuzzing build for the given seconds each, and at most RUNS inputs
# when given (with the fixed seed the same inputs every time, so a bounded run repeats exactly):
#   scripts/fuzz.sh BUILD_DIR SECONDS [RUNS]
# Corpora start from fuzz/seeds and the real content and grow in BUILD_DIR/corpus; an input
# that crashes, hangs or runs out of memory is kept in tests/data/fuzz/<target>/, which the
# ordinary tests replay. Exits non-zero when any target found something.
set -euo pipefail
cd "$(dirname "$0")/.."
build=$1
seconds=$2
runs=${3:-}

# The JSON keys the readers know, from the content and the seeds.
dict="$build/fuzz/keys.dict"
grep -rhoE '"[A-Za-z_][A-Za-z0-9_]*"[[:space:]]*:' content fuzz/seeds tests/data/input 2>/dev/null |
  sed -E 's/[[:space:]]*:$//' | sort -u > "$dict"

copy_flat() {  # corpus < paths: many content files share a name, so each copy is named by its path
  local path
  while IFS= read -r path; do cp -f "$path" "$1/${path//\//_}"; done
}

seed_content() {  # target corpus
  case $1 in
    # A sample of the real files: every one of them would take the whole run just to read.
    content_file) find content -name '*.json' -size -8k | sort | awk 'NR % 25 == 1' | copy_flat "$2" ;;
    # Effects only: a music loop takes seconds to render under the sanitizers.
    synth_description) find content/sounds -name '*.json' -not -path '*/music/*' | sort | copy_flat "$2" ;;
    sprite_image) find content -name '*.png' -size -64k | sort | copy_flat "$2" ;;
  esac
}

failed=()
for target in saved_record content_file input_actions synth_description preference_file sprite_image; do
  corpus="$build/corpus/$target"
  kept="tests/data/fuzz/$target"
  mkdir -p "$corpus" "$kept"
  cp -n fuzz/seeds/"$target"/* "$corpus"/ 2>/dev/null || true
  seed_content "$target" "$corpus"
  echo "== fuzzing $target for ${seconds}s =="
  if ! LSAN_OPTIONS=suppressions=fuzz/lsan.supp "$build/fuzz/fuzz_$target" -max_total_time="$seconds" \
      ${runs:+-runs="$runs"} -seed=1 -timeout=30 -rss_limit_mb=2048 \
      -malloc_limit_mb=1024 -max_len=65536 -dict="$dict" -artifact_prefix="$kept/" -print_final_stats=1 \
      "$corpus" 2> "$build/fuzz/$target.log"; then
    failed+=("$target")
    tail -40 "$build/fuzz/$target.log"
  fi
  grep -E '^stat::number_of_executed_units|^Done|^#[0-9]+ *DONE' "$build/fuzz/$target.log" | tail -2 || true
done
if [ ${#failed[@]} -gt 0 ]; then
  echo "fuzzing found problems in: ${failed[*]} (kept under tests/data/fuzz/)" >&2
  exit 1
fi
