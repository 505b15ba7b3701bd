# tv_add_lib(<target> <dir> [RECURSE] [EXCLUDE <subdir>...] DEPS <targets...>)
# A static library from every .cpp under src/<dir>. The sources are globbed so that a new file needs
# no edit here; CONFIGURE_DEPENDS makes the build notice it.
#
# Nothing is declared while src/<dir> does not exist; a library that names it in DEPS then links
# what it would have brought, so a layer of the chain can be added by making its folder.
#
# Each library publishes only its own folder: its include root is a folder of the build tree that
# holds src/<dir>'s entries (less the EXCLUDEd subfolders, which are libraries of their own) under
# the same path. A file therefore sees the headers of the libraries it links and no others; an
# include of any other layer fails to compile.
function(tv_add_lib target dir)
  cmake_parse_arguments(A "RECURSE" "" "EXCLUDE;DEPS" ${ARGN})
  set(src_dir ${PROJECT_SOURCE_DIR}/src/${dir})
  tv_resolve_deps(deps ${A_DEPS})
  if(NOT IS_DIRECTORY ${src_dir})
    set_property(GLOBAL PROPERTY TV_ABSENT_${target} "${deps}")
    set_property(GLOBAL APPEND PROPERTY TV_ABSENT_LIBS ${target})
    return()
  endif()
  if(A_RECURSE)
    file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${src_dir}/*.cpp)
  else()
    file(GLOB srcs CONFIGURE_DEPENDS ${src_dir}/*.cpp)
  endif()
  foreach(ex ${A_EXCLUDE})
    list(FILTER srcs EXCLUDE REGEX "^${src_dir}/${ex}/")
  endforeach()

  set(stage ${PROJECT_BINARY_DIR}/include/${target})
  file(MAKE_DIRECTORY ${stage}/${dir})
  file(GLOB entries CONFIGURE_DEPENDS LIST_DIRECTORIES true RELATIVE ${src_dir} ${src_dir}/*)
  file(GLOB staged LIST_DIRECTORIES true RELATIVE ${stage}/${dir} ${stage}/${dir}/*)
  foreach(e ${staged})  # links left from an earlier layout
    if(IS_SYMLINK ${stage}/${dir}/${e} AND (NOT e IN_LIST entries OR e IN_LIST A_EXCLUDE))
      file(REMOVE ${stage}/${dir}/${e})
    endif()
  endforeach()
  foreach(e ${entries})
    if(NOT e IN_LIST A_EXCLUDE AND NOT e STREQUAL "CMakeLists.txt")
      file(CREATE_LINK ${src_dir}/${e} ${stage}/${dir}/${e} SYMBOLIC)
    endif()
  endforeach()

  if(srcs)
    add_library(${target} STATIC ${srcs})
    if(NOT target IN_LIST TV_PCH_SKIP)
      tv_use_pch(${target} tv_pch_core)
    endif()
    target_include_directories(${target} PUBLIC ${stage})
    target_link_libraries(${target} PUBLIC ${deps})
  else()
    add_library(${target} INTERFACE)
    target_include_directories(${target} INTERFACE ${stage})
    target_link_libraries(${target} INTERFACE ${deps})
  endif()
endfunction()

# tv_resolve_deps(<out> <targets...>): the targets, each one whose folder is absent replaced by
# what it would have linked.
function(tv_resolve_deps out)
  set(result)
  get_property(absent GLOBAL PROPERTY TV_ABSENT_LIBS)
  foreach(d ${ARGN})
    if(d IN_LIST absent)
      get_property(sub GLOBAL PROPERTY TV_ABSENT_${d})
      list(APPEND result ${sub})
    else()
      list(APPEND result ${d})
    endif()
  endforeach()
  list(REMOVE_DUPLICATES result)
  set(${out} ${result} PARENT_SCOPE)
endfunction()

# tv_add_tests(<target> <dir> LIBS <targets...>)
# One GoogleTest program from every .cpp under tests/<dir>; nothing when the folder is empty.
function(tv_add_tests target dir)
  cmake_parse_arguments(A "" "" "LIBS" ${ARGN})
  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.cpp)
  if(NOT srcs)
    return()
  endif()
  tv_resolve_deps(libs ${A_LIBS})
  add_executable(${target} ${srcs})
  tv_use_pch(${target} tv_pch_test)
  target_link_libraries(${target} PRIVATE ${libs} tv_testsupport GTest::gmock GTest::gtest_main)
  target_compile_definitions(${target} PRIVATE TV_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
                                               TV_BINARY_DIR="${PROJECT_BINARY_DIR}")
  gtest_discover_tests(${target} DISCOVERY_MODE PRE_TEST
                       PROPERTIES ENVIRONMENT "THORNVALE_ASSETS=${PROJECT_SOURCE_DIR}/assets")
endfunction()

# tv_pch_host(<name> HEADERS <headers...> LIBS <targets...>)
# An object library that only precompiles these headers (with the usage requirements of LIBS), for
# tv_use_pch. Nothing when TV_PCH is off.
function(tv_pch_host name)
  cmake_parse_arguments(A "" "" "HEADERS;LIBS" ${ARGN})
  if(NOT TV_PCH)
    return()
  endif()
  set(src ${PROJECT_BINARY_DIR}/${name}.cpp)
  if(NOT EXISTS ${src})
    file(WRITE ${src} "// The precompiled headers' own translation unit.\n")
  endif()
  add_library(${name} OBJECT ${src})
  target_link_libraries(${name} PRIVATE ${A_LIBS})
  target_precompile_headers(${name} PRIVATE ${A_HEADERS})
endfunction()

# tv_use_pch(<target> <host>): compile <target> with <host>'s precompiled headers.
function(tv_use_pch target host)
  if(TV_PCH AND TARGET ${host})
    target_precompile_headers(${target} REUSE_FROM ${host})
  endif()
endfunction()

# tv_lto_objects(<targets...>): with TV_LTO, the libraries' objects also carry the intermediate form.
function(tv_lto_objects)
  if(TV_LTO)
    foreach(t ${ARGN})
      target_compile_options(${t} PRIVATE -flto=auto -ffat-lto-objects)
    endforeach()
  endif()
endfunction()

# tv_lto_program(<targets...>): with TV_LTO, optimise these programs across their libraries.
function(tv_lto_program)
  if(TV_LTO)
    foreach(t ${ARGN})
      target_compile_options(${t} PRIVATE -flto=auto)
      # The optimising link compiles again: it reports with the compiler's warnings.
      target_link_options(${t} PRIVATE -Wall -Wextra -Wshadow -Wdouble-promotion
                          $<$<BOOL:${TV_WERROR}>:-Werror>)
      set_target_properties(${t} PROPERTIES TV_LTO_LINK ON)
    endforeach()
  endif()
endfunction()
