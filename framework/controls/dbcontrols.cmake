# Labels, active input controls and their data-aware kinds.
target_sources(framework_ui PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/QlvLabels.cpp
  ${CMAKE_CURRENT_LIST_DIR}/QlvActiveEdits.cpp
  ${CMAKE_CURRENT_LIST_DIR}/QlvDBActives.cpp
  ${CMAKE_CURRENT_LIST_DIR}/QlvCheckRadio.cpp
  ${CMAKE_CURRENT_LIST_DIR}/QlvTreeList.cpp
)
