# Translations: Qt translation sources (.ts) compiled into language modules named like their
# program or library with the language code as extension (ostero.DE, tDialogs.DE), and the one
# step that brings the .ts files up to date with the texts of the sources:
#
#   cmake --build --preset dev --target ostero_update_translations
#
# It runs lupdate over the sources of every catalogue: new texts appear as unfinished entries
# (the test "TranslationFiles" lists them until they are translated), texts no longer in the
# sources are dropped. Texts are found in tr() and QCoreApplication::translate() calls, in
# OSTERO_TR_NOOP (the Qt-free cores) and in classes with OSTERO_DIALOG_TR_FUNCTIONS (the dialog
# library).

find_package(Qt6 REQUIRED COMPONENTS LinguistTools)

# What lupdate is run with, here and in the test that checks the files are current.
set(OSTERO_LUPDATE_OPTIONS
    -no-obsolete -locations none -extensions cpp,h
    -tr-function-alias QT_TRANSLATE_NOOP+=OSTERO_TR_NOOP,Q_DECLARE_TR_FUNCTIONS+=OSTERO_DIALOG_TR_FUNCTIONS
    CACHE INTERNAL "")

# A catalogue of translations: NAME_<CODE>.ts files in TS_DIR for the texts of SOURCES (folders),
# compiled into DESTINATION/NAME.<CODE>. TARGET builds the language modules.
function(ostero_translation_catalogue target)
  cmake_parse_arguments(ARG "" "NAME;TS_DIR;DESTINATION" "SOURCES" ${ARGN})
  file(GLOB _ts_files CONFIGURE_DEPENDS "${ARG_TS_DIR}/${ARG_NAME}_*.ts")
  set(_modules)
  foreach(_ts IN LISTS _ts_files)
    get_filename_component(_base "${_ts}" NAME_WE)
    string(REGEX REPLACE "^${ARG_NAME}_" "" _code "${_base}")
    set(_module "${ARG_DESTINATION}/${ARG_NAME}.${_code}")
    add_custom_command(OUTPUT "${_module}"
                       COMMAND "${CMAKE_COMMAND}" -E make_directory "${ARG_DESTINATION}"
                       COMMAND Qt6::lrelease -silent "${_ts}" -qm "${_module}"
                       DEPENDS "${_ts}" VERBATIM)
    list(APPEND _modules "${_module}")
  endforeach()
  add_custom_target(${target} ALL DEPENDS ${_modules})
  ostero_stage_target(${target})

  # The update step of this catalogue, part of ostero_update_translations.
  if(NOT TARGET ostero_update_translations)
    add_custom_target(ostero_update_translations)
  endif()
  add_custom_target(${target}_update
                    COMMAND Qt6::lupdate ${OSTERO_LUPDATE_OPTIONS} ${ARG_SOURCES} -ts ${_ts_files}
                    WORKING_DIRECTORY "${PROJECT_SOURCE_DIR}" VERBATIM)
  add_dependencies(ostero_update_translations ${target}_update)

  # The test of the translation files reads the catalogues from here.
  string(JOIN "," _sources ${ARG_SOURCES})
  set_property(GLOBAL APPEND PROPERTY OSTERO_TRANSLATION_CATALOGUES
               "${ARG_NAME}|${ARG_TS_DIR}|${_sources}")
endfunction()
