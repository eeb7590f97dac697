# Where an installation puts things (GNUInstallDirs), and the rule that installs the programs.
#
# The installed programs lie side by side in the prefix's bin folder and find each other there;
# the files shipped read-only (default settings, desktop entry, icons, metainfo) lie under the
# prefix's share folder. The user's data stays in the install root ($VINDARA_HOME).
include(GNUInstallDirs)

set(VINDARA_SHIPPED_DATA_DIR ${CMAKE_INSTALL_DATADIR}/vindara)
# The shipped data folder seen from the program folder, compiled into the programs so that an
# installation can be moved as a whole (cmake --install --prefix elsewhere).
if(IS_ABSOLUTE "${CMAKE_INSTALL_BINDIR}" OR IS_ABSOLUTE "${CMAKE_INSTALL_DATADIR}")
  file(RELATIVE_PATH VINDARA_SHIPPED_DATA_FROM_PROGRAMS ${CMAKE_INSTALL_FULL_BINDIR}
       ${CMAKE_INSTALL_FULL_DATADIR}/vindara)
else()
  file(RELATIVE_PATH VINDARA_SHIPPED_DATA_FROM_PROGRAMS /prefix/${CMAKE_INSTALL_BINDIR}
       /prefix/${VINDARA_SHIPPED_DATA_DIR})
endif()

# Installs the given program targets into the bin folder.
function(vindara_install_programs)
  install(TARGETS ${ARGN} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
endfunction()
