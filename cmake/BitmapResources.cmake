# ostravel_bitmap_resources(<target> <picture list>)
# Draws the pictures of the list (format: tools/resgen/picture_list.h) at build
# time and builds them into the target, which finds them at run time through
# plat::app::LoadBitmapResource by their numbers or names.
function(ostravel_bitmap_resources target list_file)
  get_filename_component(list_path "${list_file}" ABSOLUTE)
  get_filename_component(list_name "${list_file}" NAME_WE)
  set(source "${CMAKE_CURRENT_BINARY_DIR}/${target}_${list_name}_pictures.cpp")
  add_custom_command(OUTPUT "${source}"
    # Build-time tool: a sanitized build must not fail on the font library's caches.
    COMMAND ${CMAKE_COMMAND} -E env ASAN_OPTIONS=detect_leaks=0 $<TARGET_FILE:ResGen> "${list_path}" "${source}"
    DEPENDS ResGen "${list_path}"
    COMMENT "Drawing the pictures of ${list_file}"
    VERBATIM)
  target_sources(${target} PRIVATE "${source}")
  target_link_libraries(${target} PRIVATE platform)
endfunction()
