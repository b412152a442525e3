# The demo figures: ModelGen writes the motion skeletons, the skins and
# textures of a player and an NPC figure and of the four-legged wolf, the models (the default model the
# resource manager needs among them) and the character descriptions, which
# EtxPack then scrambles as the engine reads them.
set(_models_text_dir ${CMAKE_CURRENT_BINARY_DIR}/models)
set(_models_outputs
  ${OSTRAVEL_DIST_DIR}/Rc/Mdl/default.mdl
  ${OSTRAVEL_DIST_DIR}/Rc/Mdl/pc.mdl
  ${OSTRAVEL_DIST_DIR}/Rc/Mdl/npc.mdl
  ${OSTRAVEL_DIST_DIR}/Rc/Ch/pc_soft.skn
  ${OSTRAVEL_DIST_DIR}/Rc/Ch/npc_soft.skn
  ${OSTRAVEL_DIST_DIR}/Rc/Ch/wolf_soft.skn
  ${OSTRAVEL_DIST_DIR}/Rc/Ch/WolfStand.bon
  ${OSTRAVEL_DIST_DIR}/Rc/Ch/Stand.bon
  ${_models_text_dir}/PC.cd.txt
  ${_models_text_dir}/NPC.cd.txt)
add_custom_command(OUTPUT ${_models_outputs}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${_models_text_dir}
  COMMAND $<TARGET_FILE:ModelGen> ${OSTRAVEL_DIST_DIR} ${_models_text_dir}
  DEPENDS ModelGen
  COMMENT "Writing the demo figures"
  VERBATIM)
foreach(_output ${_models_outputs})
  _ostravel_data_add(${_output})
endforeach()

foreach(_cd PC NPC)
  set(_output ${OSTRAVEL_DIST_DIR}/Rc/${_cd}.cd)
  add_custom_command(OUTPUT ${_output}
    COMMAND $<TARGET_FILE:EtxPack> pack --crlf ${_models_text_dir}/${_cd}.cd.txt ${_output}
    DEPENDS ${_models_text_dir}/${_cd}.cd.txt EtxPack
    COMMENT "Scrambling Rc/${_cd}.cd"
    VERBATIM)
  _ostravel_data_add(${_output})
endforeach()
