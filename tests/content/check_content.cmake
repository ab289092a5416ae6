#Fails when the committed content differs from what the generator makes now : run with
#- DMAKE_CONTENT = <generator> - DCONTENT = <committed folder> - DOUT = <scratch folder>.
file(REMOVE_RECURSE
     "${OUT}") execute_process(COMMAND
                               "${MAKE_CONTENT}"
                               "${OUT}" RESULT_VARIABLE status ERROR_VARIABLE err) if (NOT status EQUAL 0)
    message(FATAL_ERROR "make_content failed (${status}): ${err}") endif()

        file(GLOB_RECURSE made RELATIVE
             "${OUT}"
             "${OUT}/*") file(GLOB_RECURSE committed RELATIVE
                              "${CONTENT}"
                              "${CONTENT}/*") list(SORT made) list(SORT committed) set(stale "")
            foreach (f IN LISTS made) if (NOT EXISTS "${CONTENT}/${f}")
                list(APPEND stale "missing from content/: ${f}") else() execute_process(
                    COMMAND ${CMAKE_COMMAND} - E compare_files
                    "${OUT}/${f}"
                    "${CONTENT}/${f}" RESULT_VARIABLE differs) if (NOT differs EQUAL 0) list(APPEND stale
                                                                                             "differs: ${f}")
                    endif() endif() endforeach() foreach (f IN LISTS committed) if (NOT EXISTS "${OUT}/${f}")
                        list(APPEND stale "not made by the generator: ${f}") endif() endforeach() if (stale)
                            list(JOIN stale "\n  " lines) message(
                                FATAL_ERROR
                                "content/ is out of date; run make_content content and commit:\n  ${lines}")
                                endif() file(REMOVE_RECURSE "${OUT}")
