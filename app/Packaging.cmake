# `cpack` in the build folder makes a Debian package of everything installed; its library
# dependencies are found from the program itself.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME vorlan)
set(CPACK_PACKAGE_VENDOR "Brellic Software")
set(CPACK_PACKAGE_CONTACT "Brellic Software <vorlan@brellic.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "cumulative selection, shown by breeding a phrase")
# Debian's control file wants lines under 80 characters; the summary is its first line.
set(CPACK_PACKAGE_DESCRIPTION "Vorlan breeds a random 28-letter phrase, generation after generation,
towards METHINKS IT IS LIKE A VORLAN: each generation's best child takes
over. Students set the mutation rate, the offspring per generation and a
generation limit and watch the phrase evolve; vorlan-sim breeds many runs
from the command line for experiments.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The logs' typewriter font and the help file's viewer.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-liberation, xdg-utils")
include(CPack)
