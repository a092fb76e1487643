# What `cmake --install` puts where. The libraries lie side by side in the
# library folder, as they are built: the platform library, the module and
# its resource libraries (the module finds them beside itself, prtview finds
# the module beside the platform library). prt.pc lets a host build against
# the installed tree with pkg-config alone; it names the module's path as the
# variable `module`.
include(GNUInstallDirs)

file(RELATIVE_PATH PRT_BIN_TO_LIB ${CMAKE_INSTALL_FULL_BINDIR} ${CMAKE_INSTALL_FULL_LIBDIR})
file(RELATIVE_PATH PRT_PKGCONFIG_TO_PREFIX ${CMAKE_INSTALL_FULL_LIBDIR}/pkgconfig ${CMAKE_INSTALL_PREFIX})
set_target_properties(prtapi PROPERTIES INSTALL_RPATH "$ORIGIN")
set_target_properties(prtview PROPERTIES INSTALL_RPATH "$ORIGIN/${PRT_BIN_TO_LIB}")

install(TARGETS prtwin prtapi prtap01 prtap49 LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR})
install(TARGETS prtview RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${PROJECT_SOURCE_DIR}/include/prt ${PROJECT_SOURCE_DIR}/include/prtwin
        DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})

# Relative to the file's own folder, so the tree may be installed anywhere
# (`cmake --install build --prefix DIR`).
configure_file(${CMAKE_CURRENT_LIST_DIR}/prt.pc.in ${CMAKE_BINARY_DIR}/prt.pc @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/prt.pc DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
