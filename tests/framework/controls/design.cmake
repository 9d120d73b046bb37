if(TARGET platform_vcl AND TARGET platform_testing)
  tarvolin_test(NAME controls_QlvDBEditFormDesign LABEL gui SOURCES QlvDBEditFormDesignTest.cpp LIBS framework_ui platform_testing)
endif()
# Exporting the configuration files to the server's store: a database test on the offscreen display.
if(TARGET platform_vcl AND TARGET platform_testing AND TARGET platform_db)
  tarvolin_test(NAME controls_QlvDBEditFormDesignDb LABEL db
    SOURCES QlvDBEditFormDesignDbTest.cpp ${CMAKE_SOURCE_DIR}/tests/support/GuiMain.cpp
    LIBS framework_ui platform_testing Qt6::Widgets)
  target_compile_definitions(controls_QlvDBEditFormDesignDb PRIVATE TARVOLIN_HEADLESS_DRIVER)
endif()
