# tarnic_add_plugin: one call builds a plug-in bundle on the framework.
#
#   tarnic_add_plugin(<target>
#     SOURCES <file>...         the plug-in's own code, compiled into the module
#                               (put TARNIC_REGISTER_PRODUCT in one of them)
#     [LIBRARIES <lib>...]      more static libraries linked into the module
#     [BUNDLE_NAME <stem>]      NAME of NAME.vst3; default <target>
#     [OUTPUT_DIRECTORY <dir>]  where NAME.vst3 is made; default the build root
#     [COMPONENT <name>]        install component; default <target>
#     [NO_MODULEINFO]           skip Contents/Resources/moduleinfo.json
#     [EXCLUDE_FROM_ALL]        install only when its component is asked for
#     [NO_INSTALL])
#
# It makes NAME.vst3/Contents/<arch>-linux/NAME.so with the framework's entry
# points and editor stack (panelkit and below: an editor is a Layout and
# panelkit::NewEditor in CreateEditor), exporting only those three (version script), hidden visibility,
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
# Sets <target>_BUNDLE_DIR and <target>_BUNDLE_LIBRARY in the caller's scope.

set(CORVEL_VST3_INSTALL_DIR "" CACHE PATH
    "Where `cmake --install` puts plug-in bundles; empty: decided by the install prefix")

set(TARNIC_SOURCE_ROOT ${CMAKE_CURRENT_LIST_DIR}/..)
# The framework's archives as one link group: the core calls the bridge
# (component objects) and the bridge calls the core, and the editor stack
# calls the core while a plug-in's editor calls the stack. CMake wants one
# group for the same archives throughout a link, so everything that links
# the core links exactly this (plug-ins, tests, tools). Only what a program
# reaches is taken from the archives.
# Quill's stages are archives of their own, each in the group.
# The shared libraries the stack needs are in the group as well: CMake
# neither carries a grouped archive's own link interface into the line in
# order nor would the linker take them before the archives' references.
set(TARNIC_LINK_GROUP
    "$<LINK_GROUP:RESCAN,corvel_panelkit,corvel_editorkit,corvel_native,corvel_fontstore,corvel_quill,corvel_quill_render,corvel_quill_simd,corvel_quill_raster,corvel_quill_stroke,corvel_quill_geometry,corvel_bridge,corvel_tarnic,corvel_framework,corvel_vst3,corvel_support,xcb,freetype>")

function(tarnic_add_plugin target)
  cmake_parse_arguments(PARSE_ARGV 1 arg "NO_MODULEINFO;NO_INSTALL;EXCLUDE_FROM_ALL"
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

  # The entry points are compiled into the module itself: taken from an
  # archive they would be dropped, nothing in the module refers to them.
  add_library(${target} MODULE ${arg_SOURCES}
    ${TARNIC_SOURCE_ROOT}/src/bridge/module_entry.cpp
    ${TARNIC_SOURCE_ROOT}/src/bridge/module_unload.cpp
    ${TARNIC_SOURCE_ROOT}/src/bridge/factory.cpp)
  set_target_properties(${target} PROPERTIES
    PREFIX ""
    OUTPUT_NAME ${arg_BUNDLE_NAME}
    SUFFIX ".so"
    LIBRARY_OUTPUT_DIRECTORY ${binary_dir}
    CXX_VISIBILITY_PRESET hidden
    VISIBILITY_INLINES_HIDDEN ON
    LINK_DEPENDS ${exports}
    TARNIC_BUNDLE_DIR ${bundle})
  target_include_directories(${target} PRIVATE ${TARNIC_SOURCE_ROOT}/src ${TARNIC_SOURCE_ROOT})
  # --as-needed keeps libxcb and libfreetype off a module without an editor.
  target_link_libraries(${target} PRIVATE ${arg_LIBRARIES} ${TARNIC_LINK_GROUP})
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
    install(CODE "
      set(tarnic_dest \"${CORVEL_VST3_INSTALL_DIR}\")
      set(tarnic_home \"\$ENV{HOME}\")
      string(LENGTH \"\${tarnic_home}/\" tarnic_n)
      string(SUBSTRING \"\${CMAKE_INSTALL_PREFIX}/\" 0 \${tarnic_n} tarnic_head)
      if(NOT \"\$ENV{DESTDIR}\" STREQUAL \"\")
        set(tarnic_dest \"\${CMAKE_INSTALL_PREFIX}/lib/vst3\")
      elseif(tarnic_dest STREQUAL \"\")
        if(NOT tarnic_home STREQUAL \"\" AND NOT tarnic_home STREQUAL \"/\"
           AND tarnic_head STREQUAL \"\${tarnic_home}/\")
          set(tarnic_dest \"\${tarnic_home}/.vst3\")
        else()
          set(tarnic_dest \"\${CMAKE_INSTALL_PREFIX}/lib/vst3\")
        endif()
      endif()
      file(INSTALL DESTINATION \"\${tarnic_dest}\" TYPE DIRECTORY FILES \"${bundle}\"
           USE_SOURCE_PERMISSIONS)
    " COMPONENT ${arg_COMPONENT} ${exclude})
  endif()

  set(${target}_BUNDLE_DIR ${bundle} PARENT_SCOPE)
  set(${target}_BUNDLE_LIBRARY ${binary_dir}/${arg_BUNDLE_NAME}.so PARENT_SCOPE)
endfunction()
