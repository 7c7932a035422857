# The Debian packages: `cpack -G DEB` in the build tree (scripts/package builds and checks them).
set(CPACK_PACKAGE_NAME corvalen)
set(CPACK_PACKAGE_VENDOR Velmora)
set(CPACK_PACKAGE_CONTACT "Velmora <suporte@velmora.com.br>")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_DEBIAN_PACKAGE_RELEASE 1) # the first packaging of each version (desktop/changelog)
set(CPACK_STRIP_FILES ON)
set(CPACK_COMPONENTS_ALL ${CORVALEN_COMPONENTES})
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE https://www.velmora.com.br/)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS OFF)

set(CPACK_DEBIAN_CLIENTE_PACKAGE_NAME corvalen)
set(CPACK_DEBIAN_CLIENTE_PACKAGE_SECTION misc)
# The libraries come from dpkg-shlibdeps. HTTPS verifies every peer with the system's certificate
# authorities, which only ca-certificates installs; the menu offers the live window, which is its
# own package; the typeface and Qt's own texts in Portuguese are the look, not the function.
set(CPACK_DEBIAN_CLIENTE_PACKAGE_DEPENDS "ca-certificates")
set(CPACK_DEBIAN_CLIENTE_PACKAGE_RECOMMENDS "corvalen-aovivo, fonts-quicksand, qt6-translations-l10n")
# Each package's synopsis, then its extended description.
set(CPACK_DEBIAN_CLIENTE_DESCRIPTION "member client of the Velmora benefits programme
A member logs in with a CPF or CNPJ, registers with an SMS code, hands in
purchase receipts (NFC-e), sees statements, partners and the membership card,
and writes to the agents. Includes corvalen-cli, the same routines from the
command line.")

set(CPACK_DEBIAN_AOVIVO_PACKAGE_NAME corvalen-aovivo)
set(CPACK_DEBIAN_AOVIVO_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_AOVIVO_PACKAGE_DEPENDS "corvalen (= ${PROJECT_VERSION}-${CPACK_DEBIAN_PACKAGE_RELEASE})")
set(CPACK_DEBIAN_AOVIVO_DESCRIPTION "live broadcast window for the Corvalen client
The window where a member of the Velmora benefits programme watches the live
broadcast. Kept apart because it alone needs the web browser engine.")

include(CPack)
