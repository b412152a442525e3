# The demo catalogue: ItemGen writes the item models, their texture, the
# icon and ground pictures, the model links and the effect links, and the
# item, magic, effect list and dynamic effect descriptions, which EtxPack
# then scrambles as the engine reads them.
set(_item_text_dir ${CMAKE_CURRENT_BINARY_DIR}/item)
set(_item_outputs)
foreach(_file item.bmp sword.mdl shield.mdl armour.mdl helmet.mdl potion.mdl bag.mdl coin.mdl
              icons.png magic.png sword.png shield.png armour.png helmet.png potion.png mana.png gold.png
              bag.png pelt.png bone.png scroll.png hand_r.lnk hand_l.lnk body.lnk head.lnk hat.lnk)
  list(APPEND _item_outputs ${OSTRAVEL_DIST_DIR}/Rc/Item/${_file})
endforeach()
# The hats of the creation page's eight swatches, each in its colour.
foreach(_swatch RANGE 1 8)
  list(APPEND _item_outputs ${OSTRAVEL_DIST_DIR}/Rc/Item/hat${_swatch}.mdl ${OSTRAVEL_DIST_DIR}/Rc/Item/hat${_swatch}.bmp)
endforeach()
foreach(_file Body.lnk Hand.lnk Head.lnk Ground.lnk)
  list(APPEND _item_outputs ${OSTRAVEL_DIST_DIR}/Rc/Sfx/${_file})
endforeach()
set(_item_texts ItemDesc0.ini MagicDesc0.ini EffectDesc.ini DynamicEffect.ini)
foreach(_text ${_item_texts})
  list(APPEND _item_outputs ${_item_text_dir}/${_text}.txt)
endforeach()
add_custom_command(OUTPUT ${_item_outputs}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${_item_text_dir} ${OSTRAVEL_DIST_DIR}/Rc/Item ${OSTRAVEL_DIST_DIR}/Rc/Sfx
  COMMAND $<TARGET_FILE:ItemGen> ${OSTRAVEL_DIST_DIR} ${_item_text_dir}
  DEPENDS ItemGen
  COMMENT "Writing the demo catalogue"
  VERBATIM)
foreach(_output ${_item_outputs})
  _ostravel_data_add(${_output})
endforeach()

# The item and magic tables are locale tables; the effect descriptions are not.
foreach(_pair "ItemDesc0.ini:Rc/Locale/ItemDesc0.ini" "MagicDesc0.ini:Rc/Locale/MagicDesc0.ini"
              "EffectDesc.ini:Rc/EffectDesc.ini" "DynamicEffect.ini:Rc/DynamicEffect.ini")
  string(REPLACE ":" ";" _parts ${_pair})
  list(GET _parts 0 _text)
  list(GET _parts 1 _dist)
  set(_output ${OSTRAVEL_DIST_DIR}/${_dist})
  add_custom_command(OUTPUT ${_output}
    COMMAND $<TARGET_FILE:EtxPack> pack --crlf ${_item_text_dir}/${_text}.txt ${_output}
    DEPENDS ${_item_text_dir}/${_text}.txt EtxPack
    COMMENT "Scrambling ${_dist}"
    VERBATIM)
  _ostravel_data_add(${_output})
endforeach()
