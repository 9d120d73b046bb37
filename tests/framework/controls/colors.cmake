if(TARGET platform_vcl AND TARGET platform_testing)
  tarvolin_test(NAME controls_SelColor LABEL gui SOURCES SelColorTest.cpp LIBS framework_controls platform_testing)
endif()
