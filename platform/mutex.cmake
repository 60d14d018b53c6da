# The named mutex of the program's start-up.
target_sources(vorlan_platform PRIVATE ${CMAKE_CURRENT_LIST_DIR}/NamedMutex.cpp)
