# Animations, triggers and image effects of the window framework.
find_package(Qt6 REQUIRED COMPONENTS Widgets)

add_library(vorlan_platform_fx STATIC
  ${CMAKE_CURRENT_LIST_DIR}/animation/AnimationCurve.cpp
  ${CMAKE_CURRENT_LIST_DIR}/animation/Animator.cpp
  ${CMAKE_CURRENT_LIST_DIR}/animation/AnimationDriver.cpp
  ${CMAKE_CURRENT_LIST_DIR}/animation/Trigger.cpp
  ${CMAKE_CURRENT_LIST_DIR}/animation/Animation.cpp
  ${CMAKE_CURRENT_LIST_DIR}/animation/FxClasses.cpp
  ${CMAKE_CURRENT_LIST_DIR}/effects/EffectImage.cpp
  ${CMAKE_CURRENT_LIST_DIR}/effects/ShadowEffect.cpp
  ${CMAKE_CURRENT_LIST_DIR}/effects/GaussianBlurEffect.cpp
)
target_include_directories(vorlan_platform_fx PUBLIC ${CMAKE_SOURCE_DIR})
target_link_libraries(vorlan_platform_fx PUBLIC vorlan_platform Qt6::Gui Qt6::Widgets)
