# Windows, the application, dialogs, the dispatch boundary, native controls and the timer.
vorlan_platform_test(platform_window_tests
  ${CMAKE_CURRENT_LIST_DIR}/FormTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DispatchTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/NativeControlsTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GalleryTest.cpp
)
target_compile_definitions(platform_window_tests PRIVATE
  VORLAN_GALLERY_PATH="${CMAKE_CURRENT_LIST_DIR}/Gallery.txt"
  VORLAN_GALLERY_OUTPUT="${CMAKE_CURRENT_BINARY_DIR}/gallery.png")
