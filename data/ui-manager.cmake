# The interface layouts of the login and play modules, built from their
# readable sources by DwfBuild, the frame picture their windows use, and the
# locale tables of their texts ("/Rc/Locale/DwarfDesc<logic><language>.ini").
ostravel_data_layout(Rc/Interface/Login.dwf.txt Rc/Interface/Login.dwf)
ostravel_data_layout(Rc/Interface/play.dwf.txt Rc/Interface/play.dwf)
ostravel_data_picture(gradient 256 256 Rc/Interface/Frame.png)
ostravel_data_etx(Rc/Locale/DwarfDesc10.ini.txt Rc/Locale/DwarfDesc10.ini)
ostravel_data_etx(Rc/Locale/DwarfDesc30.ini.txt Rc/Locale/DwarfDesc30.ini)
