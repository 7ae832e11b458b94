// Binding the statistics libraries by file name: every declared export through the real
// libraries, lazy loading, the failures of an absent file or export, and the analyses' bound
// interface reaching each export under its own name.
#include "app/libbind/libbind.h"

#include <dlfcn.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "app/libbind/stat_functions.h"

namespace tarvo::libbind {
namespace {

// An empty folder, so that loading from it fails as for an absent file.
class EmptyFolder {
public:
    // The process id in the name keeps concurrent test processes from sharing or deleting each
    // other's folder.
    EmptyFolder()
        : path_(std::filesystem::temp_directory_path() /
                ("tarvo_libbind_absent_" + std::to_string(getpid()))) {
        std::filesystem::create_directories(path_);
    }
    // The folder is removed with the object, so each test's absent-library setup cleans up after
    // itself.
    ~EmptyFolder() { std::filesystem::remove_all(path_); }
    std::string path() const { return path_.string(); }

private:
    std::filesystem::path path_;
};

class LibBind : public ::testing::Test {
protected:
    // Restoring in both SetUp and TearDown keeps a changed folder or file name from leaking into
    // the next test. Each setter also unloads the libraries, so every test starts with nothing
    // bound.
    void SetUp() override { restoreDefaults(); }
    void TearDown() override { restoreDefaults(); }
    static void restoreDefaults() {
        setLibraryFolder("");
        setLibraryFileName(Library::TarvoLIB, kTarvoLibFile);
        setLibraryFileName(Library::TarvoLIB2, kTarvoLib2File);
        clearBindingError();
    }
};

// One export, a call of it through libbind, the value it must give, and the allowed difference.
struct ExportCase {
    const char* name;
    std::function<std::optional<double>()> call;
    double expected;
    double tolerance;
};

// Every declared export, called through the binding with a value known from the library's
// worked examples.
TEST_F(LibBind, CallsEveryDeclaredExportByFileName) {
    // A tolerance of 0 makes EXPECT_NEAR demand an exact match; it is used for the exports that
    // read a table. Gamma's tolerance is relative, 1e-9 of the expected value.
    const ExportCase cases[] = {
        {"Histogram", [] { return Histogram(50); }, 8.144, 5e-4},
        {"PChart", [] { return PChart(0.1, 50); }, 0.2272792, 5e-8},
        {"PChart2", [] { return PChart2(0.1, 50); }, -0.0272792, 5e-8},
        {"Estt", [] { return Estt(9, 4); }, 2.228, 0},
        {"GetDFNormal", [] { return GetDFNormal(110, 100, 5); }, 0.9772499, 5e-8},
        {"GetInvNormal", [] { return GetInvNormal(0.975); }, 1.959964, 5e-7},
        {"GetDFT", [] { return GetDFT(2.228, 10); }, 0.974994, 5e-7},
        {"GetDFF", [] { return GetDFF(4.96, 1, 10); }, 0.949912, 5e-7},
        {"GetDFChisq", [] { return GetDFChisq(3.841, 1); }, 0.949986, 5e-7},
        {"EstChi", [] { return EstChi(9, 3); }, 18.307, 5e-4},
        {"EstinvChi", [] { return EstinvChi(0, 10); }, 0.00000039, 0},
        {"EstF", [] { return EstF(4, 9, 1); }, 3.3258, 5e-5},
        {"Getd", [] { return Getd(2, 40); }, 0.210, 0},
        {"NormalScore", [] { return NormalScore(5, 1); }, -1.179761, 5e-7},
        {"WValue", [] { return WValue(2); }, 0.753, 0},
        {"GetDFPoisson", [] { return GetDFPoisson(2, 3); }, 0.4231901, 5e-8},
        {"ChisqF", [] { return ChisqF(2, 3); }, 0.2075537, 5e-8},
        {"FF", [] { return FF(1, 5, 10); }, 0.4954798, 5e-8},
        {"TF", [] { return TF(0, 5); }, 0.3796067, 5e-8},
        {"NormalF", [] { return NormalF(0, 0, 1); }, 0.3989423, 5e-8},
        {"GetDFBinomial", [] { return GetDFBinomial(3, 10, 0.5); }, 0.171875, 5e-7},
        {"CVFunction", [] { return CVFunction(0.1, 5, 0.1); }, 10.17923, 5e-6},
        {"Simpson38", [] { return Simpson38(0, 0.1, 10000, 5, 0.1); }, 0.7105720, 5e-8},
        {"Gamma", [] { return Gamma(10); }, 362880, 362880 * 1e-9},
        {"CVLowBT", [] { return CVLowBT(0, 0); }, 0.000011966, 0},
        {"CVHighBT", [] { return CVHighBT(99, 0); }, 18201.77708, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::optional<double> value = c.call();
        // ASSERT ends the loop at the first unbound export. The streamed message is evaluated only
        // on failure, when lastBindingError() holds the failure just recorded.
        ASSERT_TRUE(value.has_value()) << bindingFailureText(*lastBindingError());
        EXPECT_NEAR(*value, c.expected, c.tolerance);
    }
    // After every export has bound, no failure may have been recorded along the way.
    EXPECT_FALSE(lastBindingError().has_value());
}

bool isLoaded(const char* file) {
    // RTLD_NOLOAD returns a handle only for a library already in the process and never loads it.
    // dlclose then drops the reference that this check added.
    void* handle = dlopen(file, RTLD_NOW | RTLD_NOLOAD);
    if (handle) dlclose(handle);
    return handle != nullptr;
}

TEST_F(LibBind, LoadsEachLibraryOnlyAtItsFirstCall) {
    EXPECT_FALSE(isLoaded(kTarvoLibFile));
    EXPECT_FALSE(isLoaded(kTarvoLib2File));
    ASSERT_TRUE(GetDFNormal(0, 0, 1).has_value());
    EXPECT_TRUE(isLoaded(kTarvoLibFile));
    EXPECT_FALSE(isLoaded(kTarvoLib2File));
    ASSERT_TRUE(CVHighBT(0, 0).has_value());
    EXPECT_TRUE(isLoaded(kTarvoLib2File));
}

TEST_F(LibBind, AnAbsentLibraryFileIsReportedNotFatal) {
    EmptyFolder folder;
    // Looking in an empty folder makes dlopen fail, just as if the file were absent.
    setLibraryFolder(folder.path());
    EXPECT_FALSE(GetDFT(1.0, 5).has_value());
    std::optional<BindingError> error = lastBindingError();
    ASSERT_TRUE(error.has_value());
    EXPECT_TRUE(error->libraryMissing);
    EXPECT_EQ(error->libraryFile, "libTarvoLIB.so");
    EXPECT_EQ(error->exportName, "GetDFT");
    EXPECT_NE(bindingFailureText(*error).find("libTarvoLIB.so"), std::string::npos);

    // A failure in the second library replaces the recorded error, so the error names
    // libTarvoLIB2.so.
    EXPECT_FALSE(CVLowBT(3, 3).has_value());
    ASSERT_TRUE(lastBindingError().has_value());
    EXPECT_EQ(lastBindingError()->libraryFile, "libTarvoLIB2.so");

    // Once the file is back where it is looked for, the same declaration binds.
    setLibraryFolder("");
    // The clear is needed because a successful binding never erases an earlier error.
    clearBindingError();
    EXPECT_TRUE(GetDFT(1.0, 5).has_value());
    EXPECT_FALSE(lastBindingError().has_value());
}

TEST_F(LibBind, AnAbsentExportIsReportedWithItsName) {
    // libTarvoLIB.so has no CVLowBT: stand it in for libTarvoLIB2.so.
    setLibraryFileName(Library::TarvoLIB2, kTarvoLibFile);
    EXPECT_FALSE(CVLowBT(0, 0).has_value());
    std::optional<BindingError> error = lastBindingError();
    ASSERT_TRUE(error.has_value());
    EXPECT_FALSE(error->libraryMissing);
    EXPECT_EQ(error->exportName, "CVLowBT");
    std::string text = bindingFailureText(*error);
    EXPECT_NE(text.find("libTarvoLIB.so"), std::string::npos);
    EXPECT_NE(text.find("CVLowBT"), std::string::npos);
}

// One member of StatFunctions, and the direct libbind call whose value that member must reproduce.
struct MemberCase {
    const char* name;
    std::function<double(const StatFunctions&)> member;
    std::function<std::optional<double>()> export_;
};

// Each function of the bound interface calls the export it is named for (arguments at which
// neighbouring exports differ), and with the library absent gives NaN and marks the instance.
TEST_F(LibBind, BoundStatFunctionsReachTheirOwnExports) {
    // The arguments are chosen where neighbouring exports give different values, so a member wired
    // to the wrong export fails the comparison.
    const MemberCase cases[] = {
        {"PChart", [](const StatFunctions& f) { return f.PChart(0.1, 50); },
         [] { return PChart(0.1, 50); }},
        {"PChart2", [](const StatFunctions& f) { return f.PChart2(0.1, 50); },
         [] { return PChart2(0.1, 50); }},
        {"Estt", [](const StatFunctions& f) { return f.Estt(9, 4); }, [] { return Estt(9, 4); }},
        {"EstChi", [](const StatFunctions& f) { return f.EstChi(9, 3); },
         [] { return EstChi(9, 3); }},
        {"EstinvChi", [](const StatFunctions& f) { return f.EstinvChi(9, 3); },
         [] { return EstinvChi(9, 3); }},
        {"EstF", [](const StatFunctions& f) { return f.EstF(4, 9, 1); },
         [] { return EstF(4, 9, 1); }},
        {"GetDFNormal", [](const StatFunctions& f) { return f.GetDFNormal(110, 100, 5); },
         [] { return GetDFNormal(110, 100, 5); }},
        {"GetInvNormal", [](const StatFunctions& f) { return f.GetInvNormal(0.975); },
         [] { return GetInvNormal(0.975); }},
        {"GetDFT", [](const StatFunctions& f) { return f.GetDFT(1.5, 3); },
         [] { return GetDFT(1.5, 3); }},
        {"GetDFChisq", [](const StatFunctions& f) { return f.GetDFChisq(1.5, 3); },
         [] { return GetDFChisq(1.5, 3); }},
        {"GetDFF", [](const StatFunctions& f) { return f.GetDFF(1.5, 3, 7); },
         [] { return GetDFF(1.5, 3, 7); }},
        {"GetDFBinomial", [](const StatFunctions& f) { return f.GetDFBinomial(3, 10, 0.4); },
         [] { return GetDFBinomial(3, 10, 0.4); }},
        {"GetDFPoisson", [](const StatFunctions& f) { return f.GetDFPoisson(2, 3); },
         [] { return GetDFPoisson(2, 3); }},
        {"TF", [](const StatFunctions& f) { return f.TF(1.5, 3); }, [] { return TF(1.5, 3); }},
        {"ChisqF", [](const StatFunctions& f) { return f.ChisqF(1.5, 3); },
         [] { return ChisqF(1.5, 3); }},
        {"FF", [](const StatFunctions& f) { return f.FF(1.5, 3, 7); },
         [] { return FF(1.5, 3, 7); }},
        {"NormalScore", [](const StatFunctions& f) { return f.NormalScore(5, 2); },
         [] { return NormalScore(5, 2); }},
        {"WValue", [](const StatFunctions& f) { return f.WValue(2); }, [] { return WValue(2); }},
        {"Simpson38", [](const StatFunctions& f) { return f.Simpson38(0, 0.1, 100, 5, 0.1); },
         [] { return Simpson38(0, 0.1, 100, 5, 0.1); }},
        {"CVLowBT", [](const StatFunctions& f) { return f.CVLowBT(3, 2); },
         [] { return CVLowBT(3, 2); }},
        {"CVHighBT", [](const StatFunctions& f) { return f.CVHighBT(3, 2); },
         [] { return CVHighBT(3, 2); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh instance per case, so a failed flag from one case cannot mark another.
        const StatFunctions bound = bindStatFunctions();
        const std::optional<double> expected = c.export_();
        ASSERT_TRUE(expected.has_value());
        // Exact equality holds because the member reaches the same export with the same arguments.
        EXPECT_EQ(c.member(bound), *expected);
        EXPECT_FALSE(bound.bindingFailed());
    }
    EmptyFolder folder;
    setLibraryFolder(folder.path());
    // With the libraries unreachable, every member must give NaN and set its instance's shared
    // failed flag.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const StatFunctions bound = bindStatFunctions();
        EXPECT_TRUE(std::isnan(c.member(bound)));
        EXPECT_TRUE(bound.bindingFailed());
    }
}

}  // namespace
}  // namespace tarvo::libbind
