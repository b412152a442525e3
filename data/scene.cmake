# The scene's demo curves: the camera path and the two edges of a shape
# ribbon as ASE shape text, and the ribbon's shape-group file, written by
# SplineGen from the point lists under Rc/Scene.
function(_scene_ase source dist_path)
  set(input ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/${source})
  set(output ${OSTRAVEL_DIST_DIR}/${dist_path})
  get_filename_component(output_dir ${output} DIRECTORY)
  add_custom_command(OUTPUT ${output}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${output_dir}
    COMMAND $<TARGET_FILE:SplineGen> ase ${input} ${output} ${ARGN}
    DEPENDS ${input} SplineGen
    COMMENT "Writing ${dist_path}"
    VERBATIM)
  _ostravel_data_add(${output})
endfunction()

function(_scene_shape_group value text dist_path)
  set(output ${OSTRAVEL_DIST_DIR}/${dist_path})
  get_filename_component(output_dir ${output} DIRECTORY)
  add_custom_command(OUTPUT ${output}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${output_dir}
    COMMAND $<TARGET_FILE:SplineGen> sg ${value} ${text} ${output}
    DEPENDS SplineGen
    COMMENT "Writing ${dist_path}"
    VERBATIM)
  _ostravel_data_add(${output})
endfunction()

_scene_ase(Rc/Scene/CameraPath.txt Rc/Scene/CameraPath.ase)
_scene_ase(Rc/Scene/RibbonInner.txt Rc/Scene/RibbonInner.ase 1)
_scene_ase(Rc/Scene/RibbonOuter.txt Rc/Scene/RibbonOuter.ase 1)
_scene_shape_group(4 Ribbon Rc/Scene/Ribbon.sg)
