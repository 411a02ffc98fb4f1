# Loading the log and filling the list; the duplicate check and one whole save.
tarvex_bench(bench_log ${CMAKE_CURRENT_LIST_DIR}/LogBench.cpp LIBS core)
tarvex_bench(bench_speichern ${CMAKE_CURRENT_LIST_DIR}/SpeichernBench.cpp LIBS fenster widgets scoring)
# The memory of a loaded log (not a benchmark: run it under /usr/bin/time -v).
add_executable(log_speicher ${CMAKE_CURRENT_LIST_DIR}/LogSpeicher.cpp)
target_link_libraries(log_speicher PRIVATE scoring core platform)
