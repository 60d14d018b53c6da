# The painted half of the window layer: canvas, painter, surface, shapes and styles.
vorlan_platform_test(platform_paint_tests
  ${CMAKE_CURRENT_LIST_DIR}/CanvasTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PaintTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/StyleTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SurfaceTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SpeedButtonTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PaintGalleryTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TestClasses.cpp
)
# The gallery also shows the real shadow and blur effects.
target_link_libraries(platform_paint_tests PRIVATE vorlan_platform_fx)
target_compile_definitions(platform_paint_tests PRIVATE
  VORLAN_PAINT_GALLERY_SOURCE="${CMAKE_CURRENT_LIST_DIR}/PaintGallery.txt"
  VORLAN_PAINT_GALLERY_OUTPUT="${CMAKE_CURRENT_BINARY_DIR}/paint-gallery.png")
