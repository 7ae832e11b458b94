// The main program's binding to the statistics libraries libTarvoLIB.so and libTarvoLIB2.so.
//
// Each function below is bound at its first call: the library is loaded by its file name
// (the program's RPATH $ORIGIN finds the copy beside the executable) and the export is looked
// up by its name; the address then serves every later call. Nothing is loaded at start-up, so
// a command that never calls a library works without it. When the library file or the export
// is missing, the call returns std::nullopt and records the failure; the command then shows
// it with reportBindingFailure() (libbind_ui.h) and ends as a cancelled analysis.
//
// No Qt here: the texts are UTF-8 std::strings.
#pragma once

#include <optional>
#include <string>

namespace tarvo::libbind {

enum class Library { TarvoLIB, TarvoLIB2 };

// The file names loaded by default.
inline constexpr const char* kTarvoLibFile = "libTarvoLIB.so";
inline constexpr const char* kTarvoLib2File = "libTarvoLIB2.so";

struct BindingError {
    std::string libraryFile;      // file name as loaded, e.g. "libTarvoLIB.so"
    std::string exportName;       // the function that was to be bound
    bool libraryMissing = false;  // true: the file could not be loaded; false: no such export
    std::string detail;           // the loader's own words (dlerror), for logs
};

// The failure of the most recent call that could not be bound; cleared by clearBindingError().
std::optional<BindingError> lastBindingError();
void clearBindingError();

// The message a command shows for a failed binding; it names the library file.
std::string bindingFailureText(const BindingError& error);

// Where the libraries are looked for. An empty folder (the default) leaves the search to the
// system loader and the program's RPATH; a folder makes the path explicit. Changing either
// forgets every binding made so far (tests use this to simulate an absent file).
void setLibraryFolder(const std::string& folder);
void setLibraryFileName(Library library, const std::string& fileName);
// Forgets every binding and unloads the libraries; the next call binds afresh.
void resetBindings();

// libTarvoLIB.so, by export name; the arguments keep the library's order.
std::optional<double> Histogram(double n);
std::optional<double> PChart(double pbar, double n);
std::optional<double> PChart2(double pbar, double n);
std::optional<double> Estt(double dfIndex, double alphaIndex);
std::optional<double> GetDFNormal(double x, double mean, double sd);
std::optional<double> GetInvNormal(double p);
std::optional<double> GetDFT(double t, double df);
std::optional<double> GetDFF(double f, double df1, double df2);
std::optional<double> GetDFChisq(double x, double df);
std::optional<double> EstChi(double dfIndex, double alphaIndex);
std::optional<double> EstinvChi(double dfIndex, double alphaIndex);
std::optional<double> EstF(double df1Index, double df2Index, double alphaIndex);
std::optional<double> Getd(double alphaIndex, double n);
std::optional<double> NormalScore(double n, double i);
std::optional<double> WValue(double index);
std::optional<double> GetDFPoisson(double k, double lambda);
std::optional<double> ChisqF(double x, double df);
std::optional<double> FF(double x, double df1, double df2);
std::optional<double> TF(double t, double df);
std::optional<double> NormalF(double x, double mean, double sd);
std::optional<double> GetDFBinomial(double k, double n, double p);
std::optional<double> CVFunction(double x, double n, double gamma);
std::optional<double> Simpson38(double a, double b, double m, double n, double gamma);
std::optional<double> Gamma(double x);

// libTarvoLIB2.so.
std::optional<double> CVLowBT(int row, int col);
std::optional<double> CVHighBT(int row, int col);

}  // namespace tarvo::libbind
