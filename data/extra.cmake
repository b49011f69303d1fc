# Every region folder of the weather tree exists in the program folder, also those that ship no
# file (git keeps no empty folders): the picker lists them and the weather generator writes into
# them without creating folders. The list is data/weather_regions.txt, the generator's as well.
halvo_read_weather_regions(halvo_weather_regions)

set(halvo_region_dirs "")
foreach(region IN LISTS halvo_weather_regions)
  list(APPEND halvo_region_dirs "${HALVO_STAGE_DIR}/Weather/${region}")
  install(DIRECTORY DESTINATION "${HALVO_INSTALL_DIR}/Weather/${region}")
endforeach()
add_custom_target(stage_weather_regions ALL
  COMMAND ${CMAKE_COMMAND} -E make_directory ${halvo_region_dirs}
  COMMENT "Creating the region folders of the weather tree"
  VERBATIM)
add_dependencies(stage_weather_regions stage_weather)
