# The play logic's start script: the demo's intro, run once at entry by
# [Logic] RunScript.
ostravel_data_etx(Rc/Script/Intro.scr.txt Rc/Script/Intro.scr)
