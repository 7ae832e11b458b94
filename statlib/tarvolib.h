// TarvoLIB: the statistics library of Tarvo 2.0.
//
// Every export takes 8-byte doubles by value and returns one double; there is no state, no
// allocation and no error reporting. Index arguments are cut toward zero; an index outside its
// table returns NaN (never a read past the array).
//
// ELF has no export ordinals: the ordinals are kept as the order of the exports
// in statlib/tarvolib.map and in the comments below.
#ifndef TARVO_TARVOLIB_H
#define TARVO_TARVOLIB_H

#if defined(TARVOLIB_HIDE_EXPORTS)
#define TARVOLIB_API
#else
#define TARVOLIB_API __attribute__((visibility("default")))
#endif

#ifdef __cplusplus
extern "C" {
#endif

/* 1 */ TARVOLIB_API double Histogram(double n);
/* 2 */ TARVOLIB_API double PChart(double pbar, double n);
/* 3 */ TARVOLIB_API double PChart2(double pbar, double n);
/* 4 */ TARVOLIB_API double Estt(double dfIndex, double alphaIndex);
/* 5 */ TARVOLIB_API double GetDFNormal(double x, double mean, double sd);
/* 6 */ TARVOLIB_API double GetInvNormal(double p);
/* 7 */ TARVOLIB_API double GetDFT(double t, double df);
/* 8 */ TARVOLIB_API double GetDFF(double f, double df1, double df2);
/* 9 */ TARVOLIB_API double GetDFChisq(double x, double df);
/* 10 */ TARVOLIB_API double GetR(double sxx, double syy, double sxy, double sx, double sy,
                                  double n);
/* 11 */ TARVOLIB_API double EstChi(double dfIndex, double alphaIndex);
/* 12 */ TARVOLIB_API double EstinvChi(double dfIndex, double alphaIndex);
/* 13 */ TARVOLIB_API double EstF(double df1Index, double df2Index, double alphaIndex);
/* 14 */ TARVOLIB_API double Getd(double alphaIndex, double n);
/* 15 */ TARVOLIB_API double NormalScore(double n, double i);
/* 16 */ TARVOLIB_API double WValue(double index);
/* 17 */ TARVOLIB_API double GetDFPoisson(double k, double lambda);
/* 18 */ TARVOLIB_API double gammq(double a, double x);
/* 19 */ TARVOLIB_API double ChisqF(double x, double df);
/* 20 */ TARVOLIB_API double FF(double x, double df1, double df2);
/* 21 */ TARVOLIB_API double TF(double t, double df);
/* 22 */ TARVOLIB_API double NormalF(double x, double mean, double sd);
/* 23 */ TARVOLIB_API double GetDFBinomial(double k, double n, double p);
/* 24 */ TARVOLIB_API double CVFunction(double x, double n, double gamma);
/* 25 */ TARVOLIB_API double Simpson38(double a, double b, double m, double n, double gamma);
/* 26 */ TARVOLIB_API double Gamma(double x);

#ifdef __cplusplus
}
#endif

#endif
