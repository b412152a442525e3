# The magic book's interface sheet: the picture of a locked book place,
# drawn by BookPic.
set(_book_sheet ${OSTRAVEL_DIST_DIR}/Rc/Interface/ep-004.tga)
add_custom_command(OUTPUT ${_book_sheet}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${OSTRAVEL_DIST_DIR}/Rc/Interface
  COMMAND $<TARGET_FILE:BookPic> ${_book_sheet}
  DEPENDS BookPic
  COMMENT "Drawing Rc/Interface/ep-004.tga"
  VERBATIM)
_ostravel_data_add(${_book_sheet})
