# The demo village: WorldGen places huts (the trader's and the elder's), the
# well that is a fountain, the Roc stone, trees, grass and a campfire on the
# valley (heights from its grid), the snowfield's Roc stone and pines, and
# writes their models,
# tree file, textures and descriptions, and the weather description.
set(_world_outputs
  ${OSTRAVEL_DIST_DIR}/Rc/Land/Valley.sil
  ${OSTRAVEL_DIST_DIR}/Rc/Land/Village.ini
  ${OSTRAVEL_DIST_DIR}/Rc/Weather.ini
  ${OSTRAVEL_DIST_DIR}/Rc/World/Hut.mdl
  ${OSTRAVEL_DIST_DIR}/Rc/World/Well.mdl
  ${OSTRAVEL_DIST_DIR}/Rc/World/RocStone.mdl
  ${OSTRAVEL_DIST_DIR}/Rc/Land/Snowfield.sil
  ${OSTRAVEL_DIST_DIR}/Rc/World/Grass.mdl
  ${OSTRAVEL_DIST_DIR}/Rc/World/Pine.tre
  ${OSTRAVEL_DIST_DIR}/Rc/World/Hut.png
  ${OSTRAVEL_DIST_DIR}/Rc/World/Bark.png
  ${OSTRAVEL_DIST_DIR}/Rc/World/Leaf.png
  ${OSTRAVEL_DIST_DIR}/Rc/World/Grass.png)
add_custom_command(OUTPUT ${_world_outputs}
  COMMAND $<TARGET_FILE:WorldGen> ${OSTRAVEL_DIST_DIR}/Rc/Land/Valley.elf ${OSTRAVEL_DIST_DIR}
          ${OSTRAVEL_DIST_DIR}/Rc/Land/Snowfield.elf
  DEPENDS WorldGen ${OSTRAVEL_DIST_DIR}/Rc/Land/Valley.elf ${OSTRAVEL_DIST_DIR}/Rc/Land/Snowfield.elf
  COMMENT "Writing the demo village"
  VERBATIM)
foreach(_output ${_world_outputs})
  _ostravel_data_add(${_output})
endforeach()
