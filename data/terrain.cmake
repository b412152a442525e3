# The demo land: LandGen writes the valley's grid, the land INI and the
# land's textures from Rc/Land/Valley.txt; the snowfield (Rc/Land/Snowfield.txt)
# joins the same run, since both lands share the one land INI and the one
# minimap description /Rc/LandDesc.ini, beside the tiles of their maps.
set(_terrain_source ${CMAKE_CURRENT_LIST_DIR}/Rc/Land/Valley.txt)
set(_travel_land_sources ${CMAKE_CURRENT_LIST_DIR}/Rc/Land/Snowfield.txt)
set(_travel_land_outputs
  ${OSTRAVEL_DIST_DIR}/Rc/Land/Snowfield.elf
  ${OSTRAVEL_DIST_DIR}/Rc/Land/Tex/Snow.png
  ${OSTRAVEL_DIST_DIR}/Rc/Map/Snowfield0.jpg)
set(_terrain_outputs
  ${OSTRAVEL_DIST_DIR}/Rc/Land/Valley.elf
  ${OSTRAVEL_DIST_DIR}/Rc/Land/Land.ini
  ${OSTRAVEL_DIST_DIR}/Rc/Land/Tex/Grass.png
  ${OSTRAVEL_DIST_DIR}/Rc/Land/Tex/Dirt.png
  ${OSTRAVEL_DIST_DIR}/Rc/Land/Tex/Sand.png
  ${OSTRAVEL_DIST_DIR}/Rc/Land/Tex/Rock.png
  ${OSTRAVEL_DIST_DIR}/Rc/Land/Tex/Wall.png
  ${OSTRAVEL_DIST_DIR}/Rc/LandDesc.ini
  ${OSTRAVEL_DIST_DIR}/Rc/Map/Valley0.jpg
  ${_travel_land_outputs})
add_custom_command(OUTPUT ${_terrain_outputs}
  COMMAND $<TARGET_FILE:LandGen> ${_terrain_source} ${_travel_land_sources} ${OSTRAVEL_DIST_DIR}
  DEPENDS ${_terrain_source} ${_travel_land_sources} LandGen
  COMMENT "Writing the demo land"
  VERBATIM)
foreach(_output ${_terrain_outputs})
  _ostravel_data_add(${_output})
endforeach()
