# Read by cpack before it packs: without SOURCE_DATE_EPOCH, the time of the last commit (else of
# the changelog's last entry) becomes every file's time in the package, so that packing the same
# build again gives the same bytes.
if(NOT DEFINED ENV{SOURCE_DATE_EPOCH} OR "$ENV{SOURCE_DATE_EPOCH}" STREQUAL "")
  execute_process(COMMAND git -C "@PROJECT_SOURCE_DIR@" log -1 --format=%ct
                  OUTPUT_VARIABLE epoch OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET
                  RESULT_VARIABLE status)
  if(NOT status EQUAL 0 OR NOT epoch MATCHES "^[0-9]+$")
    # A source tree without Git history: the date Debian would take.
    execute_process(COMMAND dpkg-parsechangelog -l "@CMAKE_CURRENT_SOURCE_DIR@/changelog" -S Timestamp
                    OUTPUT_VARIABLE epoch OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
  endif()
  if(epoch MATCHES "^[0-9]+$")
    set(ENV{SOURCE_DATE_EPOCH} "${epoch}")
  else()
    message(FATAL_ERROR "no time for the package: neither Git history nor a readable changelog")
  endif()
endif()
