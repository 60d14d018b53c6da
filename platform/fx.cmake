# Animations, triggers and image effects of the window framework.
find_package(Qt6 REQUIRED COMPONENTS Widgets)

add_library(vorlan_platform_fx STATIC
  ${CMAKE_CURRENT_LIST_DIR}/animation/AnimationCurve.cpp
  ${CMAKE_CURRENT_LIST_DIR}/animation/Animator.cpp
  ${CMAKE_CURRENT_LIST_DIR}/animation/AnimationDriver.cpp
  ${CMAKE_CURRENT_LIST_DIR}/animation/Trigger.cpp
  ${CMAKE_CURRENT_LIST_DIR}/effects/EffectImage.cpp
)
target_include_directories(vorlan_platform_fx PUBLIC ${CMAKE_SOURCE_DIR})
target_link_libraries(vorlan_platform_fx PUBLIC Qt6::Gui Qt6::Widgets)
