# The character creation pages' pictures, drawn by ClassPic: the class
# pictures (one colour a class, a man and a woman each) and the white sheet
# the look page's swatches tint, and the interface's digit sheet that the
# number elements (picks and values) draw from.
foreach(entry fighter:FF8C2A1E mage:FF1D2F87 darkmage:FF4A1460 baba:FF1E6B3A)
  string(REPLACE ":" ";" parts ${entry})
  list(GET parts 0 klass)
  list(GET parts 1 colour)
  foreach(gender man woman)
    set(output ${OSTRAVEL_DIST_DIR}/Rc/Interface/${klass}-${gender}.tga)
    add_custom_command(OUTPUT ${output}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${OSTRAVEL_DIST_DIR}/Rc/Interface
      COMMAND $<TARGET_FILE:ClassPic> ${colour} ${gender} 128 ${output}
      DEPENDS ClassPic
      COMMENT "Drawing Rc/Interface/${klass}-${gender}.tga"
      VERBATIM)
    _ostravel_data_add(${output})
  endforeach()
endforeach()
add_custom_command(OUTPUT ${OSTRAVEL_DIST_DIR}/Rc/Interface/Swatch.png
  COMMAND ${CMAKE_COMMAND} -E make_directory ${OSTRAVEL_DIST_DIR}/Rc/Interface
  COMMAND $<TARGET_FILE:ClassPic> FFFFFFFF plain 32 ${OSTRAVEL_DIST_DIR}/Rc/Interface/Swatch.png
  DEPENDS ClassPic
  COMMENT "Drawing Rc/Interface/Swatch.png"
  VERBATIM)
_ostravel_data_add(${OSTRAVEL_DIST_DIR}/Rc/Interface/Swatch.png)
add_custom_command(OUTPUT ${OSTRAVEL_DIST_DIR}/Rc/Interface/minimap.tga
  COMMAND ${CMAKE_COMMAND} -E make_directory ${OSTRAVEL_DIST_DIR}/Rc/Interface
  COMMAND $<TARGET_FILE:ClassPic> FFFFFFFF digits 16 ${OSTRAVEL_DIST_DIR}/Rc/Interface/minimap.tga
  DEPENDS ClassPic
  COMMENT "Drawing Rc/Interface/minimap.tga"
  VERBATIM)
_ostravel_data_add(${OSTRAVEL_DIST_DIR}/Rc/Interface/minimap.tga)
