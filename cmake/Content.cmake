find_package(Python3 3.11 REQUIRED)

set(content_dir ${PROJECT_BINARY_DIR}/content)
set(generated_dir ${PROJECT_BINARY_DIR}/generated)
set(content_tool ${Python3_EXECUTABLE} -B ${PROJECT_SOURCE_DIR}/tools/content)

file(GLOB_RECURSE content_code CONFIGURE_DEPENDS tools/content/*.py content/*.py)
list(FILTER content_code EXCLUDE REGEX node_modules)
file(GLOB_RECURSE content_sources CONFIGURE_DEPENDS content/*)

# One header of sprite and sound constants for each art file. A header is rewritten only when it changes.
file(GLOB art_files CONFIGURE_DEPENDS content/art/[a-z]*.py)
list(TRANSFORM art_files REPLACE ".*/(.*)\\.py" "${generated_dir}/art/\\1.hpp" OUTPUT_VARIABLE art_headers)

add_custom_command(OUTPUT content.stamp
    BYPRODUCTS ${art_headers}
    COMMAND ${content_tool} --out ${content_dir} --headers ${generated_dir}
    COMMAND ${CMAKE_COMMAND} -E touch content.stamp
    DEPENDS ${content_code} ${content_sources}
    COMMENT "Building the content"
    USES_TERMINAL)
add_custom_target(content DEPENDS content.stamp)
