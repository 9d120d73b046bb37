# Data module base, documents open side by side, user rights, data views and their run-time objects,
# search tables and data connections.
target_sources(framework_data PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/QlvDBViewHooks.cpp ${CMAKE_CURRENT_LIST_DIR}/QlvDBViewHooks.h
  ${CMAKE_CURRENT_LIST_DIR}/QlvDBDataModule.cpp ${CMAKE_CURRENT_LIST_DIR}/QlvDBDataModule.h
  ${CMAKE_CURRENT_LIST_DIR}/Permissions.cpp ${CMAKE_CURRENT_LIST_DIR}/Permissions.h
  ${CMAKE_CURRENT_LIST_DIR}/QlvDBSearchTable.cpp ${CMAKE_CURRENT_LIST_DIR}/QlvDBSearchTable.h
  ${CMAKE_CURRENT_LIST_DIR}/QlvDBDataView.cpp ${CMAKE_CURRENT_LIST_DIR}/QlvDBDataView.h
  ${CMAKE_CURRENT_LIST_DIR}/QlvDBDataConnection.cpp ${CMAKE_CURRENT_LIST_DIR}/QlvDBDataConnection.h
)
