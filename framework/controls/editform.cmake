# The record edit form base and its companions.
target_sources(framework_ui PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/QlvDBEditForm.cpp ${CMAKE_CURRENT_LIST_DIR}/QlvDBEditForm.h
  ${CMAKE_CURRENT_LIST_DIR}/QlvDBEditFormDesign.cpp
  ${CMAKE_CURRENT_LIST_DIR}/QlvAccelControls.cpp ${CMAKE_CURRENT_LIST_DIR}/QlvAccelControls.h
  ${CMAKE_CURRENT_LIST_DIR}/QlvTabCtrl32.cpp ${CMAKE_CURRENT_LIST_DIR}/QlvTabCtrl32.h
  ${CMAKE_CURRENT_LIST_DIR}/QlvMiscCtrl.cpp ${CMAKE_CURRENT_LIST_DIR}/QlvMiscCtrl.h
  ${CMAKE_CURRENT_LIST_DIR}/QlvEyes.cpp ${CMAKE_CURRENT_LIST_DIR}/QlvEyes.h
)
