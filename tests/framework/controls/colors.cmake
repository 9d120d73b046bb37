if(TARGET platform_vcl AND TARGET platform_testing)
  tarvolin_test(NAME controls_SelColor LABEL gui SOURCES SelColorTest.cpp LIBS framework_ui platform_testing)
endif()
