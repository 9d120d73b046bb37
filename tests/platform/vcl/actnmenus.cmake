# Actions and the action-manager menus
tarvolin_test(NAME platform_vcl_actnmenus LABEL gui
  SOURCES ActnMenusTest.cpp
  LIBS platform_vcl platform_testing Qt6::Gui)
