tarvolin_test(NAME framework_data_views LABEL unit
  SOURCES ViewsModuleTest.cpp
  LIBS framework_data)
tarvolin_test(NAME framework_data_views_db LABEL db
  SOURCES DataFixture.h DocsModule.h ViewsRightsTest.cpp ViewsMultiFormsTest.cpp ViewsDataViewTest.cpp
  LIBS framework_data)
