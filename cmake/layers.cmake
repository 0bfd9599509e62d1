# Layers that the compiler enforces. Each layer gets a folder of symbolic links to exactly the
# project's folders and headers it may include (build/layers/screens/runtime/form.h links to
# runtime/form.h), and that folder is its targets' only include path into the project: an include
# of a layer above fails to build. Includes name files from the project root in quotes; the
# include check refuses every other form, "../" paths around the links included.

# zelmora_layer(NAME PATH...): layer NAME sees every PATH, a folder or a file of the project
# (wildcards allowed). ZELMORA_SEES_<NAME> keeps the list, for the layers above to build on.
function(zelmora_layer name)
  set(view ${CMAKE_BINARY_DIR}/layers/${name})
  # Removes the links only, never what they point to; made again at every configure, so that
  # a path taken off the list is gone.
  file(REMOVE_RECURSE ${view})
  set(entries ${ARGN})
  list(REMOVE_DUPLICATES entries)
  foreach(entry IN LISTS entries)
    file(GLOB paths LIST_DIRECTORIES true RELATIVE ${PROJECT_SOURCE_DIR} CONFIGURE_DEPENDS
         ${PROJECT_SOURCE_DIR}/${entry})
    if(NOT paths)
      message(FATAL_ERROR "layer ${name}: nothing in the project at ${entry}")
    endif()
    foreach(path IN LISTS paths)
      # A link made inside a folder that is itself a link would land in the source tree.
      if(EXISTS ${view}/${path} OR IS_SYMLINK ${view}/${path})
        message(FATAL_ERROR "layer ${name}: ${entry} overlaps another path of the layer at ${path}")
      endif()
      get_filename_component(parent ${view}/${path} DIRECTORY)
      file(MAKE_DIRECTORY ${parent})
      file(CREATE_LINK ${PROJECT_SOURCE_DIR}/${path} ${view}/${path} SYMBOLIC)
    endforeach()
  endforeach()
  set(ZELMORA_SEES_${name} ${entries} PARENT_SCOPE)
endfunction()

# zelmora_sees(TARGET LAYER): the target includes from the project what LAYER sees, nothing else.
function(zelmora_sees target layer)
  if(NOT DEFINED ZELMORA_SEES_${layer})
    message(FATAL_ERROR "${target}: no layer ${layer}")
  endif()
  target_include_directories(${target} PRIVATE ${CMAKE_BINARY_DIR}/layers/${layer})
endfunction()
