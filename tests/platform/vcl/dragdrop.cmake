tarvolin_test(NAME platform_vcl_dragdrop LABEL gui SOURCES DragDropTest.cpp LIBS platform_vcl platform_testing Qt6::Gui)
