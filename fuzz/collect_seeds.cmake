# Gathers one harness's seed corpus: its checked-in fixtures and the files of the runnable
# tree that match its patterns (paths below the base folder, wildcards allowed).
# cmake -DOUT=dir -DFIXTURES=dir -DTREE=base -DPATTERNS="a;b" -P collect_seeds.cmake
file(REMOVE_RECURSE ${OUT})
file(MAKE_DIRECTORY ${OUT})
if(EXISTS ${FIXTURES})
  file(GLOB fixtures ${FIXTURES}/*)
  file(COPY ${fixtures} DESTINATION ${OUT})
endif()
foreach(pattern ${PATTERNS})
  file(GLOB_RECURSE found ${TREE}/${pattern})
  foreach(f ${found})
    # Files of one name from several folders must not overwrite each other.
    file(RELATIVE_PATH rel ${TREE} ${f})
    string(REPLACE "/" "_" flat ${rel})
    configure_file(${f} ${OUT}/tree_${flat} COPYONLY)
  endforeach()
endforeach()
