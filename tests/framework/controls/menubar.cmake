# The themed main menu bar
if(TARGET platform_vcl AND TARGET platform_testing)
  tarvolin_test(NAME controls_QlvActionMainMenu LABEL gui SOURCES QlvActionMainMenuTest.cpp
    LIBS framework_ui platform_testing)
  target_compile_definitions(controls_QlvActionMainMenu PRIVATE TESTS_FIXTURES="${CMAKE_CURRENT_SOURCE_DIR}/fixtures")
endif()
