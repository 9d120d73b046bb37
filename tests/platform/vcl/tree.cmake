tarvolin_test(NAME platform_vcl_tree LABEL gui SOURCES TreeViewTest.cpp LIBS platform_vcl platform_testing Qt6::Gui)
