tarvolin_test(NAME platform_vcl_grids LABEL gui SOURCES GridsTest.cpp LIBS platform_vcl platform_testing Qt6::Gui)
tarvolin_test(NAME platform_vcl_dbgrid LABEL gui SOURCES DBGridTest.cpp LIBS platform_vcl platform_testing Qt6::Gui)
target_compile_definitions(platform_vcl_dbgrid PRIVATE TARVOLIN_FIXTURES="${CMAKE_CURRENT_SOURCE_DIR}/fixtures")
# the data grid over the sandbox: offscreen windows and the database
tarvolin_test(NAME platform_vcl_dbgrid_server LABEL gui SOURCES DBGridDbTest.cpp
              LIBS platform_vcl platform_testing testsupport_db Qt6::Gui)
