# vazido_check_layering()
#
# Makes the layering a link-time fact: the configure step (and so the build)
# fails when a platform library (platform_*) links a procedure, class or form
# library or the application objects; when a procedure library (programs_*)
# links Qt Widgets, a class library, a form library or the application
# objects, or a procedure library that comes later in the declared order (or
# has no place in it); when a class library (klassen_*) links a form library or
# the application objects; or when a form library (forms_*) links the
# application objects. Everything a target links is followed, also through
# other targets and imported ones.

# vazido_programs_order(<name>...)
#
# The order of the procedure libraries, lowest first: programs_<name> may link
# only those named before it. Every procedure library takes its place here
# (object libraries aside: they are parts of another, such as Qt's resources).
function(vazido_programs_order)
  list(TRANSFORM ARGN PREPEND programs_ OUTPUT_VARIABLE order)
  set_property(GLOBAL PROPERTY VAZIDO_PROGRAMS_ORDER ${order})
endfunction()

function(_vazido_targets_below dir out)
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(sub IN LISTS subdirs)
    _vazido_targets_below(${sub} more)
    list(APPEND targets ${more})
  endforeach()
  set(${out} ${targets} PARENT_SCOPE)
endfunction()

# The names of the targets `target` links, directly or through others, each
# with the chain that leads to it in the variable <out>_via_<name>.
function(_vazido_link_closure target out)
  set(seen)
  set(queue ${target})
  while(queue)
    list(POP_FRONT queue current)
    if(NOT TARGET ${current})
      continue()
    endif()
    get_target_property(aliased ${current} ALIASED_TARGET)
    if(aliased)
      set(current ${aliased})
    endif()
    get_target_property(type ${current} TYPE)
    set(links)
    if(NOT type STREQUAL "INTERFACE_LIBRARY")
      get_target_property(direct ${current} LINK_LIBRARIES)
      if(direct)
        list(APPEND links ${direct})
      endif()
    endif()
    get_target_property(iface ${current} INTERFACE_LINK_LIBRARIES)
    if(iface)
      list(APPEND links ${iface})
    endif()
    foreach(link IN LISTS links)
      # $<LINK_ONLY:x> still links x; other generator expressions are left
      string(REGEX REPLACE "^\\$<LINK_ONLY:(.*)>$" "\\1" link "${link}")
      if(link MATCHES "^\\$<" OR NOT TARGET ${link})
        continue()
      endif()
      get_target_property(linkaliased ${link} ALIASED_TARGET)
      if(linkaliased)
        set(link ${linkaliased})
      endif()
      if(NOT link IN_LIST seen)
        list(APPEND seen ${link})
        list(APPEND queue ${link})
        if(DEFINED via_${current})
          set(via_${link} "${via_${current}} -> ${link}")
        else()
          set(via_${link} "${current} -> ${link}")
        endif()
        set(${out}_via_${link} "${via_${link}}" PARENT_SCOPE)
      endif()
    endforeach()
  endwhile()
  set(${out} ${seen} PARENT_SCOPE)
endfunction()

function(vazido_check_layering)
  _vazido_targets_below(${CMAKE_SOURCE_DIR} targets)
  get_property(order GLOBAL PROPERTY VAZIDO_PROGRAMS_ORDER)
  set(faults)
  foreach(target IN LISTS targets)
    set(place -1)
    if(target MATCHES "^platform_")
      set(forbidden "^(programs_.*|klassen_.*|forms_.*|anwendung)$")
    elseif(target MATCHES "^programs_")
      set(forbidden "^(Qt6?::Widgets|klassen_.*|forms_.*|anwendung)$")
      get_target_property(type ${target} TYPE)
      if(type MATCHES "_LIBRARY$" AND NOT type STREQUAL "OBJECT_LIBRARY")
        list(FIND order ${target} place)
        if(place EQUAL -1)
          list(APPEND faults "  ${target} has no place in the order of the programs libraries")
        endif()
      endif()
    elseif(target MATCHES "^klassen_")
      set(forbidden "^(forms_.*|anwendung)$")
    elseif(target MATCHES "^forms_")
      set(forbidden "^anwendung$")
    else()
      continue()
    endif()
    _vazido_link_closure(${target} closure)
    foreach(link IN LISTS closure)
      # a procedure library at or after the target's place: a later one, or the target again
      list(FIND order ${link} linkplace)
      if(link MATCHES "${forbidden}" OR (place GREATER -1 AND linkplace GREATER_EQUAL place))
        list(APPEND faults "  ${target} links ${link} (${closure_via_${link}})")
      endif()
    endforeach()
  endforeach()
  if(faults)
    list(JOIN faults "\n" text)
    message(FATAL_ERROR "Layering broken: a library links a layer above its own.\n${text}\n"
                        "platform_* may not link programs_*, klassen_*, forms_* or anwendung; "
                        "programs_* may not link Qt Widgets, klassen_*, forms_*, anwendung or a programs_* "
                        "library at or after its own place in the order of vazido_programs_order() "
                        "(programs/CMakeLists.txt), where each takes its place; "
                        "klassen_* may not link forms_* or anwendung; forms_* may not link anwendung.")
  endif()
endfunction()
