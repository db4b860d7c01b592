# tarnic_add_plugin: one call builds a plug-in bundle on the framework.
#
#   tarnic_add_plugin(<target>
#     SOURCES <file>...         the plug-in's own code, compiled into the module
#                               (put TARNIC_REGISTER_PRODUCT in one of them)
#     [EDITOR]                  the plug-in has a panelkit editor: links the
#                               editor stack (panelkit and below)
#     [LIBRARIES <lib>...]      more static libraries linked into the module
#     [BUNDLE_NAME <stem>]      NAME of NAME.vst3; default <target>
#     [OUTPUT_DIRECTORY <dir>]  where NAME.vst3 is made; default the build root
#     [COMPONENT <name>]        install component; default <target>
#     [NO_MODULEINFO]           skip Contents/Resources/moduleinfo.json
#     [NO_CLAP]                 no NAME.clap
#     [NO_LV2]                  no NAME.lv2
#     [EXCLUDE_FROM_ALL]        install only when its component is asked for
#     [NO_INSTALL])
#
# It makes NAME.vst3/Contents/<arch>-linux/NAME.so with the framework's entry
# points, the VST3 layer and the core, and with EDITOR (or a LIBRARIES entry
# that links panelkit) the editor stack: an editor is a Layout and
# panelkit::NewEditor in CreateEditor. A plug-in without one links no X or
# FreeType code. It exports only the three entry points (version script), hidden visibility,
# no undefined symbols, and the C++ runtime linked in (hosts bring their
# own; sanitizer builds keep it shared). After each link it loads the module
# and writes moduleinfo.json from what the factory reports, so the file
# cannot drift from the code; a module whose factory offers no classes
# fails the build there.
#
# Install: into CORVEL_VST3_INSTALL_DIR when that is set; otherwise decided
# at install time from the prefix: $HOME/.vst3 for a prefix inside $HOME (a
# user install, e.g. `cmake --install out --prefix ~/.local`), else
# <prefix>/lib/vst3 (/usr/local/lib/vst3 by default). A staged install
# (DESTDIR set, as packaging does) always uses <prefix>/lib/vst3.
#
# Beside the bundle, unless NO_CLAP, the same plug-in as one CLAP file,
# NAME.clap in the same directory (target <target>_clap): the same sources,
# core and runtime linking, with the CLAP layer instead of the VST3 one and
# `clap_entry` its only export. Installed beside the bundle rule: into
# CORVEL_CLAP_INSTALL_DIR when set; else $HOME/.clap for a prefix inside
# $HOME, <prefix>/lib/clap otherwise and for every staged install.
#
# Beside those, unless NO_LV2, the same plug-in as an LV2 bundle NAME.lv2
# (target <target>_lv2): NAME.so with the LV2 layer, `lv2_descriptor` and
# `lv2ui_descriptor` its only exports, and the Turtle files tarnic-lv2ttl
# writes after each link from what the binary reports (manifest.ttl,
# NAME.ttl, presets.ttl), so the description cannot drift from the code.
# TARNIC_LV2_UI (on by default) links the UI layer (src/lv2ui) into the
# binary and adds the UI lines for the classes with an editor. Installed
# into CORVEL_LV2_INSTALL_DIR when set; else $HOME/.lv2 for a prefix inside
# $HOME, <prefix>/lib/lv2 otherwise and for every staged
# install.
#
# Sets <target>_BUNDLE_DIR and <target>_BUNDLE_LIBRARY in the caller's scope,
# <target>_CLAP_FILE unless NO_CLAP, and <target>_LV2_DIR and
# <target>_LV2_LIBRARY unless NO_LV2.

set(CORVEL_VST3_INSTALL_DIR "" CACHE PATH
    "Where `cmake --install` puts plug-in bundles; empty: decided by the install prefix")

set(CORVEL_CLAP_INSTALL_DIR "" CACHE PATH
    "Where `cmake --install` puts .clap files; empty: decided by the install prefix")

set(CORVEL_LV2_INSTALL_DIR "" CACHE PATH
    "Where `cmake --install` puts LV2 bundles; empty: decided by the install prefix")

option(TARNIC_LV2_UI "LV2 binaries carry the X11 UI layer and their descriptions name the UI of the classes with an editor" ON)

set(TARNIC_SOURCE_ROOT ${CMAKE_CURRENT_LIST_DIR}/..)

# The link rules both module kinds share: hidden visibility, the version
# script, no undefined symbols, the C++ runtime linked in.
function(tarnic_module_link_rules target exports)
  target_link_options(${target} PRIVATE -fvisibility=hidden -Wl,--version-script=${exports}
    -Wl,--as-needed)
  # clang leaves its sanitizer runtime to the executable that loads the
  # module, so the fuzzing build cannot ask for every symbol at link time.
  if(NOT CORVEL_FUZZ)
    target_link_options(${target} PRIVATE -Wl,--no-undefined)
  endif()
  if(NOT CORVEL_SANITIZE AND NOT CORVEL_TSAN AND NOT CORVEL_FUZZ)
    # The runtime linked in is released again when the module unloads
    # (module_unload.cpp).
    target_link_options(${target} PRIVATE -static-libstdc++ -static-libgcc)
    target_compile_definitions(${target} PRIVATE CORVEL_STATIC_RUNTIME=1)
  endif()
