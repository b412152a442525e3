# The window layer: a sample layout built from its source by DwfBuild, and
# the frame picture it names.
function(ostravel_data_layout source dist_path)
  set(input ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/${source})
  set(output ${OSTRAVEL_DIST_DIR}/${dist_path})
  get_filename_component(output_dir ${output} DIRECTORY)
  add_custom_command(OUTPUT ${output}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${output_dir}
    COMMAND $<TARGET_FILE:DwfBuild> build ${input} ${output}
    DEPENDS ${input} DwfBuild
    COMMENT "Building the layout ${dist_path}"
    VERBATIM)
  _ostravel_data_add(${output})
endfunction()

ostravel_data_layout(Rc/Interface/Sample.dwf.txt Rc/Interface/Sample.dwf)
ostravel_data_picture(gradient 256 256 Rc/Interface/SampleFrame.png)
