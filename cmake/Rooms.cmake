# The layers, enforced by the compiler: each room's library exports an include root that
# holds that room alone (a link to its folder in the build tree), so a file sees the headers
# of its own room and of the rooms its library links, and including any other fails to
# build. Programs (the CLI, tests, benchmarks, fuzz targets, tools) sit above every room and
# see the whole repository.

# quorbel_room(TARGET ROOM): TARGET is ROOM's library; ROOM is a path from the repository's
# root, such as dictionary or tests/support.
function(quorbel_room target room)
  set(root ${PROJECT_BINARY_DIR}/rooms/${room})
  get_filename_component(parent ${root}/${room} DIRECTORY)
  if(NOT EXISTS ${root}/${room})
    file(MAKE_DIRECTORY ${parent})
    file(CREATE_LINK ${PROJECT_SOURCE_DIR}/${room} ${root}/${room} SYMBOLIC)
  endif()
  set_target_properties(${target} PROPERTIES QUORBEL_ROOM ${room})
  get_target_property(type ${target} TYPE)
  if(type STREQUAL "INTERFACE_LIBRARY")
    target_include_directories(${target} INTERFACE ${root})
  else()
    target_include_directories(${target} PUBLIC ${root})
  endif()
endfunction()

# Every program, and the libraries that only programs link (fuzz harnesses, test helpers),
# sees the repository's root. Called at the end of the top-level CMakeLists.txt, when every
# target exists.
function(quorbel_programs_see_everything directory)
  get_property(targets DIRECTORY ${directory} PROPERTY BUILDSYSTEM_TARGETS)
  foreach(target IN LISTS targets)
    get_target_property(type ${target} TYPE)
    get_target_property(room ${target} QUORBEL_ROOM)
    if(type STREQUAL "EXECUTABLE" OR (type STREQUAL "STATIC_LIBRARY" AND NOT room))
      target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR})
    endif()
  endforeach()
  get_property(subdirectories DIRECTORY ${directory} PROPERTY SUBDIRECTORIES)
  foreach(subdirectory IN LISTS subdirectories)
    quorbel_programs_see_everything(${subdirectory})
  endforeach()
endfunction()
