# The pictures of the login screens: the dark translucent panel the list,
# message and delete windows are framed with.
ostravel_data_picture(panel 256 256 Rc/Interface/LoginPanel.png)
# The faces under the text buttons of those windows.
ostravel_data_picture(buttons 256 256 Rc/Interface/LoginButtons.png)
