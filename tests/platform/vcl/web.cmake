if(TARGET platform_web)
  tarvolin_test(NAME platform_vcl_web LABEL gui SOURCES WebBrowserTest.cpp LIBS platform_web platform_os platform_testing)
endif()
