# The saved record's cipher cannot work with malformed settings: AES-CBC needs an initialisation
# vector of exactly 16 bytes, and the key derivation needs a passphrase and a salt. A wrong value
# would otherwise only show as every save failing at run time, so configuration stops here.
# Also runs on its own: cmake -DRAGDOLL_VI_KEY=... -P cmake/CheckCipherSettings.cmake
function(ragdoll_check_cipher_settings)
  set(problems "")
  string(LENGTH "${RAGDOLL_VI_KEY}" viBytes)  # CMake counts bytes, as the cipher does
  if(NOT viBytes EQUAL 16)
    string(APPEND problems "\n  RAGDOLL_VI_KEY must be exactly 16 bytes, e.g. 16 ASCII characters (it has ${viBytes})")
  endif()
  if(RAGDOLL_PASSWORD_HASH STREQUAL "")
    string(APPEND problems "\n  RAGDOLL_PASSWORD_HASH must not be empty")
  endif()
  if(RAGDOLL_SALT_KEY STREQUAL "")
    string(APPEND problems "\n  RAGDOLL_SALT_KEY must not be empty")
  endif()
  if(problems)
    message(FATAL_ERROR "The saved record's cipher settings are unusable:${problems}")
  endif()
endfunction()

if(CMAKE_SCRIPT_MODE_FILE)
  ragdoll_check_cipher_settings()
  message(STATUS "Cipher settings are usable")
endif()
