# The test-support pieces that the benchmarks use too (they are built without the tests as
# well): temporary folders, the loopback server with its handlers and client helpers, the local
# shop sites, the launcher of a running vindara-service and that of the real main program, the
# fakes of the engine's window side and of the tray icon, and the GUI thread's event pump. Included from tests/support and bench/.
if(NOT TARGET vindara_loopback)
  add_library(vindara_temp_folder STATIC ${CMAKE_CURRENT_LIST_DIR}/TempFolder.cpp)
  vindara_target_defaults(vindara_temp_folder)
  target_include_directories(vindara_temp_folder PUBLIC ${CMAKE_CURRENT_LIST_DIR})

  add_library(vindara_loopback STATIC
    ${CMAKE_CURRENT_LIST_DIR}/LoopbackServer.cpp
    ${CMAKE_CURRENT_LIST_DIR}/LoopbackClient.cpp
    ${CMAKE_CURRENT_LIST_DIR}/FolderHandler.cpp
    ${CMAKE_CURRENT_LIST_DIR}/SoapTexts.cpp
    ${CMAKE_CURRENT_LIST_DIR}/SoapStubServer.cpp
    ${CMAKE_CURRENT_LIST_DIR}/RecordingServer.cpp
    ${CMAKE_CURRENT_LIST_DIR}/HttpSite.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ShopPage.cpp)
  vindara_target_defaults(vindara_loopback)
  target_include_directories(vindara_loopback PUBLIC ${CMAKE_CURRENT_LIST_DIR})
  target_link_libraries(vindara_loopback PUBLIC Threads::Threads)

  add_library(vindara_service_process STATIC ${CMAKE_CURRENT_LIST_DIR}/ServiceProcess.cpp)
  vindara_target_defaults(vindara_service_process)
  target_link_libraries(vindara_service_process PUBLIC vindara_temp_folder vindara_loopback)
  target_compile_definitions(vindara_service_process PRIVATE
    VINDARA_SERVICE_BINARY="$<TARGET_FILE:vindara-service>")
  add_dependencies(vindara_service_process vindara-service)

  add_library(vindara_fake_window_side STATIC ${CMAKE_CURRENT_LIST_DIR}/FakeWindowSide.cpp)
  vindara_target_defaults(vindara_fake_window_side)
  target_include_directories(vindara_fake_window_side PUBLIC ${CMAKE_CURRENT_LIST_DIR})
  target_link_libraries(vindara_fake_window_side PUBLIC engine_core)

  add_library(vindara_event_pump STATIC ${CMAKE_CURRENT_LIST_DIR}/EventPump.cpp)
  vindara_target_defaults(vindara_event_pump)
  target_include_directories(vindara_event_pump PUBLIC ${CMAKE_CURRENT_LIST_DIR})
  target_link_libraries(vindara_event_pump PUBLIC platform_ui)

  add_library(vindara_tray_fake STATIC ${CMAKE_CURRENT_LIST_DIR}/TrayIconFake.cpp)
  vindara_target_defaults(vindara_tray_fake)
  target_include_directories(vindara_tray_fake PUBLIC ${CMAKE_CURRENT_LIST_DIR})
  target_link_libraries(vindara_tray_fake PUBLIC platform_ui)

  add_library(vindara_main_program STATIC
    ${CMAKE_CURRENT_LIST_DIR}/ChildProcess.cpp
    ${CMAKE_CURRENT_LIST_DIR}/MainProgramProcess.cpp)
  vindara_target_defaults(vindara_main_program)
  target_link_libraries(vindara_main_program PUBLIC vindara_temp_folder vindara_loopback PRIVATE util platform_core)
  target_compile_definitions(vindara_main_program PRIVATE VINDARA_MAIN_BINARY="$<TARGET_FILE:vindara>")
  add_dependencies(vindara_main_program vindara)
endif()
