# Runs qv7 with ARGS (a ;-list) and checks its exit status (STATUS) and that its standard error
# matches PATTERN, so a test can pin both the status and the one-line message.
execute_process(COMMAND ${QV7} ${ARGS} RESULT_VARIABLE status ERROR_VARIABLE error
                OUTPUT_VARIABLE output)
if(NOT status EQUAL STATUS)
  message(FATAL_ERROR "exit status ${status}, wanted ${STATUS}; stderr: ${error}")
endif()
if(NOT error MATCHES "${PATTERN}")
  message(FATAL_ERROR "stderr '${error}' does not match '${PATTERN}'")
endif()
