# One poll of the rig (against an answering server in the same process and against the dummy
# rigctld), and the CPU time of an idle minute with the dummy rig connected.
tarvex_bench(bench_transceiver ${CMAKE_CURRENT_LIST_DIR}/TransceiverBench.cpp
  LIBS transceiver Qt6::Network)
