# Signing of the Windows files, when the build is given a key (ZIMBALO_SIGN_CERT,
# ZIMBALO_SIGN_KEY; the passphrase at build time from ZIMBALO_SIGN_PASS): sets
# ZIMBALO_SIGN_FILE to this build's sign-file script (sign-file.in), which signs
# one file in place with osslsigncode, and ZIMBALO_SIGN_DEPENDS to it with the
# certificate and the key, so that a new certificate signs everything anew.
# Without a key both stay empty, nothing is signed, and configuring says so once.
set(ZIMBALO_SIGN_FILE "")
set(ZIMBALO_SIGN_DEPENDS "")
if(ZIMBALO_SIGN_CERT OR ZIMBALO_SIGN_KEY)
  if(NOT (ZIMBALO_SIGN_CERT AND ZIMBALO_SIGN_KEY))
    message(FATAL_ERROR "Signing needs both ZIMBALO_SIGN_CERT and ZIMBALO_SIGN_KEY")
  endif()
  foreach(_file ${ZIMBALO_SIGN_CERT} ${ZIMBALO_SIGN_KEY})
    if(NOT EXISTS ${_file})
      message(FATAL_ERROR "Signing: ${_file} does not exist")
    endif()
  endforeach()
  find_program(ZIMBALO_OSSLSIGNCODE osslsigncode)
  if(NOT ZIMBALO_OSSLSIGNCODE)
    message(FATAL_ERROR "Signing needs osslsigncode (Debian package osslsigncode)")
  endif()
  set(ZIMBALO_SIGN_FILE ${CMAKE_CURRENT_BINARY_DIR}/sign-file)
  configure_file(${CMAKE_CURRENT_LIST_DIR}/sign-file.in ${ZIMBALO_SIGN_FILE} @ONLY
                 FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE)
  set(ZIMBALO_SIGN_DEPENDS ${ZIMBALO_SIGN_FILE} ${ZIMBALO_SIGN_CERT} ${ZIMBALO_SIGN_KEY})
  message(STATUS "The Windows files are signed with ${ZIMBALO_SIGN_CERT}")
else()
  message(STATUS "The Windows files are not signed: no ZIMBALO_SIGN_CERT and ZIMBALO_SIGN_KEY given")
endif()
