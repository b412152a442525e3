# Particle effects: EffectGen writes the demo effects and their particle
# sheet into Rc/Sfx, where the effect catalogue looks for them.
set(_effect_dir ${OSTRAVEL_DIST_DIR}/Rc/Sfx)
set(_effect_outputs)
foreach(_name Glow.eft HitSpark.eft Rain.eft Snow.eft Fire.eft BoltCore.eft BoltTrail.eft BoltRing.ase
              BoltRing.asm MagicBolt.eft Spark.png)
  list(APPEND _effect_outputs ${_effect_dir}/${_name})
endforeach()
add_custom_command(OUTPUT ${_effect_outputs}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${_effect_dir}
  COMMAND $<TARGET_FILE:EffectGen> demo ${_effect_dir}
  DEPENDS EffectGen
  COMMENT "Writing the demo effects"
  VERBATIM)
foreach(_output ${_effect_outputs})
  _ostravel_data_add(${_output})
endforeach()
