# The play module's data: the level table, where the village is level 6
# with its fog, its music (the demo's one tune) and its name, and the
# snowfield level 2. The game keeps a character inside a fixed area on
# levels 1 to 5, of which only level 2's holds a land of the demo's size
# (the snowfield); level 6 has no such area.
ostravel_data_etx(Rc/Locale/LevelDesc0.ini.txt Rc/Locale/LevelDesc0.ini)
