# The dialogue panel's texts: the help text and the dialogues of the demo
# village's buildings and objects.
ostravel_data_etx(Rc/Locale/Dialog0.ini.txt Rc/Locale/Dialog0.ini)
