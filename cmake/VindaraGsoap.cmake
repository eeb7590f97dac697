# Generating a SOAP binding from a gSOAP declaration header with Debian's soapcpp2.
#
# vindara_soapcpp2(<sources_var> HEADER <declaration.h> OUTPUT_DIR <folder> SIDE CLIENT|SERVER
#                  [FLAGS <extra soapcpp2 flags...>])
#
# Runs soapcpp2 at build time (whenever the header changes) and sets <sources_var> to the
# generated .cpp files; the generated headers (soapH.h, soapStub.h) and the namespace table
# (<service>.nsmap) lie in <folder>, which the caller adds to its include path. The fixed flags
# give SOAP 1.1 (-1), SOAP encoding (-e), no sample messages or library files (-x, -L), no WSDL
# (-w); CLIENT adds -C and SERVER -S. Generated files are build outputs, never committed.
include_guard(GLOBAL)

find_program(VINDARA_SOAPCPP2 soapcpp2 REQUIRED)
set(VINDARA_GSOAP_IMPORT "/usr/share/gsoap/import" CACHE PATH "soapcpp2's import folder")
pkg_check_modules(GSOAPXX REQUIRED IMPORTED_TARGET GLOBAL gsoap++)

function(vindara_soapcpp2 sources_var)
  cmake_parse_arguments(G "" "HEADER;OUTPUT_DIR;SIDE" "FLAGS" ${ARGN})
  if(G_SIDE STREQUAL "CLIENT")
    set(side_flag -C)
    set(side_source soapClient.cpp)
  elseif(G_SIDE STREQUAL "SERVER")
    set(side_flag -S)
    set(side_source soapServer.cpp)
  else()
    message(FATAL_ERROR "vindara_soapcpp2: SIDE must be CLIENT or SERVER")
  endif()
  get_filename_component(header "${G_HEADER}" ABSOLUTE)
  set(outputs
    ${G_OUTPUT_DIR}/soapC.cpp ${G_OUTPUT_DIR}/${side_source}
    ${G_OUTPUT_DIR}/soapH.h ${G_OUTPUT_DIR}/soapStub.h)
  add_custom_command(
    OUTPUT ${outputs}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${G_OUTPUT_DIR}
    COMMAND ${VINDARA_SOAPCPP2} -1 -e -L -w -x ${side_flag} ${G_FLAGS}
            -I${VINDARA_GSOAP_IMPORT} -d ${G_OUTPUT_DIR} ${header} > ${G_OUTPUT_DIR}/soapcpp2.log
    DEPENDS ${header}
    COMMENT "Generating the SOAP ${G_SIDE} binding from ${G_HEADER}"
    VERBATIM)
  set(${sources_var} ${G_OUTPUT_DIR}/soapC.cpp ${G_OUTPUT_DIR}/${side_source} PARENT_SCOPE)
endfunction()
