# remove_work_folder(DIR): deletes a test's own work folder, refusing (and failing on) a
# path that could name more than that: empty, relative, holding a "." or ".." part, or the
# file system's root or a folder right in it once links are followed.
function(remove_work_folder dir)
  get_filename_component(real "${dir}" REALPATH)
  if(NOT IS_ABSOLUTE "${dir}" OR "/${dir}/" MATCHES "/\\.\\.?/" OR NOT real MATCHES "^/[^/]+/.")
    message(FATAL_ERROR "refused to delete the work folder '${dir}'")
  endif()
  file(REMOVE_RECURSE "${dir}")
endfunction()
