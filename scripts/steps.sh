# Sourced by the two commands of the README and what they call: each step of theirs ends in one
# line that says what was done, when (since the first command began) and how long it took, so
# that a slow step of a fresh machine shows where the time goes.
#
#   step "built the host preset" cmake --build --preset host
#
# A failing step says so in its line and returns the command's exit code.

varnok_steps_start=${varnok_steps_start:-$EPOCHSECONDS}
export varnok_steps_start

step() {
  local what=$1 start=$EPOCHSECONDS status=0
  shift
  "$@" || status=$?
  local now=$EPOCHSECONDS
  local total=$((now - varnok_steps_start))
  local line
  line=$(printf '[%d:%02d] %s (%d s)' $((total / 60)) $((total % 60)) "$what" $((now - start)))
  if [ "$status" -ne 0 ]; then line="$line: FAILED, exit code $status"; fi
  echo "$line"
  return "$status"
}
