# Sound: the sound effect table, the waves it names and the character-select
# music, all written by WaveGen at build time.
#
#   ostravel_data_wave(<path in dist> <WaveGen arguments...>)

function(ostravel_data_wave dist_path)
  set(output ${OSTRAVEL_DIST_DIR}/${dist_path})
  get_filename_component(output_dir ${output} DIRECTORY)
  list(INSERT ARGN 0 $<TARGET_FILE:WaveGen>)
  # The output file goes after the PCM arguments, before any notes.
  set(command ${ARGN})
  if(ARGV1 STREQUAL "tune")
    list(INSERT command 6 ${output})
  else()
    list(APPEND command ${output})
  endif()
  add_custom_command(OUTPUT ${output}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${output_dir}
    COMMAND ${command}
    DEPENDS WaveGen
    COMMENT "Sounding ${dist_path}"
    VERBATIM)
  _ostravel_data_add(${output})
endfunction()

ostravel_data_etx(Rc/SoundEffect.ini.txt Rc/SoundEffect.ini)

# Short effects: 8-bit mono at 22050 Hz keeps each a few kilobytes.
ostravel_data_wave(Rc/Sound/Click.wav tone 1200 40 22050 8 1)
ostravel_data_wave(Rc/Sound/Step0.wav tone 180 60 22050 8 1)
ostravel_data_wave(Rc/Sound/Step1.wav tone 150 60 22050 8 1)
ostravel_data_wave(Rc/Sound/Run.wav tone 220 45 22050 8 1)
ostravel_data_wave(Rc/Sound/Coin.wav tune 50 22050 8 1 1320 1760)
ostravel_data_wave(Rc/Sound/Pickup.wav tune 40 22050 8 1 660 880)
ostravel_data_wave(Rc/Sound/Drop.wav tune 50 22050 8 1 440 330)
ostravel_data_wave(Rc/Sound/Potion.wav tune 60 22050 8 1 520 620 720)
ostravel_data_wave(Rc/Sound/Magic.wav tune 60 22050 16 1 880 1100 1320 1760)
ostravel_data_wave(Rc/Sound/Heal.wav tune 80 22050 16 1 660 830 990)
ostravel_data_wave(Rc/Sound/Hit.wav tone 90 80 22050 16 1)
ostravel_data_wave(Rc/Sound/Critical.wav tune 40 22050 16 1 90 70 120)
ostravel_data_wave(Rc/Sound/Swing.wav tone 300 70 22050 8 1)
ostravel_data_wave(Rc/Sound/Dead.wav tune 120 22050 8 1 300 200 100)
ostravel_data_wave(Rc/Sound/Chime.wav tune 90 22050 16 2 784 988 1175)
ostravel_data_wave(Rc/Sound/LevelUp.wav tune 90 22050 16 2 523 659 784 1047)
ostravel_data_wave(Rc/Sound/Portal.wav tune 70 22050 16 2 200 300 400 500 600)
ostravel_data_wave(Rc/Sound/Login.wav tune 100 22050 16 2 392 523 659)
ostravel_data_wave(Rc/Sound/Fire.wav tune 50 22050 16 1 1480 1170 880 660)
ostravel_data_wave(Rc/Sound/Quake.wav tune 110 22050 16 1 55 45 60 40)
ostravel_data_wave(Rc/Sound/Equip.wav tune 35 22050 8 1 1560 2090)

# Character-select music: a short tune in a WAVE file; the mixer goes by the
# bytes, so the name the game asks for may say .mp3.
ostravel_data_wave(Rc/BGM/ChSel.mp3 tune 250 22050 16 2 262 330 392 523 392 330 294 0)
