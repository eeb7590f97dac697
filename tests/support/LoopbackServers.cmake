# The loopback server, its handlers and client helpers: for the tests, and for the benchmarks,
# which are built without the tests too. Included from tests/support and bench/.
if(NOT TARGET vindara_loopback)
  add_library(vindara_loopback STATIC
    ${CMAKE_CURRENT_LIST_DIR}/LoopbackServer.cpp
    ${CMAKE_CURRENT_LIST_DIR}/LoopbackClient.cpp
    ${CMAKE_CURRENT_LIST_DIR}/FolderHandler.cpp
    ${CMAKE_CURRENT_LIST_DIR}/SoapTexts.cpp
    ${CMAKE_CURRENT_LIST_DIR}/SoapStubServer.cpp
    ${CMAKE_CURRENT_LIST_DIR}/RecordingServer.cpp)
  vindara_target_defaults(vindara_loopback)
  target_include_directories(vindara_loopback PUBLIC ${CMAKE_CURRENT_LIST_DIR})
  target_link_libraries(vindara_loopback PUBLIC Threads::Threads)
endif()
