tarvolin_test(NAME framework_data_props LABEL unit
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/RotunjiriTest.cpp ${CMAKE_CURRENT_LIST_DIR}/ConditieFiltruTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/QlvDBSQLPropertyTest.cpp
  LIBS framework_data)
if(TARGET platform_db)
  tarvolin_test(NAME framework_data_props_fields LABEL unit
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/PickListsTest.cpp ${CMAKE_CURRENT_LIST_DIR}/QlvPersistentTest.cpp
      ${CMAKE_CURRENT_LIST_DIR}/QlvAccelTest.cpp
    LIBS framework_data)
  tarvolin_test(NAME framework_data_props_db LABEL db
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/DataFixture.h ${CMAKE_CURRENT_LIST_DIR}/QlvServerTextsTest.cpp
      ${CMAKE_CURRENT_LIST_DIR}/QlvDBCtrl32ToolsTest.cpp
    LIBS framework_data)
endif()
if(TARGET platform_vcl AND TARGET platform_db)
  tarvolin_test(NAME framework_data_props_gui LABEL gui
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/WriteTextTest.cpp
    LIBS framework_ui)
endif()
