# Art is SVG source; the build rasterises it next to the executable, with the font and the
# hand-made data copied beside it, so a build folder is a complete, playable game.
find_program(RSVG_CONVERT rsvg-convert REQUIRED)
set(WS_FONT_FILE /usr/share/fonts/truetype/quicksand/Quicksand-Bold.ttf CACHE FILEPATH "Rounded UI font")
set(WS_ASSET_OUT ${CMAKE_BINARY_DIR}/assets)

file(GLOB_RECURSE WS_SVGS CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/art/*.svg)
set(WS_PNGS)
foreach(svg ${WS_SVGS})
  file(RELATIVE_PATH rel ${CMAKE_SOURCE_DIR}/assets ${svg})
  string(REGEX REPLACE "\\.svg$" ".png" rel_png ${rel})
  set(png ${WS_ASSET_OUT}/${rel_png})
  get_filename_component(dir ${png} DIRECTORY)
  add_custom_command(OUTPUT ${png}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${dir}
    COMMAND ${RSVG_CONVERT} --format=png --output=${png} ${svg}
    DEPENDS ${svg} VERBATIM)
  list(APPEND WS_PNGS ${png})
endforeach()

file(GLOB_RECURSE WS_DATA_FILES CONFIGURE_DEPENDS
  ${CMAKE_SOURCE_DIR}/assets/sounds/*.wav ${CMAKE_SOURCE_DIR}/assets/sounds/*.ogg
  ${CMAKE_SOURCE_DIR}/assets/demo/* ${CMAKE_SOURCE_DIR}/assets/samples/*
  ${CMAKE_SOURCE_DIR}/assets/art/*.json ${CMAKE_SOURCE_DIR}/assets/settings.json)
set(WS_COPIED)
foreach(f ${WS_DATA_FILES})
  file(RELATIVE_PATH rel ${CMAKE_SOURCE_DIR}/assets ${f})
  set(out ${WS_ASSET_OUT}/${rel})
  add_custom_command(OUTPUT ${out}
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${f} ${out}
    DEPENDS ${f} VERBATIM)
  list(APPEND WS_COPIED ${out})
endforeach()

set(WS_FONT_OUT ${WS_ASSET_OUT}/fonts/Rounded.ttf)
add_custom_command(OUTPUT ${WS_FONT_OUT}
  COMMAND ${CMAKE_COMMAND} -E copy_if_different ${WS_FONT_FILE} ${WS_FONT_OUT}
  DEPENDS ${WS_FONT_FILE} VERBATIM)

add_custom_target(ws_assets ALL DEPENDS ${WS_PNGS} ${WS_COPIED} ${WS_FONT_OUT})

# Families of art (dresses in seven cuts, colour variants) come from small generators:
# assets/art/<dir>/gen_*.py --out <build>/assets/art/<dir> writes the PNGs itself (via
# rsvg-convert). Each generator is re-run when it or any SVG beside it changes.
find_package(Python3 REQUIRED COMPONENTS Interpreter)
file(GLOB_RECURSE WS_ART_GENERATORS CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/art/*/gen_*.py)
set(WS_GEN_STAMPS)
foreach(gen ${WS_ART_GENERATORS})
  get_filename_component(gdir ${gen} DIRECTORY)
  get_filename_component(gname ${gen} NAME_WE)
  file(RELATIVE_PATH rel ${CMAKE_SOURCE_DIR}/assets ${gdir})
  file(GLOB_RECURSE gen_inputs CONFIGURE_DEPENDS ${gdir}/*.svg ${gdir}/*.py ${gdir}/*.json)
  set(stamp ${CMAKE_BINARY_DIR}/gen-stamps/${rel}/${gname}.stamp)
  add_custom_command(OUTPUT ${stamp}
    COMMAND ${Python3_EXECUTABLE} ${gen} --out ${WS_ASSET_OUT}/${rel} --rsvg ${RSVG_CONVERT}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/gen-stamps/${rel}
    COMMAND ${CMAKE_COMMAND} -E touch ${stamp}
    DEPENDS ${gen_inputs} WORKING_DIRECTORY ${gdir} VERBATIM)
  list(APPEND WS_GEN_STAMPS ${stamp})
endforeach()
add_custom_target(ws_art_generated DEPENDS ${WS_GEN_STAMPS})
add_dependencies(ws_assets ws_art_generated)
