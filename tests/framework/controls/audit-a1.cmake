# The data-aware controls over the sandbox: a database test that also needs the offscreen display.
if(TARGET platform_vcl AND TARGET platform_testing AND TARGET platform_db)
  tarvolin_test(NAME controls_QlvDBActivesDb LABEL db
    SOURCES QlvDBActivesDbTest.cpp ${CMAKE_SOURCE_DIR}/tests/support/GuiMain.cpp
    LIBS framework_controls platform_testing Qt6::Widgets)
  target_compile_definitions(controls_QlvDBActivesDb PRIVATE TARVOLIN_HEADLESS_DRIVER)
endif()
