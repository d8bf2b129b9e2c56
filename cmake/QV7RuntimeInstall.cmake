# What `cmake --install` puts where: the four libraries with versioned names and sonames, their
# headers under include/qv7 (keeping their folders, so that the headers' own include lines work
# with that one folder on the include path), qv7 with a man page and bash completion made from
# its help texts, the image lists in share/qv7, a CMake package (find_package(QV7Runtime) gives the QV7:: targets) and a
# pkg-config file per library. `cpack -G DEB` packs the same files as qv7-runtime.
include(GNUInstallDirs)
include(CMakePackageConfigHelpers)

set(QV7_LIBRARIES QV7CorvaneLemmatiser QV7GeneralRuntimePack1 QV7GeneralRuntimePack2
    QV7StyledListboxPack)
set(QV7_INSTALL_INCLUDEDIR ${CMAKE_INSTALL_INCLUDEDIR}/qv7)
set(QV7_INSTALL_CMAKEDIR ${CMAKE_INSTALL_LIBDIR}/cmake/QV7Runtime)

# The libraries find each other in their own folder, and qv7 finds them in ../lib, wherever the
# whole tree was installed.
foreach(library ${QV7_LIBRARIES})
  string(REGEX REPLACE "^QV7" "" export_name ${library})
  set_target_properties(${library} PROPERTIES VERSION ${PROJECT_VERSION}
    SOVERSION ${PROJECT_VERSION_MAJOR} EXPORT_NAME ${export_name} INSTALL_RPATH "$ORIGIN")
  target_include_directories(${library} INTERFACE $<INSTALL_INTERFACE:${QV7_INSTALL_INCLUDEDIR}>)
endforeach()
set_target_properties(qv7 PROPERTIES INSTALL_RPATH "$ORIGIN/../${CMAKE_INSTALL_LIBDIR}")

install(TARGETS ${QV7_LIBRARIES} EXPORT QV7RuntimeTargets
        LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR})
install(TARGETS qv7 RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

# Public headers: the packs', the platform layer's they include, and the lemmatiser's C header.
# styledcontrols/tools holds build-time programs, not part of any library.
install(DIRECTORY platform runtime1 runtime2 styledcontrols DESTINATION ${QV7_INSTALL_INCLUDEDIR}
        FILES_MATCHING PATTERN "*.h" REGEX "/styledcontrols/tools$" EXCLUDE)
install(FILES lemmatiser/include/QV7CorvaneLemmatiser.h DESTINATION ${QV7_INSTALL_INCLUDEDIR})

# The nine image lists the build draws, in the data folder share/qv7, where ImageListFolder()
# (and so qv7 render) looks for them beside an installed program's bin folder.
install(FILES ${QV7_IMAGE_LISTS} DESTINATION ${CMAKE_INSTALL_DATADIR}/qv7)

# The CMake package.
install(EXPORT QV7RuntimeTargets NAMESPACE QV7:: DESTINATION ${QV7_INSTALL_CMAKEDIR})
configure_package_config_file(cmake/QV7RuntimeConfig.cmake.in
  ${PROJECT_BINARY_DIR}/QV7RuntimeConfig.cmake INSTALL_DESTINATION ${QV7_INSTALL_CMAKEDIR})
write_basic_package_version_file(${PROJECT_BINARY_DIR}/QV7RuntimeConfigVersion.cmake
  COMPATIBILITY SameMajorVersion)
install(FILES ${PROJECT_BINARY_DIR}/QV7RuntimeConfig.cmake
        ${PROJECT_BINARY_DIR}/QV7RuntimeConfigVersion.cmake DESTINATION ${QV7_INSTALL_CMAKEDIR})

# pkg-config files. Their prefix is found from their own folder, so that a tree installed with
# `cmake --install --prefix` elsewhere, or unpacked from the package, works where it lies.
set(QV7_PKGCONFIG_DIR ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
file(RELATIVE_PATH QV7_PC_TO_PREFIX /prefix/${QV7_PKGCONFIG_DIR} /prefix)
set(QV7CorvaneLemmatiser_SUMMARY "lemma, match, stop and relation lists behind C exports")
set(QV7GeneralRuntimePack1_SUMMARY "search words and the search engine, text buffers, lists and \
streams, saved-data formats, files, dates, locales, text painting")
set(QV7GeneralRuntimePack2_SUMMARY "statistics, messages, column headings, printing, images")
set(QV7StyledListboxPack_SUMMARY "styled list boxes, colour choosers and stylable forms")
set(QV7GeneralRuntimePack2_REQUIRES QV7GeneralRuntimePack1)
set(QV7StyledListboxPack_REQUIRES "QV7GeneralRuntimePack1 QV7GeneralRuntimePack2")
foreach(library ${QV7_LIBRARIES})
  set(QV7_PC_NAME ${library})
  set(QV7_PC_SUMMARY ${${library}_SUMMARY})
  set(QV7_PC_REQUIRES "${${library}_REQUIRES}")
  configure_file(cmake/qv7-library.pc.in ${PROJECT_BINARY_DIR}/pkgconfig/${library}.pc @ONLY)
  install(FILES ${PROJECT_BINARY_DIR}/pkgconfig/${library}.pc DESTINATION ${QV7_PKGCONFIG_DIR})
endforeach()

# The man page and the bash completion, made from qv7's help texts whenever qv7 changes.
set(QV7_HELP_FILES ${PROJECT_BINARY_DIR}/qv7.1 ${PROJECT_BINARY_DIR}/qv7.bash-completion)
add_custom_command(OUTPUT ${QV7_HELP_FILES}
  COMMAND bash ${PROJECT_SOURCE_DIR}/scripts/make-qv7-help-files.sh $<TARGET_FILE:qv7>
          ${PROJECT_VERSION} ${QV7_HELP_FILES}
  DEPENDS qv7 ${PROJECT_SOURCE_DIR}/scripts/make-qv7-help-files.sh
          ${PROJECT_SOURCE_DIR}/scripts/qv7-examples.roff
  COMMENT "Making the qv7 man page and bash completion from its help")
add_custom_target(qv7_help_files ALL DEPENDS ${QV7_HELP_FILES})
install(FILES ${PROJECT_BINARY_DIR}/qv7.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${PROJECT_BINARY_DIR}/qv7.bash-completion
        DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions RENAME qv7)

# The Debian package: everything above under /usr, its dependencies found by dpkg-shlibdeps.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME qv7-runtime)
set(CPACK_PACKAGE_VENDOR "QV7 runtime developers")
set(CPACK_PACKAGE_CONTACT "QV7 runtime developers <qv7-runtime@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "corpus linguistics runtime: concordances, word lists, key words, collocations")
set(CPACK_PACKAGE_DESCRIPTION "Four shared libraries (a lemmatiser with C exports and three C++ \
runtime packs), their headers, CMake and pkg-config files, and the qv7 command-line driver.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION libs)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS ON)
# Without the debugging sections of an optimised build with debug information (a tenth the size).
set(CPACK_STRIP_FILES ON)
include(CPack)
