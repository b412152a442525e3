# The demo looks of the player figure: LookGen paints the texture pieces
# (each at full and half size) and writes the texture description, which
# EtxPack then scrambles as the engine reads it. The character descriptions
# of the figures come with the models (models.cmake); the items that wear
# these looks carry their texture keys in the catalogue (item.cmake).
set(_look_text_dir ${CMAKE_CURRENT_BINARY_DIR}/character)
set(_look_pieces HairDark HairFair Hood FaceLightMale FaceLightFemale FaceTanMale FaceTanFemale
                 Undershirt ArmsLight ArmsTan Chain TrousersBrown TrousersGrey)
set(_look_outputs ${_look_text_dir}/PC.td.txt)
foreach(_piece ${_look_pieces})
  foreach(_size l m)
    list(APPEND _look_outputs ${OSTRAVEL_DIST_DIR}/Rc/Ch/Look/${_piece}-${_size}.bmp)
  endforeach()
endforeach()
add_custom_command(OUTPUT ${_look_outputs}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${_look_text_dir} ${OSTRAVEL_DIST_DIR}/Rc/Ch/Look
  COMMAND $<TARGET_FILE:LookGen> ${OSTRAVEL_DIST_DIR} ${_look_text_dir}
  DEPENDS LookGen
  COMMENT "Writing the demo looks"
  VERBATIM)
foreach(_output ${_look_outputs})
  _ostravel_data_add(${_output})
endforeach()

add_custom_command(OUTPUT ${OSTRAVEL_DIST_DIR}/Rc/PC.td
  COMMAND $<TARGET_FILE:EtxPack> pack --crlf ${_look_text_dir}/PC.td.txt ${OSTRAVEL_DIST_DIR}/Rc/PC.td
  DEPENDS ${_look_text_dir}/PC.td.txt EtxPack
  COMMENT "Scrambling Rc/PC.td"
  VERBATIM)
_ostravel_data_add(${OSTRAVEL_DIST_DIR}/Rc/PC.td)
