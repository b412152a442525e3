# The character entity's data: the character description table (player
# classes and NPC kinds: names, speeds, sounds, NPC looks) and the pictures
# drawn under and over every character, written by CharTex.
ostravel_data_etx(Rc/Locale/ChDesc0.ini.txt Rc/Locale/ChDesc0.ini)

foreach(_pair "shadow:64:Rc/Tex/ChShadow.tga" "icons:128:Rc/Tex/statusicon.tga")
  string(REPLACE ":" ";" _parts ${_pair})
  list(GET _parts 0 _kind)
  list(GET _parts 1 _extent)
  list(GET _parts 2 _dist)
  set(_output ${OSTRAVEL_DIST_DIR}/${_dist})
  add_custom_command(OUTPUT ${_output}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${OSTRAVEL_DIST_DIR}/Rc/Tex
    COMMAND $<TARGET_FILE:CharTex> ${_kind} ${_extent} ${_output}
    DEPENDS CharTex
    COMMENT "Drawing ${_dist}"
    VERBATIM)
  _ostravel_data_add(${_output})
endforeach()
