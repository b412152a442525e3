# The window layer: a sample layout built from its source by DwfBuild, and
# the frame picture it names.
ostravel_data_layout(Rc/Interface/Sample.dwf.txt Rc/Interface/Sample.dwf)
ostravel_data_picture(gradient 256 256 Rc/Interface/SampleFrame.png)
