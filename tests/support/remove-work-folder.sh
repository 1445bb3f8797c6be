# remove_work_folder DIR: deletes a test's own work folder, refusing a path that could name
# more than that: empty, relative, holding a "." or ".." part, or the file system's root or
# a folder right in it once links are followed.
#   . "$(dirname "$0")/../support/remove-work-folder.sh"; remove_work_folder "$work" || exit 1
remove_work_folder() {
  local dir=$1 real
  case "$dir" in
    /*) ;;
    *) echo "refused to delete the work folder '$dir': not an absolute path" >&2; return 1 ;;
  esac
  case "/$dir/" in
    */./* | */../*) echo "refused to delete the work folder '$dir': a '.' or '..' part" >&2; return 1 ;;
  esac
  real=$(realpath -m -- "$dir")
  if [[ ! "$real" =~ ^/[^/]+/. ]]; then
    echo "refused to delete the work folder '$dir': it is '$real'" >&2
    return 1
  fi
  rm -rf -- "$dir"
}
