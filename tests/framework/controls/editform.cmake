if(TARGET platform_vcl AND TARGET platform_testing)
  tarvolin_test(NAME controls_QlvDBEditForm LABEL gui SOURCES QlvDBEditFormTest.cpp LIBS framework_ui platform_testing)
  target_compile_definitions(controls_QlvDBEditForm PRIVATE TESTS_FIXTURES="${CMAKE_CURRENT_LIST_DIR}/fixtures")
endif()
if(TARGET platform_vcl AND TARGET platform_testing)
  tarvolin_test(NAME controls_QlvTabCtrl32 LABEL gui SOURCES QlvTabCtrl32Test.cpp LIBS framework_ui platform_testing)
  target_compile_definitions(controls_QlvTabCtrl32 PRIVATE TESTS_FIXTURES="${CMAKE_CURRENT_LIST_DIR}/fixtures")
endif()
if(TARGET platform_vcl AND TARGET platform_testing)
  tarvolin_test(NAME controls_QlvMiscCtrl LABEL gui SOURCES QlvMiscCtrlTest.cpp LIBS framework_ui platform_testing)
endif()
# The edit form over the sandbox: a database test that also needs the offscreen display, so it brings the
# widget tests' main along.
if(TARGET platform_vcl AND TARGET platform_testing AND TARGET platform_db)
  tarvolin_test(NAME controls_QlvDBEditFormDb LABEL db
    SOURCES QlvDBEditFormDbTest.cpp ${CMAKE_SOURCE_DIR}/tests/support/GuiMain.cpp
    LIBS framework_ui platform_testing Qt6::Widgets)
  target_compile_definitions(controls_QlvDBEditFormDb PRIVATE TARVOLIN_HEADLESS_DRIVER)
endif()
if(TARGET platform_vcl AND TARGET platform_testing)
  tarvolin_test(NAME controls_QlvAccelControls LABEL gui SOURCES QlvAccelControlsTest.cpp LIBS framework_ui platform_testing)
endif()