endfunction()

# The install-time choice of directory (the prefix is only known there):
# `explicit` when set, DESTDIR staging <prefix>/lib/<kind>, a prefix in
# $HOME $HOME/<home_dir>, else <prefix>/lib/<kind>.
function(tarnic_install_code out explicit home_dir kind)
  set(${out} "
      set(tarnic_dest \"${explicit}\")
      set(tarnic_home \"\$ENV{HOME}\")
      string(LENGTH \"\${tarnic_home}/\" tarnic_n)
      string(SUBSTRING \"\${CMAKE_INSTALL_PREFIX}/\" 0 \${tarnic_n} tarnic_head)
      if(NOT \"\$ENV{DESTDIR}\" STREQUAL \"\")
        set(tarnic_dest \"\${CMAKE_INSTALL_PREFIX}/lib/${kind}\")
      elseif(tarnic_dest STREQUAL \"\")
        if(NOT tarnic_home STREQUAL \"\" AND NOT tarnic_home STREQUAL \"/\"
           AND tarnic_head STREQUAL \"\${tarnic_home}/\")
          set(tarnic_dest \"\${tarnic_home}/${home_dir}\")
        else()
          set(tarnic_dest \"\${CMAKE_INSTALL_PREFIX}/lib/${kind}\")
        endif()
      endif()" PARENT_SCOPE)
endfunction()

# One plug-in binary: the product's sources and the unload hook over
# `LIBRARIES` (the format layer and what the product names) and the
# framework, exporting only what `EXPORTS` lists.
function(tarnic_format_module module)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "OUTPUT_NAME;SUFFIX;OUTPUT_DIRECTORY;EXPORTS"
                        "SOURCES;LIBRARIES")
  add_library(${module} MODULE ${arg_SOURCES}
    ${TARNIC_SOURCE_ROOT}/src/bridge/module_unload.cpp)
  set_target_properties(${module} PROPERTIES
    PREFIX ""
    OUTPUT_NAME ${arg_OUTPUT_NAME}
    SUFFIX ${arg_SUFFIX}
    LIBRARY_OUTPUT_DIRECTORY ${arg_OUTPUT_DIRECTORY}
    CXX_VISIBILITY_PRESET hidden
    VISIBILITY_INLINES_HIDDEN ON
    LINK_DEPENDS ${arg_EXPORTS})
  target_include_directories(${module} PRIVATE ${TARNIC_SOURCE_ROOT}/src ${TARNIC_SOURCE_ROOT})
  target_link_libraries(${module} PRIVATE ${arg_LIBRARIES} corvel_tarnic corvel_framework
    corvel_support)
  tarnic_module_link_rules(${module} ${arg_EXPORTS})
endfunction()

function(tarnic_add_plugin target)
  cmake_parse_arguments(PARSE_ARGV 1 arg "EDITOR;NO_MODULEINFO;NO_INSTALL;EXCLUDE_FROM_ALL;NO_CLAP;NO_LV2"
                        "BUNDLE_NAME;OUTPUT_DIRECTORY;COMPONENT" "SOURCES;LIBRARIES")
  if(NOT arg_SOURCES)
    message(FATAL_ERROR "tarnic_add_plugin(${target}): SOURCES is required")
  endif()
  if(NOT arg_BUNDLE_NAME)
    set(arg_BUNDLE_NAME ${target})
  endif()
  if(NOT arg_OUTPUT_DIRECTORY)
    set(arg_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})
  endif()
  if(NOT arg_COMPONENT)
    set(arg_COMPONENT ${target})
  endif()
  set(bundle ${arg_OUTPUT_DIRECTORY}/${arg_BUNDLE_NAME}.vst3)
  set(binary_dir ${bundle}/Contents/${CMAKE_SYSTEM_PROCESSOR}-linux)
  set(exports ${TARNIC_SOURCE_ROOT}/src/bridge/exports.map)

  # The entry points come with the whole VST3 layer (corvel_bridge links as
  # a whole archive); the unload hook is the bundle's alone.
  set(editor "")
  if(arg_EDITOR)
    set(editor corvel_panelkit)
  endif()
  tarnic_format_module(${target} OUTPUT_NAME ${arg_BUNDLE_NAME} SUFFIX ".so"
    OUTPUT_DIRECTORY ${binary_dir} EXPORTS ${exports}
    SOURCES ${arg_SOURCES} LIBRARIES ${arg_LIBRARIES} ${editor} corvel_bridge)
  set_target_properties(${target} PROPERTIES TARNIC_BUNDLE_DIR ${bundle})
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND ${CMAKE_COMMAND} -E make_directory ${bundle}/Contents/Resources)
  if(NOT arg_NO_MODULEINFO)
    add_dependencies(${target} tarnic-moduleinfo)
    add_custom_command(TARGET ${target} POST_BUILD
      COMMAND $<TARGET_FILE:tarnic-moduleinfo> ${bundle}
              ${bundle}/Contents/Resources/moduleinfo.json
      BYPRODUCTS ${bundle}/Contents/Resources/moduleinfo.json
      COMMENT "Writing ${arg_BUNDLE_NAME}.vst3/Contents/Resources/moduleinfo.json"
      VERBATIM)
  endif()

  if(NOT arg_NO_INSTALL)
    set(exclude "")
    if(arg_EXCLUDE_FROM_ALL)
      set(exclude EXCLUDE_FROM_ALL)
    endif()
    # Decided in the install script: the prefix is only known there
    # (`cmake --install --prefix`). file(INSTALL) applies DESTDIR and adds
    # the files to the install manifest.
    tarnic_install_code(vst3_code "${CORVEL_VST3_INSTALL_DIR}" .vst3 vst3)
    install(CODE "${vst3_code}
      file(INSTALL DESTINATION \"\${tarnic_dest}\" TYPE DIRECTORY FILES \"${bundle}\"
           USE_SOURCE_PERMISSIONS)
    " COMPONENT ${arg_COMPONENT} ${exclude})
  endif()

  if(NOT arg_NO_CLAP)
    set(clap_file ${arg_OUTPUT_DIRECTORY}/${arg_BUNDLE_NAME}.clap)
    set(clap_exports ${TARNIC_SOURCE_ROOT}/src/clapbridge/clap_exports.map)
    tarnic_format_module(${target}_clap OUTPUT_NAME ${arg_BUNDLE_NAME} SUFFIX ".clap"
      OUTPUT_DIRECTORY ${arg_OUTPUT_DIRECTORY} EXPORTS ${clap_exports}
      SOURCES ${arg_SOURCES} LIBRARIES ${arg_LIBRARIES} ${editor} corvel_clapbridge)
    # The bundle's target brings its .clap along: the component installs both.
    add_dependencies(${target} ${target}_clap)
    if(NOT arg_NO_INSTALL)
      tarnic_install_code(clap_code "${CORVEL_CLAP_INSTALL_DIR}" .clap clap)
      install(CODE "${clap_code}
        file(INSTALL DESTINATION \"\${tarnic_dest}\" TYPE FILE FILES \"${clap_file}\")
      " COMPONENT ${arg_COMPONENT} ${exclude})
    endif()
    set(${target}_CLAP_FILE ${clap_file} PARENT_SCOPE)
  endif()

  if(NOT arg_NO_LV2)
    set(lv2_bundle ${arg_OUTPUT_DIRECTORY}/${arg_BUNDLE_NAME}.lv2)
    set(lv2_exports ${TARNIC_SOURCE_ROOT}/src/lv2bridge/lv2_exports.map)
    set(lv2_ui_layer "")
    set(lv2_ui "")
    if(TARNIC_LV2_UI)
      set(lv2_ui_layer corvel_lv2ui)
      set(lv2_ui --ui)
    endif()
    tarnic_format_module(${target}_lv2 OUTPUT_NAME ${arg_BUNDLE_NAME} SUFFIX ".so"
      OUTPUT_DIRECTORY ${lv2_bundle} EXPORTS ${lv2_exports}
      SOURCES ${arg_SOURCES} LIBRARIES ${arg_LIBRARIES} ${editor} ${lv2_ui_layer} corvel_lv2bridge)
    add_dependencies(${target}_lv2 tarnic-lv2ttl)
    add_custom_command(TARGET ${target}_lv2 POST_BUILD
      COMMAND $<TARGET_FILE:tarnic-lv2ttl> $<TARGET_FILE:${target}_lv2> ${lv2_ui}
      # presets.ttl is written only for a binary with programs: not a
      # byproduct ninja could wait for.
      BYPRODUCTS ${lv2_bundle}/manifest.ttl ${lv2_bundle}/${arg_BUNDLE_NAME}.ttl
      COMMENT "Writing the Turtle files of ${arg_BUNDLE_NAME}.lv2"
      VERBATIM)
    add_dependencies(${target} ${target}_lv2)
    if(NOT arg_NO_INSTALL)
      tarnic_install_code(lv2_code "${CORVEL_LV2_INSTALL_DIR}" .lv2 lv2)
      install(CODE "${lv2_code}
        file(INSTALL DESTINATION \"\${tarnic_dest}\" TYPE DIRECTORY FILES \"${lv2_bundle}\"
             USE_SOURCE_PERMISSIONS)
      " COMPONENT ${arg_COMPONENT} ${exclude})
    endif()
    set(${target}_LV2_DIR ${lv2_bundle} PARENT_SCOPE)
    set(${target}_LV2_LIBRARY ${lv2_bundle}/${arg_BUNDLE_NAME}.so PARENT_SCOPE)
  endif()

  set(${target}_BUNDLE_DIR ${bundle} PARENT_SCOPE)
  set(${target}_BUNDLE_LIBRARY ${binary_dir}/${arg_BUNDLE_NAME}.so PARENT_SCOPE)
endfunction()
