# Animations, triggers and image effects.
vorlan_platform_test(platform_fx_tests
  ${CMAKE_CURRENT_LIST_DIR}/AnimatorTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AnimationDriverTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TriggerTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/EffectImageTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AnimationObjectTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TriggerAnimationTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/EffectObjectTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TestClasses.cpp
)
target_link_libraries(platform_fx_tests PRIVATE vorlan_platform_fx)
target_compile_definitions(platform_fx_tests PRIVATE VORLAN_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
