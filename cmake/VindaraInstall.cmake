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

# What `cmake --install` copies out of the build is built by one target, `installation`: every
# install rule of a built thing goes through the functions below, which also make it part of that
# target. `scripts/run-main.sh` builds `installation` alone on a fresh clone and installs it, so a
# built thing installed past these functions makes `cmake --install` fail there (CI runs it).
function(vindara_installation_needs)
  set_property(GLOBAL APPEND PROPERTY VINDARA_INSTALLATION_TARGETS ${ARGN})
endfunction()

# Installs the given program targets into the bin folder.
function(vindara_install_programs)
  install(TARGETS ${ARGN} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  vindara_installation_needs(${ARGN})
endfunction()

# Installs the given shared library targets into the library folder.
function(vindara_install_libraries)
  install(TARGETS ${ARGN} LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR})
  vindara_installation_needs(${ARGN})
endfunction()

# The target `installation`; called once, after every folder has added its install rules.
function(vindara_add_installation_target)
  get_property(_targets GLOBAL PROPERTY VINDARA_INSTALLATION_TARGETS)
  add_custom_target(installation)
  add_dependencies(installation ${_targets})
endfunction()
