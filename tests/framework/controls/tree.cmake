if(TARGET platform_vcl AND TARGET platform_testing)
  tarvolin_test(NAME controls_QlvTreeView LABEL gui SOURCES QlvTreeViewTest.cpp LIBS framework_ui platform_testing)
  target_compile_definitions(controls_QlvTreeView PRIVATE TESTS_FIXTURES="${CMAKE_CURRENT_SOURCE_DIR}/fixtures")
endif()
