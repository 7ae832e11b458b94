/*
 * Binds the statistics library exports lazily and caches them. Each public wrapper goes through
 * call(), which asks address() for the export's function pointer and casts it to the wrapper's own
 * argument types. The pointers are cached in one process-wide State, guarded by one mutex.
 * address() loads the owning library with dlopen on first need, resolves the export with dlsym,
 * and records a BindingError when either step fails. Changing the folder or a file name, or
 * resetting, unloads both libraries and clears every cached address, so the next call binds
 * afresh.
 */
#include "app/libbind/libbind.h"

#include <dlfcn.h>

#include <array>
#include <mutex>

namespace tarvo::libbind {
namespace {

// Every export the program binds, in one table: which library holds it and its name.
enum class Export {
    // The enumerator's value indexes both kExports and State::addresses, so a new export needs its
    // kExports entry at the same position.
    Histogram,
    PChart,
    PChart2,
    Estt,
    GetDFNormal,
    GetInvNormal,
    GetDFT,
    GetDFF,
    GetDFChisq,
    EstChi,
    EstinvChi,
    EstF,
    Getd,
    NormalScore,
    WValue,
    GetDFPoisson,
    ChisqF,
    FF,
    TF,
    NormalF,
    GetDFBinomial,
    CVFunction,
    Simpson38,
    Gamma,
    CVLowBT,
    CVHighBT,
    // Count is never an export; it only sizes the tables.
    Count
};

struct ExportEntry {
    Library library;
    const char* name;
};

constexpr std::array<ExportEntry, static_cast<size_t>(Export::Count)> kExports = {{
    {Library::TarvoLIB, "Histogram"},
    {Library::TarvoLIB, "PChart"},
    {Library::TarvoLIB, "PChart2"},
    {Library::TarvoLIB, "Estt"},
    {Library::TarvoLIB, "GetDFNormal"},
    {Library::TarvoLIB, "GetInvNormal"},
    {Library::TarvoLIB, "GetDFT"},
    {Library::TarvoLIB, "GetDFF"},
    {Library::TarvoLIB, "GetDFChisq"},
    {Library::TarvoLIB, "EstChi"},
    {Library::TarvoLIB, "EstinvChi"},
    {Library::TarvoLIB, "EstF"},
    {Library::TarvoLIB, "Getd"},
    {Library::TarvoLIB, "NormalScore"},
    {Library::TarvoLIB, "WValue"},
    {Library::TarvoLIB, "GetDFPoisson"},
    {Library::TarvoLIB, "ChisqF"},
    {Library::TarvoLIB, "FF"},
    {Library::TarvoLIB, "TF"},
    {Library::TarvoLIB, "NormalF"},
    {Library::TarvoLIB, "GetDFBinomial"},
    {Library::TarvoLIB, "CVFunction"},
    {Library::TarvoLIB, "Simpson38"},
    {Library::TarvoLIB, "Gamma"},
    {Library::TarvoLIB2, "CVLowBT"},
    {Library::TarvoLIB2, "CVHighBT"},
}};

// One slot per Library enumerator; indexOf() uses the enumerator's value as the slot.
constexpr size_t kLibraryCount = 2;

struct State {
    std::mutex mutex;
    std::string folder;
    std::array<std::string, kLibraryCount> fileNames = {kTarvoLibFile, kTarvoLib2File};
    std::array<void*, kLibraryCount> handles = {};
    std::array<void*, static_cast<size_t>(Export::Count)> addresses = {};
    std::optional<BindingError> lastError;
};

// A function-local static, built on first use, so nothing is loaded or initialised before the
// first call.
State& state() {
    static State s;
    return s;
}

size_t indexOf(Library library) { return static_cast<size_t>(library); }

// Unloads the libraries and forgets every address; the caller holds the mutex.
void forgetBindings(State& s) {
    // The addresses are cleared along with the handles, so no cached pointer into an unloaded
    // library survives.
    s.addresses.fill(nullptr);
    for (void*& handle : s.handles) {
        if (handle) dlclose(handle);
        handle = nullptr;
    }
}

std::string loaderMessage() {
    const char* message = dlerror();
    // dlerror() returns null when no error is pending; the detail is then empty rather than a null
    // pointer.
    return message ? message : "";
}

// The address of an export, binding it on its first use; nullptr after recording the failure.
void* address(Export id) {
    State& s = state();
    std::lock_guard lock(s.mutex);
    void*& cached = s.addresses[static_cast<size_t>(id)];
    // A cached address is returned without touching the loader; only a miss goes on to dlopen or
    // dlsym.
    if (cached) return cached;
    const ExportEntry& entry = kExports[static_cast<size_t>(id)];
    size_t lib = indexOf(entry.library);
    const std::string& fileName = s.fileNames[lib];
    if (!s.handles[lib]) {
        // An empty folder passes the bare file name, which leaves the search to the system loader.
        // A folder such as "/tmp/x" gives "/tmp/x/libTarvoLIB.so".
        std::string path = s.folder.empty() ? fileName : s.folder + "/" + fileName;
        // This clears any stale loader message, so loaderMessage() reports this dlopen's failure
        // only.
        dlerror();
        s.handles[lib] = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
        // The handle stays null and nothing is cached, so each later call retries the load and
        // records the failure again.
        if (!s.handles[lib]) {
            s.lastError = BindingError{fileName, entry.name, true, loaderMessage()};
            return nullptr;
        }
    }
    dlerror();
    cached = dlsym(s.handles[lib], entry.name);
    // A failed lookup also leaves the slot null, so it is retried. A later success does not clear
    // lastError; only clearBindingError() does.
    if (!cached) s.lastError = BindingError{fileName, entry.name, false, loaderMessage()};
    return cached;
}

// Args are deduced from the wrapper's parameters: double for most exports, int for CVLowBT and
// CVHighBT. The cast relies on these matching the export's real signature.
template <typename... Args>
std::optional<double> call(Export id, Args... args) {
    void* fn = address(id);
    if (!fn) return std::nullopt;
    return reinterpret_cast<double (*)(Args...)>(fn)(args...);
}

}  // namespace

// Returns a copy under the lock, so the caller's value is not touched by later failures.
std::optional<BindingError> lastBindingError() {
    std::lock_guard lock(state().mutex);
    return state().lastError;
}

void clearBindingError() {
    std::lock_guard lock(state().mutex);
    state().lastError.reset();
}

std::string bindingFailureText(const BindingError& error) {
    // One message for a file that would not load, another naming the export that was absent from a
    // loaded file.
    if (error.libraryMissing) {
        return "통계 라이브러리 파일 " + error.libraryFile +
               "을(를) 불러올 수 없습니다.\n프로그램 폴더에 이 파일이 있는지 확인하세요.";
    }
    return "통계 라이브러리 파일 " + error.libraryFile + "에 함수 " + error.exportName +
           "이(가) 없습니다.\n프로그램과 같은 판의 라이브러리 파일인지 확인하세요.";
}

void setLibraryFolder(const std::string& folder) {
    State& s = state();
    std::lock_guard lock(s.mutex);
    // The libraries are unloaded before the folder changes, so handles opened from the old folder
    // cannot serve later calls.
    forgetBindings(s);
    s.folder = folder;
}

void setLibraryFileName(Library library, const std::string& fileName) {
    State& s = state();
    std::lock_guard lock(s.mutex);
    forgetBindings(s);
    // A new file name likewise drops every binding, including those of the other library.
    s.fileNames[indexOf(library)] = fileName;
}

void resetBindings() {
    State& s = state();
    std::lock_guard lock(s.mutex);
    forgetBindings(s);
}

// Each wrapper forwards its arguments in the declared order to the export of the same name.
std::optional<double> Histogram(double n) { return call(Export::Histogram, n); }
std::optional<double> PChart(double pbar, double n) { return call(Export::PChart, pbar, n); }
std::optional<double> PChart2(double pbar, double n) { return call(Export::PChart2, pbar, n); }
std::optional<double> Estt(double dfIndex, double alphaIndex) {
    return call(Export::Estt, dfIndex, alphaIndex);
}
std::optional<double> GetDFNormal(double x, double mean, double sd) {
    return call(Export::GetDFNormal, x, mean, sd);
}
std::optional<double> GetInvNormal(double p) { return call(Export::GetInvNormal, p); }
std::optional<double> GetDFT(double t, double df) { return call(Export::GetDFT, t, df); }
std::optional<double> GetDFF(double f, double df1, double df2) {
    return call(Export::GetDFF, f, df1, df2);
}
std::optional<double> GetDFChisq(double x, double df) { return call(Export::GetDFChisq, x, df); }
std::optional<double> EstChi(double dfIndex, double alphaIndex) {
    return call(Export::EstChi, dfIndex, alphaIndex);
}
std::optional<double> EstinvChi(double dfIndex, double alphaIndex) {
    return call(Export::EstinvChi, dfIndex, alphaIndex);
}
std::optional<double> EstF(double df1Index, double df2Index, double alphaIndex) {
    return call(Export::EstF, df1Index, df2Index, alphaIndex);
}
std::optional<double> Getd(double alphaIndex, double n) {
    return call(Export::Getd, alphaIndex, n);
}
std::optional<double> NormalScore(double n, double i) { return call(Export::NormalScore, n, i); }
std::optional<double> WValue(double index) { return call(Export::WValue, index); }
std::optional<double> GetDFPoisson(double k, double lambda) {
    return call(Export::GetDFPoisson, k, lambda);
}
std::optional<double> ChisqF(double x, double df) { return call(Export::ChisqF, x, df); }
std::optional<double> FF(double x, double df1, double df2) { return call(Export::FF, x, df1, df2); }
std::optional<double> TF(double t, double df) { return call(Export::TF, t, df); }
std::optional<double> NormalF(double x, double mean, double sd) {
    return call(Export::NormalF, x, mean, sd);
}
std::optional<double> GetDFBinomial(double k, double n, double p) {
    return call(Export::GetDFBinomial, k, n, p);
}
std::optional<double> CVFunction(double x, double n, double gamma) {
    return call(Export::CVFunction, x, n, gamma);
}
std::optional<double> Simpson38(double a, double b, double m, double n, double gamma) {
    return call(Export::Simpson38, a, b, m, n, gamma);
}
std::optional<double> Gamma(double x) { return call(Export::Gamma, x); }
// These two pass ints, so the export is called as double(int, int).
std::optional<double> CVLowBT(int row, int col) { return call(Export::CVLowBT, row, col); }
std::optional<double> CVHighBT(int row, int col) { return call(Export::CVHighBT, row, col); }

}  // namespace tarvo::libbind
