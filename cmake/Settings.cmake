# The game's settings live in the build configuration, never in the code. Each is a cache
# value with a default; override with -D at configure time. They are baked into
# a generated header (GameSettings.h) that the code reads.
set(RAGDOLL_PASSWORD_HASH "5f2b9c1e7a3d4086b1c9e2f3a4d5b6c7" CACHE STRING "Passphrase the saved record's key is derived from (32 lowercase hexadecimal characters)")
set(RAGDOLL_SALT_KEY "9e107d9d372bb6826bd81d3542a419d6c4e1f0a2" CACHE STRING "Salt of the saved record's key derivation (40 lowercase hexadecimal characters)")
set(RAGDOLL_VI_KEY "3a7bd3e2360a3d29" CACHE STRING "Initialisation vector of the saved record's cipher (16 lowercase hexadecimal characters)")
set(RAGDOLL_BANNER_AD_UNIT "desktop-banner" CACHE STRING "Advertising unit of the banner")
set(RAGDOLL_INTERSTITIAL_AD_UNIT "desktop-interstitial" CACHE STRING "Advertising unit of the interstitial")
set(RAGDOLL_REWARDED_AD_UNIT "desktop-rewarded" CACHE STRING "Advertising unit of the rewarded interstitial")
set(RAGDOLL_AD_REQUEST_KEYWORD "physics-sandbox" CACHE STRING "Keyword every advertising request carries")
set(RAGDOLL_AD_TEST_DEVICE_1 "00000000-0000-0000-0000-000000000001" CACHE STRING "First test device of the advertising requests (a 36-character identifier; a placeholder unless a developer sets theirs)")
set(RAGDOLL_AD_TEST_DEVICE_2 "00000000-0000-0000-0000-000000000002" CACHE STRING "Second test device of the advertising requests (a 36-character identifier; a placeholder unless a developer sets theirs)")
set(RAGDOLL_PRIVACY_URL "https://example.com/privacy" CACHE STRING "Address of the privacy-policy page")
set(RAGDOLL_ORG_NAME "RagdollSandbox" CACHE STRING "Organisation folder of the user's data")
set(RAGDOLL_APP_NAME "RagdollSandbox" CACHE STRING "Application folder of the user's data")

include(${CMAKE_CURRENT_LIST_DIR}/CheckCipherSettings.cmake)
ragdoll_check_cipher_settings()

set(RAGDOLL_GENERATED_DIR ${CMAKE_BINARY_DIR}/generated)
configure_file(${CMAKE_SOURCE_DIR}/cmake/GameSettings.h.in ${RAGDOLL_GENERATED_DIR}/GameSettings.h @ONLY)
