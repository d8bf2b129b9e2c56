# qv7 print of the Brown corpus's word list: the PDF has as many pages as qv7 reports for the
# list's rows, and the rows are the word list's.
# Arguments: -DQV7=... -DDATA=... -DWORK=...
if(NOT EXISTS "${DATA}/brown.zip")
  message("skipped: ${DATA}/brown.zip is absent")
  return()
endif()
file(MAKE_DIRECTORY "${WORK}")
execute_process(COMMAND "${QV7}" wordlist --format tsv "${DATA}/brown.zip"
                OUTPUT_FILE "${WORK}/brown.tsv" RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "qv7 wordlist failed: ${status}")
endif()
file(STRINGS "${WORK}/brown.tsv" lines)
list(LENGTH lines line_count)
math(EXPR rows "${line_count} - 1")  # the column names
execute_process(COMMAND "${QV7}" print --yes --list-type word_list --out "${WORK}/brown.pdf"
                "${WORK}/brown.tsv" OUTPUT_VARIABLE said RESULT_VARIABLE status)
if(NOT status EQUAL 0 OR NOT said MATCHES "^([0-9]+) rows on ([0-9]+) page")
  message(FATAL_ERROR "qv7 print failed: ${status} ${said}")
endif()
set(printed_rows ${CMAKE_MATCH_1})
set(pages ${CMAKE_MATCH_2})
execute_process(COMMAND pdfinfo "${WORK}/brown.pdf" OUTPUT_VARIABLE info RESULT_VARIABLE status)
if(NOT status EQUAL 0 OR NOT info MATCHES "Pages: +([0-9]+)")
  message(FATAL_ERROR "pdfinfo failed: ${status} ${info}")
endif()
set(pdf_pages ${CMAKE_MATCH_1})
if(NOT printed_rows EQUAL rows OR NOT pdf_pages EQUAL pages OR pages LESS 100)
  message(FATAL_ERROR "rows ${printed_rows} (list ${rows}), pages ${pages} (PDF ${pdf_pages})")
endif()
message("${rows} rows on ${pdf_pages} pages")
