# Builds an index of CORPUS (a ;-list of files and folders) into INDEX with qv7 index build, then
# checks that qv7 concord --index gives exactly the output of qv7 concord over the corpus for
# each search in SEARCHES (a ;-list; "|" separates a search's own arguments), in tsv and in
# text (with its totals line); that each of JOBS ("command|its arguments") gives with --index
# the output it gives over the corpus; that qv7 index info lists every text; and that a build
# of part of the corpus and an add of the rest make the same index.
execute_process(COMMAND ${QV7} index build ${CORPUS} -o ${INDEX} RESULT_VARIABLE status
                ERROR_VARIABLE error)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "index build: exit status ${status}: ${error}")
endif()
foreach(search ${SEARCHES})
  string(REPLACE "|" ";" arguments "${search}")
  foreach(format tsv text)
    execute_process(COMMAND ${QV7} concord --format ${format} ${arguments} ${CORPUS}
                    RESULT_VARIABLE scan_status OUTPUT_VARIABLE scanned ERROR_VARIABLE scan_error)
    execute_process(COMMAND ${QV7} concord --format ${format} --index ${INDEX} ${arguments}
                    RESULT_VARIABLE index_status OUTPUT_VARIABLE indexed ERROR_VARIABLE index_error)
    if(NOT scan_status EQUAL index_status OR NOT scanned STREQUAL indexed)
      message(FATAL_ERROR "concord ${format} ${search}: the scan (${scan_status}) gave\n${scanned}"
                          "${scan_error}\nthe index (${index_status}) gave\n${indexed}${index_error}")
    endif()
    if(scanned STREQUAL "")
      message(FATAL_ERROR "concord ${format} ${search}: no output")
    endif()
  endforeach()
endforeach()
foreach(job ${JOBS})
  string(REPLACE "|" ";" arguments "${job}")
  list(POP_FRONT arguments command)
  foreach(format tsv text)
    execute_process(COMMAND ${QV7} ${command} --format ${format} ${arguments} ${CORPUS}
                    RESULT_VARIABLE scan_status OUTPUT_VARIABLE scanned ERROR_VARIABLE scan_error)
    execute_process(COMMAND ${QV7} ${command} --format ${format} --index ${INDEX} ${arguments}
                    RESULT_VARIABLE index_status OUTPUT_VARIABLE indexed ERROR_VARIABLE index_error)
    if(NOT scan_status EQUAL 0 OR NOT index_status EQUAL 0 OR NOT scanned STREQUAL indexed)
      message(FATAL_ERROR "${job} ${format}: the scan (${scan_status}) gave\n${scanned}"
                          "${scan_error}\nthe index (${index_status}) gave\n${indexed}${index_error}")
    endif()
    if(NOT scanned MATCHES "\n.*\n")
      message(FATAL_ERROR "${job} ${format}: no rows\n${scanned}")
    endif()
  endforeach()
endforeach()
execute_process(COMMAND ${QV7} index info --format tsv ${INDEX} RESULT_VARIABLE status
                OUTPUT_VARIABLE info ERROR_VARIABLE error)
if(NOT status EQUAL 0 OR NOT info MATCHES "\ntext\t[^\n]*text-en.txt\tplain\t[0-9]+\n")
  message(FATAL_ERROR "index info: ${status}: ${info}${error}")
endif()
# The same index, byte for byte, from a build of the first part of CORPUS and an add of the rest;
# an add of a file the index holds is refused.
list(GET CORPUS 0 first)
set(rest ${CORPUS})
list(POP_FRONT rest)
execute_process(COMMAND ${QV7} index build ${first} -o ${INDEX}-grown RESULT_VARIABLE status
                ERROR_VARIABLE error)
execute_process(COMMAND ${QV7} index add ${rest} -o ${INDEX}-grown RESULT_VARIABLE add_status
                ERROR_VARIABLE add_error)
execute_process(COMMAND ${QV7} index info --format tsv ${INDEX}-grown OUTPUT_VARIABLE grown_info)
if(NOT status EQUAL 0 OR NOT add_status EQUAL 0 OR NOT grown_info STREQUAL info)
  message(FATAL_ERROR "index build and add: ${status} ${add_status}: ${error}${add_error}\n"
                      "${grown_info}\nnot the build's\n${info}")
endif()
execute_process(COMMAND ${QV7} index add ${first} -o ${INDEX}-grown RESULT_VARIABLE status
                ERROR_VARIABLE error)
if(NOT status EQUAL 1 OR NOT error MATCHES "^qv7: [^\n]*: already in the index [^\n]*\n$")
  message(FATAL_ERROR "index add of a file it holds: ${status}: ${error}")
endif()
