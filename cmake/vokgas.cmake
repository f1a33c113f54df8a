# Warnings for the project's own code; third-party headers come in as system includes.
set(VOKGAS_WARNINGS -Wall -Wextra -Werror -Wno-unused-parameter -Wsuggest-override -Wnon-virtual-dtor)
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
    # gcc 12 reports overlapping copies inside std::string's own code when a literal is put
    # before a temporary string ("a" + std::to_string(n)) and the optimiser inlines it (Release).
    # The copies cannot overlap: the report is the compiler's, fixed in later versions.
    list(APPEND VOKGAS_WARNINGS -Wno-restrict)
endif()
if(VOKGAS_SANITIZE)
    # The sanitizer instrumentation makes gcc report uninitialised uses that cannot happen.
    list(APPEND VOKGAS_WARNINGS -Wno-maybe-uninitialized)
endif()

# vok_library(NAME [PUBLIC libs...] [PRIVATE libs...]): every .cpp in the calling folder, except
# main.cpp, becomes the static library NAME. Its headers are reached as "NAME/Header.h" through an
# include folder of its own that holds only NAME, so a library reaches the headers of itself and of
# the libraries it links, and nothing above it.
function(vok_library name)
    file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
    list(FILTER sources EXCLUDE REGEX "/main\\.cpp$")
    if(NOT sources)
        set(sources ${CMAKE_SOURCE_DIR}/cmake/empty.cpp)
    endif()
    add_library(${name} STATIC ${sources})
    set(include_root ${CMAKE_BINARY_DIR}/include/${name})
    file(MAKE_DIRECTORY ${include_root})
    file(CREATE_LINK ${CMAKE_CURRENT_SOURCE_DIR} ${include_root}/${name} SYMBOLIC)
    target_include_directories(${name} PUBLIC ${include_root})
    target_compile_options(${name} PRIVATE ${VOKGAS_WARNINGS})
    if(ARGN)
        target_link_libraries(${name} ${ARGN})
    endif()
endfunction()

# vok_test(LAYER DEPS...): every *Test.cpp in tests/LAYER becomes the test program tests_LAYER.
function(vok_test layer)
    file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
    if(NOT sources)
        return()
    endif()
    add_executable(tests_${layer} ${sources})
    target_compile_options(tests_${layer} PRIVATE ${VOKGAS_WARNINGS})
    target_include_directories(tests_${layer} PRIVATE ${CMAKE_SOURCE_DIR}/tests ${CMAKE_CURRENT_SOURCE_DIR})
    target_link_libraries(tests_${layer} PRIVATE ${ARGN} testsupport platform_internals GTest::gtest GTest::gmock)
    target_compile_definitions(tests_${layer} PRIVATE
        VOKGAS_SOURCE_DIR="${CMAKE_SOURCE_DIR}"
        VOKGAS_FIXTURES_DIR="${CMAKE_SOURCE_DIR}/tests/fixtures/${layer}")
    gtest_discover_tests(tests_${layer} DISCOVERY_TIMEOUT 300
        PROPERTIES ENVIRONMENT
            "VOKGAS_DRIVER=headless;FONTCONFIG_FILE=${CMAKE_SOURCE_DIR}/tests/fixtures/fonts.conf")
endfunction()
