# Tables edited through server procedures, master/detail tables, data sources, editing routines, batch writer.
target_sources(framework_data PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/QlvDBTables.cpp ${CMAKE_CURRENT_LIST_DIR}/QlvDBTables.h
  ${CMAKE_CURRENT_LIST_DIR}/QlvDBDataSource.cpp ${CMAKE_CURRENT_LIST_DIR}/QlvDBDataSource.h
)
