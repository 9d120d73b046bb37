tarvolin_test(NAME framework_data_tables_unit LABEL unit
  SOURCES QlvDBTablesUnitTest.cpp
  LIBS framework_data)
tarvolin_test(NAME framework_data_tables_db LABEL db
  SOURCES DataFixture.h QlvDBTablesTest.cpp
  LIBS framework_data)
