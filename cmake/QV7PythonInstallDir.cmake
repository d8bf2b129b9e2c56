# qv7_python_install_dir(PYTHON OUT): sets OUT to the folder, relative to an install prefix, in
# which the interpreter PYTHON keeps the packages of its own installation, as its sysconfig
# tells: Debian's scheme deb_system for Debian's Python (lib/python3/dist-packages, on its path
# under /usr), the scheme of a virtual environment inside one, else the interpreter's default
# scheme (lib/python3.X/site-packages for a Python built from source). With the interpreter's
# own prefix, the module installed there imports without PYTHONPATH.
function(qv7_python_install_dir python out)
  set(script [=[
import sys, sysconfig
names = sysconfig.get_scheme_names()
if "deb_system" in names and sys.prefix == sys.base_prefix:
    scheme = "deb_system"
elif hasattr(sysconfig, "get_default_scheme"):
    scheme = sysconfig.get_default_scheme()
else:
    scheme = "posix_prefix"
if scheme == "posix_local":  # Debian's /usr/local scheme: under a prefix, the system's one
    scheme = "deb_system" if "deb_system" in names else "posix_prefix"
path = sysconfig.get_path("platlib", scheme, vars={"base": "/@", "platbase": "/@"})
print(path[len("/@/"):] if path.startswith("/@/") else "")
]=])
  execute_process(COMMAND "${python}" -c "${script}" OUTPUT_VARIABLE dir RESULT_VARIABLE status
                  OUTPUT_STRIP_TRAILING_WHITESPACE)
  if(NOT status EQUAL 0 OR dir STREQUAL "")
    message(FATAL_ERROR "${python} does not tell where its packages go (status ${status})")
  endif()
  set(${out} "${dir}" PARENT_SCOPE)
endfunction()
