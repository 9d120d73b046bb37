# SQL text properties, server texts and audit, input wizard recorder, code provider, column filters,
# settings writer and reader, debug hooks, text parsing, pick lists and local indexes, rounding.
target_sources(framework_data PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/Rotunjiri.cpp ${CMAKE_CURRENT_LIST_DIR}/Rotunjiri.h
  ${CMAKE_CURRENT_LIST_DIR}/QlvDBSQLProperty.cpp ${CMAKE_CURRENT_LIST_DIR}/QlvDBSQLProperty.h
  ${CMAKE_CURRENT_LIST_DIR}/ParsareUtils.cpp ${CMAKE_CURRENT_LIST_DIR}/ParsareUtils.h
  ${CMAKE_CURRENT_LIST_DIR}/QlvDebug.cpp ${CMAKE_CURRENT_LIST_DIR}/QlvDebug.h
)
target_sources(framework_data PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/QlvServerTexts.cpp ${CMAKE_CURRENT_LIST_DIR}/QlvServerTexts.h
  ${CMAKE_CURRENT_LIST_DIR}/QlvDBCtrl32Tools.cpp ${CMAKE_CURRENT_LIST_DIR}/QlvDBCtrl32Tools.h
  ${CMAKE_CURRENT_LIST_DIR}/QlvPersistent.cpp ${CMAKE_CURRENT_LIST_DIR}/QlvPersistent.h
  ${CMAKE_CURRENT_LIST_DIR}/QlvAccel.cpp ${CMAKE_CURRENT_LIST_DIR}/QlvAccel.h
)
# The grids' cell text drawing paints on the platform's canvas: it belongs to the visual library.
target_sources(framework_ui PRIVATE ${CMAKE_CURRENT_LIST_DIR}/QlvDBCellText.cpp)
