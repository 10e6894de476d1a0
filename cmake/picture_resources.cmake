# suite_picture_resource(<out-var> <picture.txt> <id> bitmap|icon [IMAGE_ID <n>])
# Turns a text picture of the calling folder into resource script at build
# time (see picture_rc.cmake) and puts the generated file's path in <out-var>;
# list it among the program's sources and #include its name from the .rc file.
set(SUITE_PICTURE_RC ${CMAKE_CURRENT_LIST_DIR}/picture_rc.cmake)

function(suite_picture_resource out_var picture id kind)
  cmake_parse_arguments(P "" "IMAGE_ID;OUTPUT_NAME" "" ${ARGN})
  get_filename_component(name ${picture} NAME_WE)
  if(P_OUTPUT_NAME)
    set(name ${P_OUTPUT_NAME})
  endif()
  set(out ${CMAKE_CURRENT_BINARY_DIR}/${name}.rc)
  set(image_arg "")
  if(P_IMAGE_ID)
    set(image_arg -DIMAGE_ID=${P_IMAGE_ID})
  endif()
  get_filename_component(source ${picture} ABSOLUTE)
  add_custom_command(OUTPUT ${out}
    COMMAND ${CMAKE_COMMAND} -DIN=${source} -DOUT=${out} -DID=${id} -DKIND=${kind} ${image_arg}
            -P ${SUITE_PICTURE_RC}
    DEPENDS ${source} ${SUITE_PICTURE_RC})
  set_source_files_properties(${out} PROPERTIES HEADER_FILE_ONLY ON)
  set(${out_var} ${out} PARENT_SCOPE)
endfunction()
