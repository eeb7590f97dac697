# Settings of the installation. Each one is compiled in as the default and may be overridden at
# run time by an environment variable of the same name (see src/platform/core/Settings.h).

set(VDRA_SERVICE_ENDPOINT "http://127.0.0.1:8090/cgi-bin/varaveravudiv.cgi" CACHE STRING
    "Address of the online service")
set(VDRA_PROXY_PROBE_HOST "www.example.com" CACHE STRING
    "Well-known web server used as the probe of automatic proxy detection")
set(VDRA_LOGIN_PASS_PHRASE "Copperkettlewhistleloud&*()+=" CACHE STRING
    "Key under which the remembered password is enciphered")
set(VDRA_CIPHER_FALLBACK_KEY "7e05b962d13a88f04c19e72d" CACHE STRING
    "Cipher key used in place of an empty key: 12 non-zero bytes in hexadecimal")
set(VDRA_INVITE_PAGE "http://127.0.0.1:8090/invite.html" CACHE STRING "Invitation page")
set(VDRA_UPDATE_BASE_URL "http://127.0.0.1:8091/updates" CACHE STRING
    "Folder of the update server that holds the update list and the files")
set(VDRA_DOWNLOAD_PAGE "http://127.0.0.1:8091/downloads" CACHE STRING
    "Page where the full installer can be downloaded")
mark_as_advanced(VDRA_LOGIN_PASS_PHRASE VDRA_CIPHER_FALLBACK_KEY)

# The public half of the release key whose signatures the updater requires on the update list
# and every file (64 hexadecimal digits; vindara-signtool keygen prints it). Compiled into the
# updater only, with no run-time override. Empty: the updater accepts no update.
set(VDRA_UPDATE_PUBLIC_KEY "" CACHE STRING "Ed25519 public key of the update signatures, in hexadecimal")
if(NOT VDRA_UPDATE_PUBLIC_KEY STREQUAL "" AND NOT VDRA_UPDATE_PUBLIC_KEY MATCHES "^[0-9a-fA-F]+$")
  message(FATAL_ERROR "VDRA_UPDATE_PUBLIC_KEY must be 64 hexadecimal digits")
endif()
string(LENGTH "${VDRA_UPDATE_PUBLIC_KEY}" _vdra_key_length)
if(NOT _vdra_key_length EQUAL 0 AND NOT _vdra_key_length EQUAL 64)
  message(FATAL_ERROR "VDRA_UPDATE_PUBLIC_KEY must be 64 hexadecimal digits")
endif()
