# The character creation pages' pictures, drawn by ClassPic: the class
# pictures (one colour a class, a man and a woman each) and the white sheet
# the look page's swatches tint, and the interface's digit sheet that the
# number elements (picks and values) draw from.

# creation_picture(<file under Rc/Interface> <ClassPic arguments before the file>...)
function(creation_picture file)
  set(output ${OSTRAVEL_DIST_DIR}/Rc/Interface/${file})
  add_custom_command(OUTPUT ${output}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${OSTRAVEL_DIST_DIR}/Rc/Interface
    COMMAND $<TARGET_FILE:ClassPic> ${ARGN} ${output}
    DEPENDS ClassPic
    COMMENT "Drawing Rc/Interface/${file}"
    VERBATIM)
  _ostravel_data_add(${output})
endfunction()

foreach(entry fighter:FF8C2A1E mage:FF1D2F87 darkmage:FF4A1460 baba:FF1E6B3A)
  string(REPLACE ":" ";" parts ${entry})
  list(GET parts 0 klass)
  list(GET parts 1 colour)
  foreach(gender man woman)
    creation_picture(${klass}-${gender}.tga ${colour} ${gender} 128)
  endforeach()
endforeach()
creation_picture(Swatch.png FFFFFFFF plain 32)
creation_picture(minimap.tga FFFFFFFF digits 16)
