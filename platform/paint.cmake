# The painted half of the window layer: canvas, painter and surface, shapes, texts, pictures,
# labels and styles, with the framework's default style text.
target_sources(vorlan_platform PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/Bitmap.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Canvas.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Shapes.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Text.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Image.cpp
  ${CMAKE_CURRENT_LIST_DIR}/StyleBook.cpp
  ${CMAKE_CURRENT_LIST_DIR}/StyledControl.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Label.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Surface.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PaintClasses.cpp
)
qt_add_resources(vorlan_platform vorlan_default_style
  PREFIX /styles
  BASE ${CMAKE_SOURCE_DIR}/resources
  FILES ${CMAKE_SOURCE_DIR}/resources/DefaultStyle.style
)
