tarvolin_test(NAME platform_vcl_grids LABEL gui SOURCES GridsTest.cpp LIBS platform_vcl platform_testing Qt6::Gui)
