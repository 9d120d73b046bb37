tarvolin_test(NAME platform_vcl_controls LABEL gui
  SOURCES RichEditTest.cpp DateCtrlsTest.cpp NumCtrlsTest.cpp SqlEditTest.cpp PicturesTest.cpp FramelessTest.cpp ChartTest.cpp ShellCtrlsTest.cpp ControlsFormTest.cpp
  LIBS platform_vcl platform_testing Qt6::Gui)
target_compile_definitions(platform_vcl_controls PRIVATE TARVOLIN_FIXTURES="${CMAKE_CURRENT_SOURCE_DIR}/fixtures")
tarvolin_test(NAME platform_vcl_screen LABEL gui SOURCES ScreenMain.cpp LIBS platform_vcl Qt6::Widgets)
