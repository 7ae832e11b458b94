// TarvoLIB2: start values for the CV chart's search of its probability limits.
//
// Row r (0..99) is the population CV (r + 1)/100; column c (0..21) the subgroup size 2..10, 15,
// 20, 25, 30, 35, 40, 45, 50, 60, 70, 80, 90, 100. A row or column outside the tables gives NaN.
// The ordinals are kept as the order of the exports in cvlimit/tarvolib2.map.
#ifndef TARVO_TARVOLIB2_H
#define TARVO_TARVOLIB2_H

#ifdef __cplusplus
extern "C" {
#endif

/* 1 */ __attribute__((visibility("default"))) double CVLowBT(int row, int col);
/* 2 */ __attribute__((visibility("default"))) double CVHighBT(int row, int col);

#ifdef __cplusplus
}
#endif

#endif
