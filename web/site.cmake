# The site: korvex.js and korvex.wasm (KORVEX, miksu, bandivo and fenrik in one module),
# the page and its script, and the font file the desktop's fontconfig picks for "Arial".
set(KORVEX_FONT "/usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf" CACHE FILEPATH
    "the typeface the program asks for as Arial")
# Bytes kept for the stack of a wait that yields to the browser: the browser tests measure
# the deepest wait they reach (under 1 KB) and want it to leave half of this free.
set(KORVEX_ASYNC_STACK 16384)
set(KORVEX_SITE ${CMAKE_BINARY_DIR}/site)

add_executable(korvex_web tools/korvex_web.cpp src/companions/miksu.cpp src/companions/bandivo.cpp
               src/companions/fenrik.cpp)
target_link_libraries(korvex_web PRIVATE korvex_app korvex_companions)
set_target_properties(korvex_web PROPERTIES OUTPUT_NAME korvex SUFFIX ".js" RUNTIME_OUTPUT_DIRECTORY ${KORVEX_SITE})
target_link_options(korvex_web PRIVATE
  -sASYNCIFY -sASYNCIFY_STACK_SIZE=${KORVEX_ASYNC_STACK}
  -sALLOW_MEMORY_GROWTH=1 -sEXIT_RUNTIME=1 -sFORCE_FILESYSTEM=1 -lidbfs.js
  -sMODULARIZE=1 -sEXPORT_NAME=createKorvex -sENVIRONMENT=web
  "-sEXPORTED_RUNTIME_METHODS=['FS','IDBFS','addRunDependency','removeRunDependency']"
  "-sEXPORTED_FUNCTIONS=['_main','_korvex_click_of','_korvex_wait_stack','_korvex_wait_stack_size','_malloc','_free']")

foreach(file index.html korvex-page.js korvex.css)
  configure_file(${CMAKE_SOURCE_DIR}/web/${file} ${KORVEX_SITE}/${file} COPYONLY)
endforeach()
configure_file(${KORVEX_FONT} ${KORVEX_SITE}/LiberationSans-Regular.ttf COPYONLY)
# The desktop's icon is the page's too.
configure_file(${CMAKE_SOURCE_DIR}/packaging/korvex.svg ${KORVEX_SITE}/favicon.svg COPYONLY)

# The user guide as a page of the site, with its pictures.
find_program(KORVEX_NODE NAMES node nodejs REQUIRED)
file(GLOB KORVEX_GUIDE_PICTURES ${CMAKE_SOURCE_DIR}/docs/images/*)
add_custom_command(OUTPUT ${KORVEX_SITE}/guide.html
  COMMAND ${KORVEX_NODE} ${CMAKE_SOURCE_DIR}/web/guide_html.mjs ${CMAKE_SOURCE_DIR}/docs/guide.md ${KORVEX_SITE}
  DEPENDS ${CMAKE_SOURCE_DIR}/web/guide_html.mjs ${CMAKE_SOURCE_DIR}/docs/guide.md ${KORVEX_GUIDE_PICTURES}
  COMMENT "The user guide as guide.html")
add_custom_target(korvex_guide ALL DEPENDS ${KORVEX_SITE}/guide.html)
