# Where the Python module is installed: for Debian's /usr/bin/python3 and for a virtual
# environment made from it (another interpreter, with another prefix and scheme), the folder
# that qv7_python_install_dir gives, under the interpreter's own prefix, is on that
# interpreter's import path.
# Arguments: -DPYTHON=... (Debian's python3) -DWORK=... (a scratch folder) -DSOURCE=... (the tree)
cmake_minimum_required(VERSION 3.25)
include(${SOURCE}/cmake/QV7PythonInstallDir.cmake)
# WORK is removed and made again: only a scratch folder of this test's own name is taken, so
# that a wrong argument can never remove anything else.
get_filename_component(work_name "${WORK}" NAME)
if(NOT IS_ABSOLUTE "${WORK}" OR NOT work_name STREQUAL "python-install-dir")
  message(FATAL_ERROR "refusing WORK='${WORK}': the scratch folder must be an absolute path "
                      "ending in /python-install-dir")
endif()
file(REMOVE_RECURSE "${WORK}")
execute_process(COMMAND "${PYTHON}" -m venv --without-pip "${WORK}/venv" RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${PYTHON} -m venv failed: ${status}")
endif()
set(failures "")
foreach(python "${PYTHON}" "${WORK}/venv/bin/python3")
  qv7_python_install_dir("${python}" dir)
  execute_process(COMMAND "${python}" -c "import sys; print(sys.prefix); print(*sys.path, sep='\\n')"
                  OUTPUT_VARIABLE said OUTPUT_STRIP_TRAILING_WHITESPACE)
  string(REPLACE "\n" ";" said "${said}")
  list(POP_FRONT said prefix)
  if(NOT "${prefix}/${dir}" IN_LIST said)
    string(APPEND failures "${python}: ${prefix}/${dir} is not on its path (${said})\n")
  else()
    message("${python}: <prefix>/${dir}, imported from ${prefix}/${dir}")
  endif()
endforeach()
if(NOT failures STREQUAL "")
  message(FATAL_ERROR "${failures}")
endif()
