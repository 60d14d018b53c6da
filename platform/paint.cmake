# The painted half of the window layer: canvas, painter and surface, shapes, texts, pictures,
# labels and styles, with the framework's default style text.
target_sources(vorlan_platform PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/Bitmap.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Canvas.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RecordingCanvas.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Shapes.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Text.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Image.cpp
  ${CMAKE_CURRENT_LIST_DIR}/StyleBook.cpp
  ${CMAKE_CURRENT_LIST_DIR}/StyledControl.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Label.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SpeedButton.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Surface.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PaintClasses.cpp
)
# The default style text is compiled in from a resource file list rather than through a resource
# target, so programs that link this library need no Qt packages of their own; the reader starts the
# resource by name before its first use.
file(WRITE ${CMAKE_CURRENT_BINARY_DIR}/vorlan_default_style.qrc
  "<RCC><qresource prefix=\"/styles\"><file alias=\"DefaultStyle.style\">${CMAKE_SOURCE_DIR}/resources/DefaultStyle.style</file></qresource></RCC>\n")
qt_add_resources(vorlan_default_style_sources ${CMAKE_CURRENT_BINARY_DIR}/vorlan_default_style.qrc)
target_sources(vorlan_platform PRIVATE ${vorlan_default_style_sources})
