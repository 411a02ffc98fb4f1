# A save on the UI thread with and without copies of the log due.
tarvex_bench(bench_sicherung ${CMAKE_CURRENT_LIST_DIR}/SicherungBench.cpp LIBS core scoring)
