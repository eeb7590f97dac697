# vindara_add_version_record(<target>): embeds the project's version (project(... VERSION a.b.c.d))
# in an executable as a small record of our own that readers find in the file, in place of the
# version resource of the desktop platform. Every executable of the project calls it.
# The record's format and its reader: src/platform/version/VersionRecord.h.
function(vindara_add_version_record target)
  target_link_libraries(${target} PRIVATE vindara_version_record)
endfunction()
