#!/usr/bin/env bash
# The work-folder deletion of the test scripts (remove-work-folder.sh, RemoveWorkFolder.cmake)
# refuses every path that could name more than a test's own folder, and deletes the folder
# itself. Each refused case is one whose deletion would harm nothing here if the guard failed.
set -u
here=$(cd "$(dirname "$0")" && pwd)
. "$here/remove-work-folder.sh"
scratch=$(mktemp -d)
trap 'rm -rf -- "$scratch"' EXIT
mkdir -p "$scratch/work/sub" "$scratch/keep" "$scratch/cwd/rel"
touch "$scratch/keep/file"
ln -s / "$scratch/to-root"
ln -s /tmp "$scratch/to-tmp"
failed=0
refused() {  # DESCRIPTION PATH [sh-only]
  if (cd "$scratch/cwd" && remove_work_folder "$2") 2> /dev/null; then
    echo "sh: '$2' ($1) was not refused"; failed=1
  fi
  # rm never follows the last link; CMake's removal is only asked where a fault would
  # delete inside the scratch folder.
  [[ $# -gt 2 ]] && return
  if (cd "$scratch/cwd" && cmake -DDIR="$2" -P "$scratch/remove.cmake") > /dev/null 2>&1; then
    echo "cmake: '$2' ($1) was not refused"; failed=1
  fi
}
printf 'include(%s/RemoveWorkFolder.cmake)\nremove_work_folder("${DIR}")\n' "$here" > "$scratch/remove.cmake"

refused "empty" ""
refused "relative" "rel"
refused "a dot part" "$scratch/work/./sub"
refused "a dot-dot part" "$scratch/work/../keep"
refused "a link to the root" "$scratch/to-root" sh-only
refused "a link to a folder right in the root" "$scratch/to-tmp" sh-only
[[ -e "$scratch/keep/file" && -d "$scratch/cwd/rel" && -L "$scratch/to-root" && -d "$scratch/work/sub" ]] || {
  echo "a refused deletion deleted something"; failed=1; }

remove_work_folder "$scratch/work/sub" || failed=1
cmake -DDIR="$scratch/work" -P "$scratch/remove.cmake" || failed=1
[[ ! -e "$scratch/work" ]] || { echo "the work folder is still there"; failed=1; }
exit $failed
