# Windows from descriptions, the application, message dialogs, the native controls and the timer.
target_sources(vorlan_platform PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/TextSettings.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Dispatch.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Dialogs.cpp
)
