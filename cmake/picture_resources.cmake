# Text pictures become bitmaps, icons and cursors at build time, all drawn by
# pictures.py (its opening comment describes the picture files).
#
# suite_picture_resource(<out-var> <picture.txt> <id> bitmap|icon|cursor [IMAGE_ID <n>] [OUTPUT_NAME <name>])
#   One picture of the calling folder to resource-script source, <name>.rc
#   (the picture's own name by default), whose path goes into <out-var>: list
#   it among the program's sources and #include its name from the .rc file.
#   An icon's image takes IMAGE_ID, which defaults to <id> and must be given
#   when <id> is a name. A cursor comes with <name>.cur beside the script
#   (the resource compiler numbers its image), so the program's resource
#   script must find files in the calling folder's binary directory.
#
# suite_picture_files(<out-var> <pictures.txt> <dir> <file>...)
#   Every picture of a file to the .bmp, .ico and .cur files named, in <dir>,
#   for an .rc that names them; their paths go into <out-var>. A picture file
#   that makes other files than those named fails the build.
find_package(Python3 REQUIRED COMPONENTS Interpreter)
set(SUITE_PICTURES_PY ${CMAKE_CURRENT_LIST_DIR}/pictures.py)

function(suite_picture_resource out_var picture id kind)
  cmake_parse_arguments(P "" "IMAGE_ID;OUTPUT_NAME" "" ${ARGN})
  if(NOT kind MATCHES "^(bitmap|icon|cursor)$")
    message(FATAL_ERROR "suite_picture_resource: the kind is bitmap, icon or cursor, not ${kind}")
  endif()
  get_filename_component(name ${picture} NAME_WE)
  if(P_OUTPUT_NAME)
    set(name ${P_OUTPUT_NAME})
  endif()
  set(out ${CMAKE_CURRENT_BINARY_DIR}/${name}.rc)
  set(outputs ${out})
  if(kind STREQUAL "cursor")
    if(P_IMAGE_ID)
      message(FATAL_ERROR "suite_picture_resource: a cursor's image is numbered by the resource compiler")
    endif()
    list(APPEND outputs ${CMAKE_CURRENT_BINARY_DIR}/${name}.cur)
  endif()
  get_filename_component(source ${picture} ABSOLUTE)
  add_custom_command(OUTPUT ${outputs}
    COMMAND Python3::Interpreter ${SUITE_PICTURES_PY} rc ${source} ${out} ${id} ${kind} ${P_IMAGE_ID}
    DEPENDS ${source} ${SUITE_PICTURES_PY})
  set_source_files_properties(${out} PROPERTIES HEADER_FILE_ONLY ON)
  set(${out_var} ${out} PARENT_SCOPE)
endfunction()

function(suite_picture_files out_var pictures dir)
  set(outputs ${ARGN})
  list(TRANSFORM outputs PREPEND ${dir}/)
  get_filename_component(source ${pictures} ABSOLUTE)
  add_custom_command(OUTPUT ${outputs}
    COMMAND Python3::Interpreter ${SUITE_PICTURES_PY} files ${source} ${dir} ${ARGN}
    DEPENDS ${source} ${SUITE_PICTURES_PY}
    COMMENT "Drawing the pictures of ${pictures}")
  set(${out_var} ${outputs} PARENT_SCOPE)
endfunction()
