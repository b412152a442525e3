# The interface's base data: the font description, the cursors (pictures and
# description), the loading screen's pictures and the compass textures, all
# written by UiDesc. [System] FontDesc and CursorDesc of Varnoth.cfg name the
# two descriptions.

function(_ui_base_output dist_path)
  set(output ${OSTRAVEL_DIST_DIR}/${dist_path})
  get_filename_component(output_dir ${output} DIRECTORY)
  add_custom_command(OUTPUT ${output}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${output_dir}
    COMMAND $<TARGET_FILE:UiDesc> ${ARGN}
    DEPENDS UiDesc
    COMMENT "Writing ${dist_path}"
    VERBATIM)
  _ostravel_data_add(${output})
endfunction()

# A 12-pixel face for every text, and a larger bold one.
_ui_base_output(Rc/Font/FontDesc.ini font ${OSTRAVEL_DIST_DIR}/Rc/Font/FontDesc.ini
  "12:400:NanumGothic" "16:700:NanumGothic")

# Eight cursors; the pictures are written beside the description.
_ui_base_output(Rc/Cursor/CursorDesc.ini cursors ${OSTRAVEL_DIST_DIR}/Rc/Cursor/CursorDesc.ini
  ${OSTRAVEL_DIST_DIR}/Rc/Cursor /Rc/Cursor)

function(_ui_base_picture name width height dist_path)
  _ui_base_output(${dist_path} picture ${name} ${width} ${height} ${OSTRAVEL_DIST_DIR}/${dist_path})
endfunction()

# Loading screen: the connect screen, the three pictures of loading into
# play with the bar, and the pictures of the other two modes.
_ui_base_picture(backdrop 256 256 Rc/Tex/connect.jpg)
_ui_base_picture(spin1 128 128 Rc/Tex/connect.tga)
_ui_base_picture(backdrop 800 600 Rc/Tex/load-b.jpg)
_ui_base_picture(backdrop 800 600 Rc/Tex/load-b1.jpg)
_ui_base_picture(backdrop 800 600 Rc/Tex/load-b2.jpg)
_ui_base_picture(bar 378 8 Rc/Tex/LoadingRed.tga)
_ui_base_picture(backdrop 256 256 Rc/Tex/09.jpg)
_ui_base_picture(backdrop 256 256 Rc/Tex/dun04.jpg)
_ui_base_picture(spin1 128 128 Rc/Tex/Loading_01.tga)
_ui_base_picture(spin2 128 128 Rc/Tex/Loading_02.tga)

# Compass.
_ui_base_picture(dial 128 128 Rc/Tex/Pt001/compfram.tga)
_ui_base_picture(needle 128 128 Rc/Tex/Pt001/compdir.tga)
