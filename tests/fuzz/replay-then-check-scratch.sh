#!/bin/sh
# Runs one replay program and fails when it leaves its scratch folder behind:
#   replay-then-check-scratch.sh FUZZ_PROGRAM ARGS...
# The folder is named for the program's process id, in /dev/shm or the temporary folder.
"$@" &
pid=$!
wait "$pid"
code=$?
for base in /dev/shm "${TMPDIR:-/tmp}"; do
  if [ -e "$base/bibbles-fuzz-$pid" ]; then
    echo "the replay left its scratch folder $base/bibbles-fuzz-$pid behind"
    exit 1
  fi
done
exit "$code"
