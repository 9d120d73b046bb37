tarvolin_test(NAME platform_vcl_printers LABEL gui SOURCES PrinterTest.cpp LIBS platform_vcl platform_os Qt6::Gui testsupport_print)
