# The Linux installation's papers and its Debian package.
#
# `cmake --install` puts, besides the programs (host/, src/), the manual
# page of aap-import (host/) and this README, LICENSE and
# THIRD-PARTY-NOTICES.md in share/doc/aapvantrel.  `cpack -G DEB` packs the
# same tree under /usr for Debian 12; the packages it depends on are those
# whose libraries the installed binaries link (checked on a bare Debian 12
# root by .ci/bare-root --deb).
install(FILES ${PROJECT_SOURCE_DIR}/README.md ${PROJECT_SOURCE_DIR}/LICENSE
              ${PROJECT_SOURCE_DIR}/THIRD-PARTY-NOTICES.md
        DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/aapvantrel)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME aapvantrel)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "Converter module and command-line importer for general-ledger companies")
set(CPACK_PACKAGE_DESCRIPTION
    "Reads one general-ledger company of the Vantrel Server 2.X accounting server (a Jet or
SQLite database file) and hands it to a host finance application through ten exported
functions.  aap-import imports a company from the command line into CSV files, JSON Lines,
a SQLite database or a workbook, with a trial balance; aap-import --check tells whether a
company's tables will import as intended.")
set(CPACK_PACKAGE_CONTACT "AAPVantrel maintainers <aapvantrel@localhost>")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "libc6 (>= 2.36), libstdc++6 (>= 12), libgcc-s1, libsqlite3-0 (>= 3.40), libssl3 (>= 3.0.0), libxlsxwriter4")
include(CPack)
