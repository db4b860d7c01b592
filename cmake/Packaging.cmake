# The Debian package corvel-line_<version>_amd64.deb: the delay's bundle in
# /usr/lib/vst3, its CLAP file in /usr/lib/clap and its LV2 bundle in
# /usr/lib/lv2 (the same install component) and corvel-host in /usr/bin. Dependencies come from
# dpkg-shlibdeps on what is packaged, so they follow the real shared-library
# needs: libc6 for both, libxcb1 and libfreetype6 for the bundle's editor,
# libsndfile1 (and liblilv-0-0 when built with it) for the tool.
install(TARGETS corvel-host RUNTIME DESTINATION bin COMPONENT tools)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME corvel-line)
set(CPACK_PACKAGE_VENDOR "Orvane Labs")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Stereo delay VST3, CLAP and LV2 plug-in and a command-line host")
set(CPACK_PACKAGE_DESCRIPTION
    "Corvel Line delays each channel by up to 44100 samples with signed feedback and a \
dry/wet mix, as a VST3, a CLAP and an LV2 plug-in for Linux hosts. corvel-host loads them to \
list them, render audio files through them and measure them.")
# Staged with DESTDIR under the real prefix, so the install code of
# tarnic_add_plugin sees /usr and puts the bundle into /usr/lib/vst3, the
# .clap into /usr/lib/clap and the .lv2 into /usr/lib/lv2.
set(CPACK_SET_DESTDIR ON)
set(CPACK_INSTALL_PREFIX /usr)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_GROUPING ALL_COMPONENTS_IN_ONE)
set(CPACK_COMPONENTS_ALL bundle tools)
set(CPACK_DEBIAN_PACKAGE_NAME corvel-line)
set(CPACK_DEBIAN_FILE_NAME "corvel-line_${PROJECT_VERSION}_amd64.deb")
set(CPACK_DEBIAN_PACKAGE_ARCHITECTURE amd64)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "Orvane Labs")
set(CPACK_DEBIAN_PACKAGE_SECTION sound)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://orvanelabs.com")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
include(CPack)
