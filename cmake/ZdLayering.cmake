# The include rule: a file includes headers only of its own target and of the targets that target
# links, directly or through their public dependencies. The layering test
# (tests/layering/include_rule_test.py) reads the targets as this writes them, so the rule follows
# the CMake lists themselves: one line per target of the project,
#   <target> TAB <its type> TAB <targets it may include from> TAB <its sources> TAB <its include folders>
# lists separated by ";", paths absolute.
#   zd_write_layering_manifest(<file>)   after every target is defined

# Every target defined in <dir> and the folders below it.
function(_zd_targets_below dir out)
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(subdir IN LISTS subdirs)
    _zd_targets_below(${subdir} below)
    list(APPEND targets ${below})
  endforeach()
  set(${out} ${targets} PARENT_SCOPE)
endfunction()

# The project's targets whose headers <target> may include: those it links, and what they link
# publicly. A private dependency of a static library ($<LINK_ONLY:...>) is linked but lends no
# headers; imported targets (Qt, libcurl, ...) are no project's headers.
function(_zd_includable target out)
  get_target_property(pending ${target} LINK_LIBRARIES)
  set(found)
  while(pending)
    list(POP_FRONT pending item)
    if(NOT TARGET ${item} OR item IN_LIST found)
      continue()
    endif()
    get_target_property(imported ${item} IMPORTED)
    if(imported)
      continue()
    endif()
    list(APPEND found ${item})
    get_target_property(public ${item} INTERFACE_LINK_LIBRARIES)
    if(public)
      list(APPEND pending ${public})
    endif()
  endwhile()
  set(${out} ${found} PARENT_SCOPE)
endfunction()

# A target's own values of a list property, as absolute paths; generator expressions are left out.
function(_zd_paths target property out)
  get_target_property(dir ${target} SOURCE_DIR)
  get_target_property(values ${target} ${property})
  set(paths)
  foreach(value IN LISTS values)
    if(value AND NOT value MATCHES "\\$<")
      cmake_path(ABSOLUTE_PATH value BASE_DIRECTORY ${dir} NORMALIZE)
      list(APPEND paths ${value})
    endif()
  endforeach()
  set(${out} ${paths} PARENT_SCOPE)
endfunction()

function(zd_write_layering_manifest file)
  _zd_targets_below(${PROJECT_SOURCE_DIR} targets)
  set(content)
  foreach(target IN LISTS targets)
    get_target_property(type ${target} TYPE)
    if(NOT type MATCHES "^(STATIC_LIBRARY|SHARED_LIBRARY|MODULE_LIBRARY|OBJECT_LIBRARY|EXECUTABLE)$")
      continue()
    endif()
    _zd_includable(${target} includable)
    _zd_paths(${target} SOURCES sources)
    # A file is looked for where its compiler looks: the target's own include folders and those
    # that the targets it links lend it.
    _zd_paths(${target} INCLUDE_DIRECTORIES folders)
    foreach(other IN LISTS includable)
      _zd_paths(${other} INTERFACE_INCLUDE_DIRECTORIES lent)
      list(APPEND folders ${lent})
    endforeach()
    list(REMOVE_DUPLICATES folders)
    string(APPEND content "${target}\t${type}\t${includable}\t${sources}\t${folders}\n")
  endforeach()
  file(WRITE ${file} "${content}")
endfunction()
