# The named mutex of the program's start-up.
vorlan_platform_test(platform_mutex_tests ${CMAKE_CURRENT_LIST_DIR}/NamedMutexTest.cpp)
