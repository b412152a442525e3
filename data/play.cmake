# The play module's data: the level table, where the village is level 1
# with its fog, its music (the demo's one tune) and its name.
ostravel_data_etx(Rc/Locale/LevelDesc0.ini.txt Rc/Locale/LevelDesc0.ini)
