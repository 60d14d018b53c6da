# The painted half of the window layer: canvas, painter, surface, shapes and styles.
vorlan_platform_test(platform_paint_tests
  ${CMAKE_CURRENT_LIST_DIR}/PaintTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/StyleTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SurfaceTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TestClasses.cpp
)
