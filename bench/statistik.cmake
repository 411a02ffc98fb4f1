# The evening's statistics: a save at 1 000 and at 100 000 QSOs, and the repaint of the charts.
tarvex_bench(bench_statistik ${CMAKE_CURRENT_LIST_DIR}/StatistikBench.cpp
  LIBS dialogs core Qt6::Widgets)
